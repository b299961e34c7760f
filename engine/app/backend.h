// What runs the frames: the headless backend or the window backend.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Backend {
public:
    virtual ~Backend() = default;
    // False, with the reason in *error, when the backend cannot start (no display, no GL).
    virtual bool open(std::string* error) = 0;
    // Before the frame: events into Input and Application, screen size.
    virtual void begin_frame(int64_t frame) = 0;
    // After the frame: present and take any screenshot of this frame.
    virtual void end_frame(int64_t frame) = 0;
    // Seconds the frame stands for, passed to Frame::run.
    virtual double frame_seconds() = 0;
    virtual void close() = 0;
};

}  // namespace eng
