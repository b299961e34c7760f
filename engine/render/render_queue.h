// What the 3D passes draw this frame, gathered without GL: one item per visible mesh renderer,
// then grouped so that the opaque pass draws each (shader, mesh) pair once, instanced, and the
// transparent pass goes back to front, merging only neighbours that share a pair.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class GameObject;
class MeshRenderer;

enum class ShaderKind { kLit, kWater, kTransparent };

struct DrawItem {
    ShaderKind shader = ShaderKind::kLit;
    std::string mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float depth = 0.0f;                  // along the camera's forward, units
    const GameObject* object = nullptr;  // for warnings
    bool faded = false;                  // drawn blended though its shader is opaque
};

// A run of items drawn with one call.
struct DrawBatch {
    ShaderKind shader = ShaderKind::kLit;
    std::string mesh;
    size_t first = 0;
    size_t count = 0;
};

class RenderQueue {
public:
    // The shader a material asks for: "water" by name; transparent by name ("transparent",
    // "particle"...) or by having a "_TintColor"; everything else lit.
    static ShaderKind shader_for(const std::string& material_shader, bool has_tint_color);
    // The item for one renderer, seen from a camera at eye looking along forward.
    static DrawItem item_for(const MeshRenderer& renderer, const glm::vec3& eye,
                             const glm::vec3& forward);

    void clear();
    // Transparent and faded items go to the blended pass.
    void add(DrawItem item);

    // Opaque items grouped by (shader, mesh); transparent ones sorted far to near. After this
    // the item lists are in drawing order.
    void sort();
    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }
    std::vector<DrawBatch> opaque_batches() const { return batches_of(opaque_); }
    std::vector<DrawBatch> transparent_batches() const { return batches_of(transparent_); }

private:
    static std::vector<DrawBatch> batches_of(const std::vector<DrawItem>& items);

    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
};

}  // namespace eng
