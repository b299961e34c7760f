#include "engine/render/mesh_renderer.h"

namespace eng {

Material& MeshRenderer::material() {
    // A copy made from a template still points at the template's material: own it first.
    if (!own_material_ || material_.use_count() > 1) {
        material_ = std::make_shared<Material>(*material_);
        own_material_ = true;
    }
    return *material_;
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> m) {
    material_ = m ? std::move(m) : std::make_shared<Material>();
    own_material_ = false;
}

}  // namespace eng
