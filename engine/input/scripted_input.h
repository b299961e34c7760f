// A recorded input track (--input): JSON lines, one event each, played at their frame.
//   {"frame":120,"click":"Canvas/Lobby/btn_start"}   a widget by its scene path
//   {"frame":300,"tap":[360,900]}                    reference 720x1280 coordinates
//   {"frame":400,"drag":[[360,900],[420,700]],"frames":10}
//   {"frame":500,"back":true}  {"frame":600,"focus":false}  {"frame":700,"quit":true}
// A recorded session (--record) also holds single pointer steps of a finger (0 when absent)
// and the frame time, in seconds, from that frame on (1/50 s until the first such line):
//   {"frame":800,"down":[360,900],"finger":0}  {"frame":801,"move":[360,880]}
//   {"frame":802,"up":[360,870]}  {"frame":803,"cancel":true}  {"frame":0,"seconds":0.0213}
// A tap goes down on its frame and up on the next. A drag goes down on its frame at the first
// point, moves in equal steps over "frames" frames (1 when absent) to the second point and goes
// up on the frame after; the moves are worked out as they play, so a long drag costs no more
// than a short one. Malformed lines (bad JSON, a NUL byte, coordinates that are not finite
// numbers) are reported one error line each and skipped.
// A click that finds no usable widget, and a tap or drag whose first point reaches no widget
// that takes touches (see set_touch_probe), is a run fault naming the line: a script that
// misses its target fails the run instead of playing on beside it.
// Track points are written as screens are usually quoted: origin top-left, y down (so 900 is
// below the middle); they become the game's y-up screen pixels as they are played, and a
// recording turns them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_source.h"

namespace eng {

class ScriptedInput : public InputSource {
public:
    struct Click {
        std::string widget_path;
    };
    struct Tap {
        glm::vec2 position;
    };
    struct Drag {
        glm::vec2 from;
        glm::vec2 to;
        int frames;
    };
    struct Back {};
    struct Focus {
        bool has_focus;
    };
    struct Quit {};
    struct Pointer {
        enum class Kind { kDown, kMove, kUp, kCancel } kind;
        int finger;
        glm::vec2 position;
    };
    struct FrameTime {
        double seconds;
    };
    using Action = std::variant<Click, Tap, Drag, Back, Focus, Quit, Pointer, FrameTime>;

    struct Event {
        int64_t frame;
        Action action;
        int line;
        std::string text;  // an excerpt of the line, kept for clicks, taps and drags
    };

    // Why a touch going down at a screen point would reach no widget; nothing when one takes
    // it.
    using TouchProbe = std::function<std::optional<std::string>(glm::vec2 screen)>;

    // Parses a whole track; every malformed line logs one error naming source and line number.
    // Track points (top-left origin, y down, reference units) to the game's y-up screen pixels.
    static glm::vec2 track_to_screen(glm::vec2 track);
    static glm::vec2 screen_to_track(glm::vec2 screen);

    static ScriptedInput parse(std::string_view text, std::string_view source_name);
    static constexpr int MAX_DRAG_FRAMES = 100000;               // frames
    static constexpr int MAX_FINGERS = 10;                       // fingers of pointer steps
    static constexpr double MAX_FRAME_SECONDS = 1.0;             // seconds
    static constexpr size_t MAX_FILE_BYTES = size_t{128} << 20;  // bytes of a track file

    // Nothing (with an error line) when the file cannot be read or is larger than
    // MAX_FILE_BYTES.
    static std::optional<ScriptedInput> load(const std::filesystem::path& file);

    const std::vector<Event>& events() const { return events_; }
    int error_count() const { return error_count_; }
    // Lines were given and none of them could be used.
    bool unusable() const { return events_.empty() && error_count_ > 0; }

    // Without a probe, taps and drags are not checked.
    void set_touch_probe(TouchProbe probe) { touch_probe_ = std::move(probe); }

    void poll(int64_t frame) override;
    // The frame time the track gives for the frames polled so far, if it gives one.
    std::optional<double> frame_seconds() const { return frame_seconds_; }

private:
    // One finger of a tap (no moves) or a drag, in reference coordinates: down on `start`,
    // `moves` equal steps on the frames after, up on the frame after the last move.
    struct Stroke {
        int64_t start;
        size_t event;  // the line it plays
        int64_t source_id;
        glm::vec2 from;
        glm::vec2 to;
        int moves;
        int moves_done = 0;
        bool down = false;
    };

    void schedule(size_t index);
    void apply(const Event& e);
    // Plays the stroke's steps due by `frame`; true once it is up.
    bool play(Stroke& stroke, int64_t frame);
    // The start of a run fault naming the line.
    std::string fault_prefix(const Event& e) const;

    std::vector<Event> events_;
    std::vector<Stroke> strokes_;  // by start frame
    std::vector<size_t> active_;   // strokes down, in start order
    size_t next_event_ = 0;
    size_t next_stroke_ = 0;
    int error_count_ = 0;
    std::optional<double> frame_seconds_;
    std::string source_name_;
    TouchProbe touch_probe_;
};

}  // namespace eng
