// Tween shortcuts on transforms. Each tween is keyed by the transform, so kill_tweens(t) and
// is_tweening(t) find it (also through the object), and stops silently once the object is
// destroyed. Punch and shake work on the local values: they wobble the object where it sits
// in its parent and return it there exactly.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace eng {

class GameObject;
class Transform;

std::shared_ptr<Tween> do_move(Transform& t, const glm::vec3& to, float duration);
std::shared_ptr<Tween> do_local_move(Transform& t, const glm::vec3& to, float duration);
std::shared_ptr<Tween> do_local_move_x(Transform& t, float to, float duration);
std::shared_ptr<Tween> do_local_move_y(Transform& t, float to, float duration);
std::shared_ptr<Tween> do_local_move_z(Transform& t, float to, float duration);
std::shared_ptr<Tween> do_scale(Transform& t, const glm::vec3& to, float duration);
std::shared_ptr<Tween> do_scale(Transform& t, float to, float duration);
// Rotations to Euler angles in degrees, taking the short way round.
std::shared_ptr<Tween> do_rotate(Transform& t, const glm::vec3& euler, float duration);
std::shared_ptr<Tween> do_local_rotate(Transform& t, const glm::vec3& euler, float duration);

std::shared_ptr<Tween> do_punch_position(Transform& t, const glm::vec3& strength, float duration,
                                         int vibrato = 10, float elasticity = 1.0f);
std::shared_ptr<Tween> do_punch_scale(Transform& t, const glm::vec3& strength, float duration,
                                      int vibrato = 10, float elasticity = 1.0f);
// strength in Euler degrees.
std::shared_ptr<Tween> do_punch_rotation(Transform& t, const glm::vec3& strength, float duration,
                                         int vibrato = 10, float elasticity = 1.0f);

std::shared_ptr<Tween> do_shake_position(Transform& t, float duration, const glm::vec3& strength,
                                         int vibrato = 10, float randomness = 90.0f,
                                         bool snapping = false, bool fade_out = true);
std::shared_ptr<Tween> do_shake_position(Transform& t, float duration, float strength,
                                         int vibrato = 10, float randomness = 90.0f,
                                         bool snapping = false, bool fade_out = true);
std::shared_ptr<Tween> do_shake_scale(Transform& t, float duration, const glm::vec3& strength,
                                      int vibrato = 10, float randomness = 90.0f,
                                      bool fade_out = true);
std::shared_ptr<Tween> do_shake_rotation(Transform& t, float duration, const glm::vec3& strength,
                                         int vibrato = 10, float randomness = 90.0f,
                                         bool fade_out = true);

// Kills the tweens of the transform (or the object's transform); with complete, they end first.
int kill_tweens(Transform& t, bool complete = false);
int kill_tweens(GameObject& go, bool complete = false);
bool is_tweening(const Transform& t);
bool is_tweening(const GameObject& go);

}  // namespace eng
