// Draws a named mesh ("box", "cylinder", "sphere", "capsule", "plane", "quad", or a loaded
// model's mesh) with a material at its object's transform. Copies of a renderer share their
// material until one of them asks for material(), which gives it its own copy, so tinting one
// boat never tints every boat made from the same template. Documents set the material's shader
// and its "_Color" / "_TintColor" properties directly.
#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/scene/component_of.h"

namespace eng {

template <class T>
class FieldList;

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() : material_(std::make_shared<Material>()) {}
    explicit MeshRenderer(std::string mesh)
        : mesh_(std::move(mesh)), material_(std::make_shared<Material>()) {}

    const std::string& mesh() const { return mesh_; }
    void set_mesh(std::string mesh) { mesh_ = std::move(mesh); }

    // This renderer's own material (copied from the shared one on first use).
    Material& material();
    // The material as shared with copies; changing it changes them all.
    const std::shared_ptr<Material>& shared_material() const { return material_; }
    void set_shared_material(std::shared_ptr<Material> m);

    glm::vec4 color(const std::string& property = Material::COLOR) const {
        return material_->color(property);
    }
    void set_color(const std::string& property, const glm::vec4& c) {
        material().set_color(property, c);
    }

    bool cast_shadows() const { return cast_shadows_; }
    void set_cast_shadows(bool on) { cast_shadows_ = on; }

    static void describe(FieldList<MeshRenderer>& f);

private:
    std::string mesh_;
    std::shared_ptr<Material> material_;
    bool own_material_ = false;
    bool cast_shadows_ = true;
};

}  // namespace eng
