#include "engine/resources/engine_components.h"

#include "engine/resources/component_registry.h"

namespace eng {

void register_engine_components() {
    // The Transform is the node's own pose ("position", "rotation", "scale"), never a list
    // entry. Each engine layer adds its component types here as it gains them, for instance
    // ComponentRegistry::register_type<Rigidbody>("Rigidbody").
}

}  // namespace eng
