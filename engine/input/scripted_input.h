// A recorded input track (--input): JSON lines, one event each, played at their frame.
//   {"frame":120,"click":"Canvas/Lobby/btn_start"}   a widget by its scene path
//   {"frame":300,"tap":[360,900]}                    reference 720x1280 coordinates
//   {"frame":400,"drag":[[360,900],[420,700]],"frames":10}
//   {"frame":500,"back":true}  {"frame":600,"focus":false}  {"frame":700,"quit":true}
// A tap goes down on its frame and up on the next. A drag goes down on its frame at the first
// point, moves in equal steps over "frames" frames (1 when absent) to the second point and goes
// up on the frame after. Malformed lines are reported one error line each and skipped.
// Track points are written as screens are usually quoted: origin top-left, y down (so 900 is
// below the middle); they become the game's y-up screen pixels as they are played.
#pragma once

#include <cstdint>
#include <filesystem>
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
    using Action = std::variant<Click, Tap, Drag, Back, Focus, Quit>;

    struct Event {
        int64_t frame;
        Action action;
        int line;
    };

    // Parses a whole track; every malformed line logs one error naming source and line number.
    static ScriptedInput parse(std::string_view text, std::string_view source_name);
    // Nothing (with an error line) when the file cannot be read.
    static std::optional<ScriptedInput> load(const std::filesystem::path& file);

    const std::vector<Event>& events() const { return events_; }
    int error_count() const { return error_count_; }

    void poll(int64_t frame) override;

private:
    // Pointer steps derived from taps and drags, in reference coordinates.
    struct Step {
        int64_t frame;
        enum class Kind { kDown, kMove, kUp } kind;
        int64_t source_id;
        glm::vec2 position;
    };

    void schedule(const Event& e);

    std::vector<Event> events_;
    std::vector<Step> steps_;
    size_t next_event_ = 0;
    size_t next_step_ = 0;
    int error_count_ = 0;
};

}  // namespace eng
