// Fades a mesh that comes close to the camera: a jump board the camera rides over or a sign it
// passes would otherwise fill the screen with a few big faces. The distance is from the eye to
// the nearest point of the mesh's own box, so a long thin part fades only where it is near.
#pragma once

#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/render_queue.h"

namespace eng {

class NearFade {
public:
    static constexpr float FADE_SPAN = 2.5f;     // units from untouched to fully faded
    static constexpr float FADED_WITHIN = 1.0f;  // units: always fully faded this near
    static constexpr float FADED_ALPHA = 0.12f;  // the share of its alpha a mesh keeps at most

    // The share of its alpha an item keeps, seen from eye: 1 from clear_from on (the camera's
    // fade_clear_from; 0 fades nothing), down to FADED_ALPHA FADE_SPAN nearer.
    float alpha(const DrawItem& item, const glm::vec3& eye, float clear_from);
    // Fades the item (water never: the camera always rides just over it); true when it did.
    bool apply(DrawItem& item, const glm::vec3& eye, float clear_from);

    // Distance from a point to the nearest point of a box (model space min, max) carried by
    // model: what alpha() reads.
    static float distance_to_box(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max,
                                 const glm::vec3& point);

private:
    struct Box {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        bool known = false;
    };
    const Box& box_of(const std::string& mesh);

    std::map<std::string, Box> boxes_;
};

}  // namespace eng
