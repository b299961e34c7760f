#include "core/game_components.h"

#include "core/setup.h"
#include "engine/resources/component_registry.h"

void register_game_components() {
    using eng::ComponentRegistry;
    ComponentRegistry::register_type<Setup>("Setup");
}
