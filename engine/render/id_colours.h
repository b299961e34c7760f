// The view check's colouring (--set view_ids=1): every mesh drawn unlit in one flat colour named
// after the part it belongs to, on black, without water, sky, fog, particles or 3D text, the UI
// drawn over it as usual. A screenshot then tells how much of the screen each part covers and
// whether anything hides the boat; tests compute the same colour from the part's name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace eng {

class GameObject;

struct IdColours {
    // A part is a child of a scene root (a course piece, a board's ramp, a boat's model) or a
    // root without parent.
    static const GameObject& part_of(const GameObject& object);
    // Never black, each channel at least 32; the same name, the same colour.
    static std::array<uint8_t, 3> of(std::string_view part_name);
};

}  // namespace eng
