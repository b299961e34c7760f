/*
 * Turns mesh renderers into draw items, files them into an opaque and a blended list, and cuts
 * each list into runs for instanced drawing. A frame goes clear(), add() per item, sort(), then
 * the batches, whose first and count index the lists as sorted; a later add() or sort() makes them
 * stale.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace eng {

ShaderKind RenderQueue::shader_for(const std::string& material_shader, bool has_tint_color) {
    // Tested first, so water stays water even with a tint colour.
    if (material_shader == "water") return ShaderKind::kWater;
    if (has_tint_color || material_shader == "transparent" || material_shader == "particle" ||
        material_shader == "additive") {
        return ShaderKind::kTransparent;
    }
    return ShaderKind::kLit;
}

DrawItem RenderQueue::item_for(const MeshRenderer& renderer, const glm::vec3& eye,
                               const glm::vec3& forward) {
    const Material& material = *renderer.shared_material();
    const bool tinted = material.has_color(Material::TINT_COLOR);
    DrawItem item;
    item.shader = shader_for(material.shader(), tinted);
    item.mesh = renderer.mesh();
    item.model = renderer.transform()->local_to_world_matrix();
    // Reading a colour never set would log every frame; untinted means white.
    const char* property =
        item.shader == ShaderKind::kTransparent && tinted ? Material::TINT_COLOR : Material::COLOR;
    item.color = material.has_color(property) ? material.color(property) : glm::vec4(1.0f);
    item.object = renderer.game_object();
    // model[3] is the object's origin. Seen from (0, 0, 0) along (0, 0, 1), an origin at (3, 0,
    // 10) has depth 10: the sideways offset does not count.
    item.depth = glm::dot(glm::vec3(item.model[3]) - eye, forward);
    return item;
}

void RenderQueue::clear() {
    opaque_.clear();
    transparent_.clear();
}

void RenderQueue::add(DrawItem item) {
    if (item.shader == ShaderKind::kTransparent || item.faded) {
        transparent_.push_back(std::move(item));
    } else {
        opaque_.push_back(std::move(item));
    }
}

void RenderQueue::sort() {
    // Stable, so items with equal keys keep the order they were added in.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.shader, a.mesh) < std::tie(b.shader, b.mesh);
    });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

std::vector<DrawBatch> RenderQueue::batches_of(const std::vector<DrawItem>& items) {
    std::vector<DrawBatch> out;
    for (size_t i = 0; i < items.size(); ++i) {
        // Compares with the last run only: meshes A A B A give runs (0, 2), (2, 1), (3, 1), which
        // keeps far-to-near order intact.
        if (!out.empty() && out.back().shader == items[i].shader &&
            out.back().mesh == items[i].mesh) {
            ++out.back().count;
            continue;
        }
        out.push_back({items[i].shader, items[i].mesh, i, 1});
    }
    return out;
}

}  // namespace eng
