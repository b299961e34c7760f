/*
 * Fills the ComponentRegistry with physics, audio, rendering and UI component types, pairing each
 * C++ class with a name. DocumentWriter looks components up in that registry and leaves out those
 * it does not find, so registration has to come before saving.
 */
#include "engine/resources/engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wedge_collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

void register_engine_components() {
    // The Transform is the node's own pose ("position", "rotation", "scale"), never a list
    // entry. Each engine layer adds its component types here as it gains them.
    ComponentRegistry::register_type<Rigidbody>("Rigidbody");
    // The string is what DocumentWriter stores under an entry's "type" key, so changing one leaves
    // documents already saved with the old name.
    ComponentRegistry::register_type<BoxCollider>("BoxCollider");
    ComponentRegistry::register_type<SphereCollider>("SphereCollider");
    ComponentRegistry::register_type<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::register_type<WedgeCollider>("WedgeCollider");
    ComponentRegistry::register_type<AudioSource>("AudioSource");
    ComponentRegistry::register_type<Animator>("Animator");
    ComponentRegistry::register_type<Camera>("Camera");
    ComponentRegistry::register_type<MeshRenderer>("MeshRenderer");
    ComponentRegistry::register_type<ParticleSystem>("ParticleSystem");
    ComponentRegistry::register_type<RectTransform>("RectTransform");
    ComponentRegistry::register_type<Image>("Image");
    // A new component type needs its header included above and a line here, unless its own code
    // registers it elsewhere.
    ComponentRegistry::register_type<Text>("Text");
}

}  // namespace eng
