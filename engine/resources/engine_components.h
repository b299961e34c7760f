// The engine's own serialisable component types, registered in one explicit call at start-up.
#pragma once

namespace eng {

// Registers every engine component type documents may name. Safe to call more than once.
void register_engine_components();

}  // namespace eng
