#include "engine/resources/engine_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wedge_collider.h"
#include "engine/resources/component_registry.h"

namespace eng {

void register_engine_components() {
    // The Transform is the node's own pose ("position", "rotation", "scale"), never a list
    // entry. Each engine layer adds its component types here as it gains them.
    ComponentRegistry::register_type<Rigidbody>("Rigidbody");
    ComponentRegistry::register_type<BoxCollider>("BoxCollider");
    ComponentRegistry::register_type<SphereCollider>("SphereCollider");
    ComponentRegistry::register_type<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::register_type<WedgeCollider>("WedgeCollider");
}

}  // namespace eng
