/*
 * Adapts a renderer's material colour to the generic property tweens. Each tween gets a getter, a
 * setter and a liveness test built over a Ref, with the renderer's address as its key.
 */
#include "engine/render/material_tweens.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"
#include "engine/tween/property_tweens.h"

namespace eng {
namespace {

struct Access {
    ColorGetter get;
    ColorSetter set;
    TweenBase::Liveness alive;
};

// The lambdas copy the Ref and the property name, since they outlive this call; the zero colour is
// returned only when the renderer is gone.
Access access(MeshRenderer& renderer, const std::string& property) {
    Ref<MeshRenderer> r(&renderer);
    return {[r, property] { return r ? r->color(property) : glm::vec4(0.0f); },
            [r, property](const glm::vec4& c) {
                if (r) r->set_color(property, c);
            },
            [r] { return static_cast<bool>(r); }};
}

}  // namespace

std::shared_ptr<Tween> do_color(MeshRenderer& renderer, const glm::vec4& to, float duration,
                                const std::string& property) {
    Access a = access(renderer, property);
    return eng::do_color(a.get, a.set, to, duration, &renderer, a.alive);
}

std::shared_ptr<Tween> do_fade(MeshRenderer& renderer, float to_alpha, float duration,
                               const std::string& property) {
    Access a = access(renderer, property);
    return eng::do_fade(a.get, a.set, to_alpha, duration, &renderer, a.alive);
}

}  // namespace eng
