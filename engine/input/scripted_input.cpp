/*
 * Reads an input track, one JSON object per line, and replays it into Input and Application frame
 * by frame. Parsing turns each good line into an event and sorts the events by frame; bad lines
 * are logged, counted and skipped. Taps and drags additionally become strokes, which poll() plays
 * over several frames before it applies the other events that are due. Both lists are walked with
 * cursors that only move forward, so poll() needs frame numbers that do not go back. Positions
 * stay in track coordinates until they are sent.
 */
#include "engine/input/scripted_input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/platform/run_faults.h"

namespace eng {
namespace {

using TrackJson = nlohmann::json;

// Scripted fingers get ids far from any SDL finger id.
constexpr int64_t SCRIPT_SOURCE_BASE = int64_t{1} << 62;

// parse_line() accepts a line only if exactly one of these is present. Its error text repeats the
// list, so the two must change together.
constexpr const char* ACTION_KEYS[] = {"click", "tap",  "drag", "back",   "focus",  "quit",
                                       "down",  "move", "up",   "cancel", "seconds"};

// Recorded fingers get ids below the strokes'.
int64_t finger_source(int finger) {
    // Strokes count up from the base and fingers count down from just below it, so the ranges
    // cannot meet: finger 2 is the base minus 3.
    return SCRIPT_SOURCE_BASE - 1 - finger;
}

// A missing finger means 0, while an empty result means a bad value. An unsigned number of 2^63 or
// more turns negative in get<int64_t> and is refused as well.
std::optional<int> finger_of(const TrackJson& line) {
    if (!line.contains("finger")) return 0;
    const TrackJson& f = line["finger"];
    if (!f.is_number_integer() || f.get<int64_t>() < 0 ||
        f.get<int64_t>() >= ScriptedInput::MAX_FINGERS) {
        return std::nullopt;
    }
    return f.get<int>();
}

// Either event is set or error says why not.
struct ParseResult {
    std::optional<ScriptedInput::Event> event;
    std::string error;
};

ParseResult parse_failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// 1e999 reads as infinity, 1e39 overflows a float: neither is a place on the screen.
std::optional<glm::vec2> point(const TrackJson& v) {
    // Type and size are tested first, since the JSON library throws when a non-number is read as a
    // float.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        return std::nullopt;
    }
    const glm::vec2 p(v[0].get<float>(), v[1].get<float>());
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

// made wraps the action into an event with the line's frame and number, which this function does
// not know.
template <class Made>
ParseResult parse_pointer(const TrackJson& line, const std::string& key, const TrackJson& v,
                          Made made) {
    using Kind = ScriptedInput::Pointer::Kind;
    const auto finger = finger_of(line);
    if (!finger) {
        return parse_failure("\"finger\" must be a whole number from 0 to " +
                             std::to_string(ScriptedInput::MAX_FINGERS - 1));
    }
    if (key == "cancel") {
        if (!v.is_boolean() || !v.get<bool>()) return parse_failure("\"cancel\" must be true");
        return made(ScriptedInput::Pointer{Kind::kCancel, *finger, glm::vec2(0.0f)});
    }
    const auto p = point(v);
    if (!p) return parse_failure("\"" + key + "\" needs [x,y] of finite numbers");
    const Kind kind = key == "down" ? Kind::kDown : key == "move" ? Kind::kMove : Kind::kUp;
    return made(ScriptedInput::Pointer{kind, *finger, *p});
}

ParseResult parse_action(const TrackJson& line, const std::string& key, int64_t frame, int number) {
    const TrackJson& v = line[key];
    // The text is left empty here; parse() fills it for the actions whose faults quote it.
    const auto made = [&](ScriptedInput::Action a) {
        return ParseResult{ScriptedInput::Event{frame, std::move(a), number, {}}, {}};
    };
    if (key == "click") {
        if (!v.is_string() || v.get<std::string>().empty()) {
            return parse_failure("\"click\" needs a widget path");
        }
        return made(ScriptedInput::Click{v.get<std::string>()});
    }
    if (key == "tap") {
        const auto p = point(v);
        if (!p) return parse_failure("\"tap\" needs [x,y] of finite numbers");
        return made(ScriptedInput::Tap{*p});
    }
    if (key == "drag") {
        if (!v.is_array() || v.size() != 2)
            return parse_failure("\"drag\" needs [[x0,y0],[x1,y1]]");
        const auto from = point(v[0]);
        const auto to = point(v[1]);
        if (!from || !to)
            return parse_failure("\"drag\" needs [[x0,y0],[x1,y1]] of finite numbers");
        // Without "frames" a drag reaches its end on the frame after the press.
        int frames = 1;
        if (line.contains("frames")) {
            const TrackJson& f = line["frames"];
            if (!f.is_number_integer() || f.get<int64_t>() < 1 ||
                f.get<int64_t>() > ScriptedInput::MAX_DRAG_FRAMES) {
                return parse_failure("\"frames\" must be a whole number from 1 to " +
                                     std::to_string(ScriptedInput::MAX_DRAG_FRAMES));
            }
            frames = f.get<int>();
        }
        return made(ScriptedInput::Drag{*from, *to, frames});
    }
    if (key == "back" || key == "quit") {
        if (!v.is_boolean() || !v.get<bool>()) return parse_failure("\"" + key + "\" must be true");
        if (key == "back") return made(ScriptedInput::Back{});
        return made(ScriptedInput::Quit{});
    }
    if (key == "focus") {
        // Unlike back and quit, false is meaningful here: it reports the focus as lost.
        if (!v.is_boolean()) return parse_failure("\"focus\" must be true or false");
        return made(ScriptedInput::Focus{v.get<bool>()});
    }
    if (key == "seconds") {
        // Written as a negated comparison so that NaN would be refused too.
        if (!v.is_number() || !(v.get<double>() > 0.0) ||
            v.get<double>() > ScriptedInput::MAX_FRAME_SECONDS) {
            return parse_failure("\"seconds\" must be a number above 0 and at most 1");
        }
        return made(ScriptedInput::FrameTime{v.get<double>()});
    }
    // Whatever is left must be down, move, up or cancel. A new action key needs its own branch
    // above, or parse_pointer() would read it as an up.
    return parse_pointer(line, key, v, made);
}

// A frame number from 0 to the largest 64-bit one; 2^63 and beyond do not wrap to negative.
std::optional<int64_t> frame_of(const TrackJson& line) {
    if (!line.contains("frame")) return std::nullopt;
    const TrackJson& f = line["frame"];
    // The parser stores non-negative integers as unsigned, so negative ones reach the check below
    // and are refused. A value such as 3.0 is a float and fails there too.
    if (f.is_number_unsigned()) {
        const auto n = f.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(n);
    }
    if (!f.is_number_integer() || f.get<int64_t>() < 0) return std::nullopt;
    return f.get<int64_t>();
}

ParseResult parse_line(std::string_view text, int number) {
    // The JSON reader would stop at a NUL and take the line as cut there.
    if (text.find('\0') != std::string_view::npos) return parse_failure("contains a NUL byte");
    // With exceptions off, malformed text comes back as a discarded value.
    const TrackJson line = TrackJson::parse(text, nullptr, false);
    if (line.is_discarded()) return parse_failure("not valid JSON");
    if (!line.is_object()) return parse_failure("not a JSON object");
    const auto frame = frame_of(line);
    if (!frame) {
        return parse_failure("\"frame\" must be a whole number from 0 to " +
                             std::to_string(std::numeric_limits<int64_t>::max()));
    }
    std::vector<std::string> actions;
    // Keys outside the list are ignored, so a line may carry extra ones; two actions on one line
    // are refused.
    for (const char* key : ACTION_KEYS) {
        if (line.contains(key)) actions.emplace_back(key);
    }
    if (actions.size() != 1) {
        return parse_failure(
            "needs exactly one of click, tap, drag, back, focus, quit, down, move, up, cancel, "
            "seconds");
    }
    return parse_action(line, actions[0], *frame, number);
}

// Accepts a carriage return, so empty lines with Windows line endings count as blank, as does an
// empty string.
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

}  // namespace

// Track y runs down from the top, the reference layout's runs up: with a height of 1280, track y
// 100 becomes 1180. The letterbox of the current screen is applied at the time of the call.
glm::vec2 ScriptedInput::track_to_screen(glm::vec2 track) {
    return Input::reference_to_screen({track.x, Letterbox::REFERENCE_HEIGHT - track.y});
}

glm::vec2 ScriptedInput::screen_to_track(glm::vec2 screen) {
    const glm::vec2 reference = Input::screen_to_reference(screen);
    return {reference.x, Letterbox::REFERENCE_HEIGHT - reference.y};
}

ScriptedInput ScriptedInput::parse(std::string_view text, std::string_view source_name) {
    ScriptedInput track;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        // When no newline is left, the search result is cut to the text's length; start then
        // passes the end and the loop finishes.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so that messages name the line as an editor shows it.
        ++number;
        if (blank(line)) continue;
        ParseResult r = parse_line(line, number);
        if (!r.event) {
            Log::error("Input track {0}:{1}: {2}; line skipped", excerpt(source_name), number,
                       r.error);
            ++track.error_count_;
            continue;
        }
        // Only these three can raise a fault during play, and fault_prefix() quotes the line for
        // it.
        if (std::holds_alternative<Click>(r.event->action) ||
            std::holds_alternative<Tap>(r.event->action) ||
            std::holds_alternative<Drag>(r.event->action)) {
            r.event->text = excerpt(line);
        }
        track.events_.push_back(std::move(*r.event));
    }
    // Stable, so events of the same frame keep their order in the text. It must come before
    // schedule(), because strokes store indices into the sorted list.
    std::stable_sort(track.events_.begin(), track.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    // Events are in frame order, so the strokes are too.
    for (size_t i = 0; i < track.events_.size(); ++i) track.schedule(i);
    track.source_name_ = excerpt(source_name);
    return track;
}

// Empty only when the data cannot be read or is too large. A track with bad lines still loads,
// with those lines left out.
std::optional<ScriptedInput> ScriptedInput::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Input track {0} cannot be read", excerpt(file.string()));
        return std::nullopt;
    }
    // Read in pieces up to the cap: a pipe or /dev/zero has no size to check first.
    std::string text;
    char buffer[1 << 16];
    // The last piece is usually short, which makes read() fail although bytes arrived; gcount()
    // keeps them. The attempt after that yields 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after every piece, so an endless source is dropped at most 64 KiB past the cap.
        if (text.size() > MAX_FILE_BYTES) {
            Log::error("Input track {0} is larger than {1} MB; not played", excerpt(file.string()),
                       MAX_FILE_BYTES >> 20);
            return std::nullopt;
        }
    }
    // The loop ends on any failure; bad() tells a real read error from the normal end of data.
    if (in.bad()) {
        Log::error("Input track {0} cannot be read", excerpt(file.string()));
        return std::nullopt;
    }
    return parse(text, file.string());
}

void ScriptedInput::schedule(size_t index) {
    const Event& e = events_[index];
    // The number of strokes so far makes each id unique, so overlapping taps and drags act as
    // separate fingers.
    const int64_t source = SCRIPT_SOURCE_BASE + static_cast<int64_t>(strokes_.size());
    if (const auto* tap = std::get_if<Tap>(&e.action)) {
        // No moves: the finger goes down on one frame and up on the next, at the same place.
        strokes_.push_back({e.frame, index, source, tap->position, tap->position, 0});
    } else if (const auto* drag = std::get_if<Drag>(&e.action)) {
        strokes_.push_back({e.frame, index, source, drag->from, drag->to, drag->frames});
    }
}

std::string ScriptedInput::fault_prefix(const Event& e) const {
    return "Input track " + source_name_ + ":" + std::to_string(e.line) + " " + e.text + ": ";
}

// Returns true once the finger has lifted. A drag from x 0 to 100 with 2 frames, starting at frame
// 10, goes down at 0 on frame 10, moves to 50 on 11 and to 100 on 12, and lifts on 13. If poll()
// skipped frames, the overdue steps are sent together, still in order.
bool ScriptedInput::play(Stroke& stroke, int64_t frame) {
    // frame >= start >= 0: the difference cannot overflow, however late the stroke starts.
    const int64_t elapsed = frame - stroke.start;
    const auto send = [&stroke](void (*to_input)(int64_t, glm::vec2), glm::vec2 reference) {
        to_input(stroke.source_id, track_to_screen(reference));
    };
    if (!stroke.down) {
        if (touch_probe_) {
            // Asked just before the press. A reason is recorded as a fault, but the touch is sent
            // all the same.
            const std::optional<std::string> why = touch_probe_(track_to_screen(stroke.from));
            if (why) RunFaults::add(fault_prefix(events_[stroke.event]) + *why);
        }
        send(Input::pointer_down, stroke.from);
        stroke.down = true;
    }
    // Limited to the stroke's own move count before it is narrowed to int, so a late frame cannot
    // overflow it.
    const int due = static_cast<int>(std::min<int64_t>(elapsed, stroke.moves));
    if (due > stroke.moves_done) {
        // A tap has 0 moves, so due never exceeds moves_done and this division is not reached.
        const float t = static_cast<float>(due) / static_cast<float>(stroke.moves);
        send(Input::pointer_move, stroke.from + (stroke.to - stroke.from) * t);
        stroke.moves_done = due;
    }
    if (elapsed <= stroke.moves) return false;
    send(Input::pointer_up, stroke.to);
    return true;
}

void ScriptedInput::poll(int64_t frame) {
    for (; next_stroke_ < strokes_.size() && strokes_[next_stroke_].start <= frame;
         ++next_stroke_) {
        active_.push_back(next_stroke_);
    }
    // play() acts as well as answers; erase_if calls it once per active stroke and keeps the rest
    // in order. Strokes are sent ahead of this frame's other events.
    std::erase_if(active_, [&](size_t i) { return play(strokes_[i], frame); });
    for (; next_event_ < events_.size() && events_[next_event_].frame <= frame; ++next_event_) {
        apply(events_[next_event_]);
    }
}

// Taps and drags match no branch here, since their strokes already play them.
void ScriptedInput::apply(const Event& e) {
    const Action& a = e.action;
    if (const auto* click = std::get_if<Click>(&a)) {
        // Copies: the click may be judged after this track is gone.
        Input::push_click(click->widget_path, [fault = fault_prefix(e)](const std::string& why) {
            RunFaults::add(fault + why);
        });
    } else if (std::holds_alternative<Back>(a)) {
        Input::press_back();
    } else if (const auto* focus = std::get_if<Focus>(&a)) {
        Application::notify_focus(focus->has_focus);
    } else if (std::holds_alternative<Quit>(a)) {
        Application::quit();
    } else if (const auto* time = std::get_if<FrameTime>(&a)) {
        frame_seconds_ = time->seconds;
    } else if (const auto* p = std::get_if<Pointer>(&a)) {
        // Down, move and up lines with the same finger number share one id, which joins them into
        // a single touch.
        const int64_t source = finger_source(p->finger);
        // Converted now and not when parsed, so a screen that changed size in between is taken
        // into account. A cancel ignores the result.
        const glm::vec2 screen = track_to_screen(p->position);
        switch (p->kind) {
            case Pointer::Kind::kDown:
                Input::pointer_down(source, screen);
                break;
            case Pointer::Kind::kMove:
                Input::pointer_move(source, screen);
                break;
            case Pointer::Kind::kUp:
                Input::pointer_up(source, screen);
                break;
            case Pointer::Kind::kCancel:
                Input::pointer_cancel(source);
                break;
        }
    }
}

}  // namespace eng
