/*
 * Converts a mangled C++ type name to readable text, returning the mangled name unchanged if
 * demangling fails.
 */
#include "engine/scene/component_of.h"

#include <cxxabi.h>

#include <cstdlib>

namespace eng {

std::string demangle_type_name(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

}  // namespace eng
