// --record FILE: the session's input as an input track (see ScriptedInput) that --input
// replays: every pointer step, back press and widget click as its source gave it, focus
// changes, the frame times of a window run and a quit from outside (the game's own quit
// follows from the replayed input). Input reported before the frame's
// Input::begin_frame belongs to that frame; input reported later (the built-in player, during
// the frame) to the next one, as it is only seen then. Each line is written and flushed as it
// comes; a file that cannot be written is a run fault.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/input/input.h"

namespace eng {

class TrackRecorder {
public:
    static constexpr double DEFAULT_FRAME_SECONDS = 0.02;  // what a replay assumes unless told

    TrackRecorder() = default;
    TrackRecorder(const TrackRecorder&) = delete;
    TrackRecorder& operator=(const TrackRecorder&) = delete;
    ~TrackRecorder();

    // Starts listening to Input and focus changes; false, with a run fault, when the file
    // cannot be created.
    bool open(const std::filesystem::path& file);
    // Before the frame's input.
    void begin_frame(int64_t frame) { frame_ = frame; }
    // After Input::begin_frame, with the time the frame runs for: input reported from now on
    // is seen next frame.
    void input_taken(double seconds);
    // The run was asked from outside to quit before this frame ran.
    void quit(int64_t frame);
    void close();

private:
    void on_input(const Input::Report& report);
    void write(nlohmann::ordered_json line);
    nlohmann::ordered_json line_at(int64_t frame) const;
    int finger_for(int64_t source_id);

    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
    int focus_listener_ = 0;
    int64_t frame_ = 0;
    double seconds_ = DEFAULT_FRAME_SECONDS;
    std::map<int64_t, int> fingers_;  // live source id -> finger number in the track
};

}  // namespace eng
