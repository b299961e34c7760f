// The game's serialisable component types, registered in one explicit call at start-up so that
// scene and prefab documents can name them (static registrars would be dropped by the linker).
#pragma once

void register_game_components();
