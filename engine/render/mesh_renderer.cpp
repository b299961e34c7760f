#include "engine/render/mesh_renderer.h"

#include <optional>

#include "engine/resources/field_list.h"

namespace eng {

Material& MeshRenderer::material() {
    // A copy made from a template still points at the template's material: own it first.
    if (!own_material_ || material_.use_count() > 1) {
        material_ = std::make_shared<Material>(*material_);
        own_material_ = true;
    }
    return *material_;
}

namespace {

// A material colour property as a field: null when the material does not have it.
template <class List>
void add_color_property(List& f, const char* property) {
    f.add_property(
        property,
        [property](const MeshRenderer& r) -> std::optional<glm::vec4> {
            const Material& m = *r.shared_material();
            if (!m.has_color(property)) return std::nullopt;
            return m.color(property);
        },
        [property](MeshRenderer& r, std::optional<glm::vec4> c) {
            if (c) r.material().set_color(property, *c);
        });
}

}  // namespace

void MeshRenderer::describe(FieldList<MeshRenderer>& f) {
    f.add("mesh", &MeshRenderer::mesh_);
    f.add_property(
        "shader", [](const MeshRenderer& r) { return r.shared_material()->shader(); },
        [](MeshRenderer& r, std::string shader) { r.material().set_shader(std::move(shader)); });
    add_color_property(f, Material::COLOR);
    add_color_property(f, Material::TINT_COLOR);
    f.add("cast_shadows", &MeshRenderer::cast_shadows_);
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> m) {
    material_ = m ? std::move(m) : std::make_shared<Material>();
    own_material_ = false;
}

}  // namespace eng
