// Something that feeds Input: the SDL event pump or a scripted track.
#pragma once

#include <cstdint>

namespace eng {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Reports everything that happened before the given frame (numbered from 0) to Input and
    // Application; runs right before Input::begin_frame.
    virtual void poll(int64_t frame) = 0;
};

}  // namespace eng
