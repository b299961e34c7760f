/*
 * Turns input reports, focus changes and frame times into JSON lines, each stamped with the frame
 * it belongs to. open() hooks two listeners that build a line and hand it to write(), and close()
 * unhooks them. Both stamp frame_, which input_taken() moves on, so input arriving after it goes
 * to the next frame. The first failed write sets failed_, which stops further lines and a second
 * write fault.
 */
#include "engine/input/track_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/run_faults.h"

namespace eng {
namespace {

// Callers zero errno before the stream call, as a successful call may leave an old value there; 0
// gives an empty string.
std::string errno_text() {
    return errno ? std::string(": ") + std::strerror(errno) : std::string();
}

nlohmann::ordered_json reference_point(glm::vec2 screen) {
    const glm::vec2 p = ScriptedInput::screen_to_track(screen);
    return nlohmann::ordered_json::array({p.x, p.y});
}

}  // namespace

TrackRecorder::~TrackRecorder() {
    close();
}

bool TrackRecorder::open(const std::filesystem::path& file) {
    file_ = file;
    errno = 0;
    out_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_.is_open()) {
        RunFaults::add("Input record " + excerpt(file.string()) + " cannot be created" +
                       errno_text() + "; the session is not recorded");
        return false;
    }
    // Both listeners capture this, so close() has to drop them before the recorder goes away.
    Input::set_listener([this](const Input::Report& r) { on_input(r); });
    focus_listener_ = Application::add_focus_listener([this](bool focused) {
        auto j = line_at(frame_);
        j["focus"] = focused;
        write(std::move(j));
    });
    return true;
}

void TrackRecorder::input_taken(double seconds) {
    // Only a change is written: frame times 0.02, 0.02, 0.03 give one line, on the third frame. It
    // is built before the increment because the time belongs to the frame now starting.
    if (seconds != seconds_) {
        seconds_ = seconds;
        auto j = line_at(frame_);
        j["seconds"] = seconds;
        write(std::move(j));
    }
    ++frame_;
}

void TrackRecorder::quit(int64_t frame) {
    auto j = line_at(frame);
    j["quit"] = true;
    write(std::move(j));
}

void TrackRecorder::close() {
    if (!out_.is_open()) return;
    Input::set_listener({});
    Application::remove_listener(focus_listener_);
    errno = 0;
    out_.close();
    if (out_.fail() && !failed_) {
        failed_ = true;
        RunFaults::add("Input record " + excerpt(file_.string()) + " could not be written" +
                       errno_text());
    }
}

void TrackRecorder::on_input(const Input::Report& r) {
    using Kind = Input::Report::Kind;
    auto j = line_at(frame_);
    switch (r.kind) {
        case Kind::kBack:
            j["back"] = true;
            break;
        case Kind::kClick:
            j["click"] = r.widget_path;
            break;
        case Kind::kDown:
            j["down"] = reference_point(r.screen_position);
            j["finger"] = finger_for(r.source_id);
            break;
        case Kind::kMove:
            j["move"] = reference_point(r.screen_position);
            j["finger"] = finger_for(r.source_id);
            break;
        case Kind::kUp:
        case Kind::kCancel:
            if (r.kind == Kind::kUp) {
                j["up"] = reference_point(r.screen_position);
            } else {
                j["cancel"] = true;
            }
            // Looked up before the erase, so the last line still carries the finger's number,
            // which is then free for another touch.
            j["finger"] = finger_for(r.source_id);
            fingers_.erase(r.source_id);
            break;
    }
    write(std::move(j));
}

// Track fingers are small numbers: the lowest one free.
int TrackRecorder::finger_for(int64_t source_id) {
    // A source keeps its number while it is in the map; with 0 and 2 taken, a new one gets 1.
    if (const auto it = fingers_.find(source_id); it != fingers_.end()) return it->second;
    int finger = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [finger](const auto& entry) { return entry.second == finger; })) {
        ++finger;
    }
    fingers_[source_id] = finger;
    return finger;
}

nlohmann::ordered_json TrackRecorder::line_at(int64_t frame) const {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    return j;
}

void TrackRecorder::write(nlohmann::ordered_json line) {
    if (!out_.is_open() || failed_) return;
    errno = 0;
    // Invalid UTF-8, say in a widget path, becomes replacement characters, where the default
    // handler would throw. Indent -1 keeps the object on one line, as the track format needs.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (out_) return;
    failed_ = true;
    RunFaults::add("Input record " + excerpt(file_.string()) + " could not be written" +
                   errno_text() + "; later input is not recorded");
}

}  // namespace eng
