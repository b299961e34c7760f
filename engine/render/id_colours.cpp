/*
 * Finds the part an object belongs to and hashes a part's name into a repeatable flat colour.
 */
#include "engine/render/id_colours.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {

const GameObject& IdColours::part_of(const GameObject& object) {
    const Transform* t = object.transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    return *t->game_object();
}

std::array<uint8_t, 3> IdColours::of(std::string_view part_name) {
    // FNV-1a, then three bytes of it lifted out of the dark.
    uint32_t h = 2166136261u;
    for (const char c : part_name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // The result spans 32 to 255: v = 300 gives 32 + 76 = 108.
    const auto channel = [](uint32_t v) { return static_cast<uint8_t>(32 + v % 224); };
    return {channel(h), channel(h >> 8), channel(h >> 16)};
}

}  // namespace eng
