// No window, no GL: fixed 1/50 s frames as fast as the machine runs them.
#pragma once

#include "engine/app/backend.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    static constexpr double FRAME_SECONDS = 0.02;  // seconds per frame
    static constexpr float SCREEN_DPI = 320.0f;    // dots per inch of the pretend phone

    HeadlessBackend(int screen_width, int screen_height)
        : screen_width_(screen_width), screen_height_(screen_height) {}

    bool open(std::string* error) override;
    void begin_frame(int64_t) override {}
    void end_frame(int64_t) override {}
    double frame_seconds() override { return FRAME_SECONDS; }
    void close() override;

private:
    int screen_width_;
    int screen_height_;
};

}  // namespace eng
