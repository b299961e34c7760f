/*
 * Wires transform properties to the TweenManager. A shortcut pairs a getter with a setter for one
 * property, has the manager build a move, punch or shake from them, and passes the result through
 * keyed, which attaches the transform as target and the object's lifetime as link. Killing and
 * querying go back to the manager with that same transform address.
 */
#include "engine/tween/transform_tweens.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace eng {
namespace {

TweenManager& tweens() {
    return TweenManager::instance();
}

// The lambdas hold a raw transform pointer; the link keeps them from running after the
// object is destroyed.
std::shared_ptr<Tween> keyed(Transform& t, std::shared_ptr<Tween> tween) {
    // Must be the same address that kill_tweens and is_tweening pass, or they would not find the
    // tween.
    tween->set_target(&t);
    Ref<GameObject> owner(t.game_object());
    // The link captures its own copy of the Ref, not the transform, so it can be asked about the
    // object without touching the raw pointer.
    tween->set_link([owner] { return static_cast<bool>(owner); });
    return tween;
}

using Vec3Get = std::function<glm::vec3()>;
using Vec3Set = std::function<void(const glm::vec3&)>;
using QuatGet = std::function<glm::quat()>;
using QuatSet = std::function<void(const glm::quat&)>;

// These small factories capture the pointer by value, so the functions they return do not depend
// on the factory's own parameter after it returns.
Vec3Get get_local_position(Transform* t) {
    return [t] { return t->local_position(); };
}
Vec3Set set_local_position(Transform* t) {
    return [t](const glm::vec3& v) { t->set_local_position(v); };
}
Vec3Get get_local_scale(Transform* t) {
    return [t] { return t->local_scale(); };
}
Vec3Set set_local_scale(Transform* t) {
    return [t](const glm::vec3& v) { t->set_local_scale(v); };
}
QuatGet get_local_rotation(Transform* t) {
    return [t] { return t->local_rotation(); };
}
QuatSet set_local_rotation(Transform* t) {
    return [t](const glm::quat& q) { t->set_local_rotation(q); };
}

// One axis of the local position, leaving the others to whoever else moves them.
std::shared_ptr<Tween> local_axis(Transform& t, int axis, float to, float duration) {
    Transform* tr = &t;
    return keyed(t, tweens().to<float>([tr, axis] { return tr->local_position()[axis]; },
                                       [tr, axis](const float& v) {
                                           // Reads the position anew on each write and replaces
                                           // one component. A y tween running beside an x tween
                                           // therefore keeps its progress; a position captured
                                           // once would put the old y back.
                                           glm::vec3 p = tr->local_position();
                                           p[axis] = v;
                                           tr->set_local_position(p);
                                       },
                                       to, duration));
}

}  // namespace

// Reads and writes position(), where do_local_move uses local_position(); to must be given in the
// matching space.
std::shared_ptr<Tween> do_move(Transform& t, const glm::vec3& to, float duration) {
    Transform* tr = &t;
    return keyed(
        t, tweens().to<glm::vec3>([tr] { return tr->position(); },
                                  [tr](const glm::vec3& v) { tr->set_position(v); }, to, duration));
}

std::shared_ptr<Tween> do_local_move(Transform& t, const glm::vec3& to, float duration) {
    return keyed(
        t, tweens().to<glm::vec3>(get_local_position(&t), set_local_position(&t), to, duration));
}

// The three axis shortcuts differ only in the glm component index: 0 is x, 1 is y, 2 is z.
std::shared_ptr<Tween> do_local_move_x(Transform& t, float to, float duration) {
    return local_axis(t, 0, to, duration);
}
std::shared_ptr<Tween> do_local_move_y(Transform& t, float to, float duration) {
    return local_axis(t, 1, to, duration);
}
std::shared_ptr<Tween> do_local_move_z(Transform& t, float to, float duration) {
    return local_axis(t, 2, to, duration);
}

std::shared_ptr<Tween> do_scale(Transform& t, const glm::vec3& to, float duration) {
    return keyed(t, tweens().to<glm::vec3>(get_local_scale(&t), set_local_scale(&t), to, duration));
}

std::shared_ptr<Tween> do_scale(Transform& t, float to, float duration) {
    // Spreads one factor over the axes: 2 becomes (2, 2, 2).
    return do_scale(t, glm::vec3{to}, duration);
}

// The angles become a quaternion once, here, so the tween heads for an orientation and not for a
// number of turns. A yaw of 370 ends where 10 does, and 360 makes no full spin.
std::shared_ptr<Tween> do_rotate(Transform& t, const glm::vec3& euler, float duration) {
    Transform* tr = &t;
    return keyed(t, tweens().to<glm::quat>([tr] { return tr->rotation(); },
                                           [tr](const glm::quat& q) { tr->set_rotation(q); },
                                           Transform::euler_to_quat(euler), duration));
}

// Same target conversion as do_rotate, but the result is relative to the parent.
std::shared_ptr<Tween> do_local_rotate(Transform& t, const glm::vec3& euler, float duration) {
    return keyed(t, tweens().to<glm::quat>(get_local_rotation(&t), set_local_rotation(&t),
                                           Transform::euler_to_quat(euler), duration));
}

std::shared_ptr<Tween> do_punch_position(Transform& t, const glm::vec3& strength, float duration,
                                         int vibrato, float elasticity) {
    // Strength comes before duration for punches but after it for shakes; keep the order in mind
    // when copying a call from one to the other.
    return keyed(t, tweens().punch(get_local_position(&t), set_local_position(&t), strength,
                                   duration, vibrato, elasticity));
}

std::shared_ptr<Tween> do_punch_scale(Transform& t, const glm::vec3& strength, float duration,
                                      int vibrato, float elasticity) {
    // Strength is an offset from the current scale, not a factor: 0.2 on a scale of 1 swings first
    // towards 1.2.
    return keyed(t, tweens().punch(get_local_scale(&t), set_local_scale(&t), strength, duration,
                                   vibrato, elasticity));
}

std::shared_ptr<Tween> do_punch_rotation(Transform& t, const glm::vec3& strength, float duration,
                                         int vibrato, float elasticity) {
    // Rotation has its own manager call because the value is a quaternion while strength is a
    // vector of Euler degrees, so the offset cannot simply be added.
    return keyed(t, tweens().punch_rotation(get_local_rotation(&t), set_local_rotation(&t),
                                            strength, duration, vibrato, elasticity));
}

std::shared_ptr<Tween> do_shake_position(Transform& t, float duration, const glm::vec3& strength,
                                         int vibrato, float randomness, bool snapping,
                                         bool fade_out) {
    return keyed(t, tweens().shake(get_local_position(&t), set_local_position(&t), duration,
                                   strength, vibrato, randomness, snapping, fade_out));
}

// Duration and strength are both floats here, so swapping them still compiles: (t, 0.5f, 2.0f)
// shakes for 0.5 seconds with strength 2. The strength is the same limit on x, y and z; use the
// vector overload to leave an axis still, for example with z = 0.
std::shared_ptr<Tween> do_shake_position(Transform& t, float duration, float strength, int vibrato,
                                         float randomness, bool snapping, bool fade_out) {
    return do_shake_position(t, duration, glm::vec3{strength}, vibrato, randomness, snapping,
                             fade_out);
}

std::shared_ptr<Tween> do_shake_scale(Transform& t, float duration, const glm::vec3& strength,
                                      int vibrato, float randomness, bool fade_out) {
    // The false is snapping. Whole-unit rounding would turn a scale offset of 0.3 into 0 and hide
    // the shake.
    return keyed(t, tweens().shake(get_local_scale(&t), set_local_scale(&t), duration, strength,
                                   vibrato, randomness, false, fade_out));
}

std::shared_ptr<Tween> do_shake_rotation(Transform& t, float duration, const glm::vec3& strength,
                                         int vibrato, float randomness, bool fade_out) {
    // Takes no snapping choice, unlike the position shake; strength is a separate angle limit for
    // each Euler axis.
    return keyed(t, tweens().shake_rotation(get_local_rotation(&t), set_local_rotation(&t),
                                            duration, strength, vibrato, randomness, fade_out));
}

int kill_tweens(Transform& t, bool complete) {
    // Matches on the target, so it reaches tweens of position, rotation and scale alike; there is
    // no choice by property here.
    return tweens().kill(&t, complete);
}
int kill_tweens(GameObject& go, bool complete) {
    // Tweens are keyed by the transform, not the object, so the object is translated first. Its
    // transform is dereferenced and must exist.
    return kill_tweens(*go.transform(), complete);
}
bool is_tweening(const Transform& t) {
    // A const transform is enough, because only its address is used as the key.
    return tweens().is_tweening(&t);
}
bool is_tweening(const GameObject& go) {
    return is_tweening(*go.transform());
}

}  // namespace eng
