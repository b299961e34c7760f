#include "engine/input/scripted_input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Scripted fingers get ids far from any SDL finger id.
constexpr int64_t SCRIPT_SOURCE_BASE = int64_t{1} << 62;

constexpr const char* ACTION_KEYS[] = {"click", "tap", "drag", "back", "focus", "quit"};

struct ParseResult {
    std::optional<ScriptedInput::Event> event;
    std::string error;
};

ParseResult failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

std::optional<glm::vec2> point(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        return std::nullopt;
    }
    return glm::vec2(v[0].get<float>(), v[1].get<float>());
}

ParseResult parse_action(const Json& line, const std::string& key, int64_t frame, int number) {
    const Json& v = line[key];
    const auto made = [&](ScriptedInput::Action a) {
        return ParseResult{ScriptedInput::Event{frame, std::move(a), number}, {}};
    };
    if (key == "click") {
        if (!v.is_string() || v.get<std::string>().empty()) {
            return failure("\"click\" needs a widget path");
        }
        return made(ScriptedInput::Click{v.get<std::string>()});
    }
    if (key == "tap") {
        const auto p = point(v);
        if (!p) return failure("\"tap\" needs [x,y]");
        return made(ScriptedInput::Tap{*p});
    }
    if (key == "drag") {
        if (!v.is_array() || v.size() != 2) return failure("\"drag\" needs [[x0,y0],[x1,y1]]");
        const auto from = point(v[0]);
        const auto to = point(v[1]);
        if (!from || !to) return failure("\"drag\" needs [[x0,y0],[x1,y1]]");
        int frames = 1;
        if (line.contains("frames")) {
            const Json& f = line["frames"];
            if (!f.is_number_integer() || f.get<int64_t>() < 1 || f.get<int64_t>() > 100000) {
                return failure("\"frames\" must be a whole number from 1 to 100000");
            }
            frames = f.get<int>();
        }
        return made(ScriptedInput::Drag{*from, *to, frames});
    }
    if (key == "back" || key == "quit") {
        if (!v.is_boolean() || !v.get<bool>()) return failure("\"" + key + "\" must be true");
        if (key == "back") return made(ScriptedInput::Back{});
        return made(ScriptedInput::Quit{});
    }
    if (!v.is_boolean()) return failure("\"focus\" must be true or false");
    return made(ScriptedInput::Focus{v.get<bool>()});
}

ParseResult parse_line(std::string_view text, int number) {
    const Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) return failure("not valid JSON");
    if (!line.is_object()) return failure("not a JSON object");
    if (!line.contains("frame") || !line["frame"].is_number_integer() ||
        line["frame"].get<int64_t>() < 0) {
        return failure("\"frame\" must be a whole number of at least 0");
    }
    std::vector<std::string> actions;
    for (const char* key : ACTION_KEYS) {
        if (line.contains(key)) actions.emplace_back(key);
    }
    if (actions.size() != 1) {
        return failure("needs exactly one of click, tap, drag, back, focus, quit");
    }
    return parse_action(line, actions[0], line["frame"].get<int64_t>(), number);
}

bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The track's top-down reference point as y-up screen pixels.
glm::vec2 track_to_screen(glm::vec2 track) {
    return Input::reference_to_screen({track.x, Letterbox::REFERENCE_HEIGHT - track.y});
}

}  // namespace

ScriptedInput ScriptedInput::parse(std::string_view text, std::string_view source_name) {
    ScriptedInput track;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (blank(line)) continue;
        ParseResult r = parse_line(line, number);
        if (!r.event) {
            Log::error("Input track {0}:{1}: {2}; line skipped", source_name, number, r.error);
            ++track.error_count_;
            continue;
        }
        track.events_.push_back(std::move(*r.event));
    }
    std::stable_sort(track.events_.begin(), track.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    for (const Event& e : track.events_) track.schedule(e);
    std::stable_sort(track.steps_.begin(), track.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return track;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Input track {0} cannot be read", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

void ScriptedInput::schedule(const Event& e) {
    const int64_t source = SCRIPT_SOURCE_BASE + static_cast<int64_t>(steps_.size());
    if (const auto* tap = std::get_if<Tap>(&e.action)) {
        steps_.push_back({e.frame, Step::Kind::kDown, source, tap->position});
        steps_.push_back({e.frame + 1, Step::Kind::kUp, source, tap->position});
    } else if (const auto* drag = std::get_if<Drag>(&e.action)) {
        steps_.push_back({e.frame, Step::Kind::kDown, source, drag->from});
        for (int k = 1; k <= drag->frames; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(drag->frames);
            steps_.push_back(
                {e.frame + k, Step::Kind::kMove, source, drag->from + (drag->to - drag->from) * t});
        }
        steps_.push_back({e.frame + drag->frames + 1, Step::Kind::kUp, source, drag->to});
    }
}

void ScriptedInput::poll(int64_t frame) {
    for (; next_step_ < steps_.size() && steps_[next_step_].frame <= frame; ++next_step_) {
        const Step& s = steps_[next_step_];
        const glm::vec2 screen = track_to_screen(s.position);
        switch (s.kind) {
            case Step::Kind::kDown:
                Input::pointer_down(s.source_id, screen);
                break;
            case Step::Kind::kMove:
                Input::pointer_move(s.source_id, screen);
                break;
            case Step::Kind::kUp:
                Input::pointer_up(s.source_id, screen);
                break;
        }
    }
    for (; next_event_ < events_.size() && events_[next_event_].frame <= frame; ++next_event_) {
        const Action& a = events_[next_event_].action;
        if (const auto* click = std::get_if<Click>(&a)) {
            Input::push_click(click->widget_path);
        } else if (std::holds_alternative<Back>(a)) {
            Input::press_back();
        } else if (const auto* focus = std::get_if<Focus>(&a)) {
            Application::notify_focus(focus->has_focus);
        } else if (std::holds_alternative<Quit>(a)) {
            Application::quit();
        }
    }
}

}  // namespace eng
