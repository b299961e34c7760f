/*
 * Lowers the alpha of a draw item by how near the eye is to the box around its mesh. apply() asks
 * alpha() for the share to keep, and alpha() takes the model-space box from box_of() and measures
 * with distance_to_box(). A box is worked out once per mesh name and then kept in boxes_.
 */
#include "engine/render/near_fade.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/render/mesh_builder.h"

namespace eng {

float NearFade::distance_to_box(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max,
                                const glm::vec3& point) {
    // Clamping needs model space, where the box lies along the axes; model must be invertible. The
    // distance is taken back in world space, so scale counts, and a point inside the box gives
    // about 0.
    const glm::vec3 local = glm::vec3(glm::inverse(model) * glm::vec4(point, 1.0f));
    const glm::vec3 nearest = glm::clamp(local, min, max);
    return glm::distance(glm::vec3(model * glm::vec4(nearest, 1.0f)), point);
}

const NearFade::Box& NearFade::box_of(const std::string& mesh) {
    auto it = boxes_.find(mesh);
    if (it != boxes_.end()) return it->second;
    Box box;
    // A name without vertices is stored too, with known false, so it is not built again and its
    // items never fade.
    if (const auto data = MeshBuilder::by_name(mesh); data && !data->vertices.empty()) {
        box.min = box.max = data->vertices.front().position;
        for (const MeshVertex& v : data->vertices) {
            box.min = glm::min(box.min, v.position);
            box.max = glm::max(box.max, v.position);
        }
        box.known = true;
    }
    return boxes_.emplace(mesh, box).first->second;
}

float NearFade::alpha(const DrawItem& item, const glm::vec3& eye, float clear_from) {
    if (clear_from <= 0.0f) return 1.0f;
    const Box& box = box_of(item.mesh);
    if (!box.known) return 1.0f;
    const float d = distance_to_box(item.model, box.min, box.max, eye);
    // With clear_from 5 the fade ends at 2.5, so d = 4 gives t = 0.6 and a share of 0.648. For
    // clear_from of 1 or less the two returns below cover every distance, which keeps the division
    // from a zero or negative span.
    const float faded_within = std::max(clear_from - FADE_SPAN, FADED_WITHIN);
    if (d >= clear_from) return 1.0f;
    if (d <= faded_within) return FADED_ALPHA;
    const float t = (d - faded_within) / (clear_from - faded_within);
    return FADED_ALPHA + (1.0f - FADED_ALPHA) * t;
}

bool NearFade::apply(DrawItem& item, const glm::vec3& eye, float clear_from) {
    if (item.shader == ShaderKind::kWater) return false;
    const float a = alpha(item, eye, clear_from);
    if (a >= 1.0f) return false;
    // This scales the alpha already there, so a second call on the same item would fade it again.
    item.color.w *= a;
    item.faded = true;
    return true;
}

}  // namespace eng
