/*
 * Collects raw pointer events, back presses and clicks as they are reported, and turns them into
 * one consistent picture per frame. begin_frame() first ages the tracked touches, then applies the
 * queued events to them, then publishes a copy for readers, who see no change until the next
 * frame. Events that would hide a phase from readers stay queued for a later frame. Everything
 * lives in one static state, and the listener hears each report at once, ahead of the frame that
 * uses it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/letterbox.h"

namespace eng {
namespace {

enum class RawKind { kDown, kMove, kUp, kCancel };

struct RawEvent {
    RawKind kind;
    int64_t source_id;
    glm::vec2 position;
};

struct TrackedTouch {
    int64_t source_id;
    Touch touch;
    // Position when the frame began; the published delta is measured from here.
    glm::vec2 frame_start{0.0f};
    // Lifted in the frame it went down: reported as ended on the next frame.
    bool end_pending = false;
    TouchPhase pending_phase = TouchPhase::kEnded;
};

// The queued members fill between frames and move to their counterparts in begin_frame(). tracked
// is the working list, touches the published copy.
struct InputState {
    std::vector<RawEvent> queue;
    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;
    std::set<int64_t> ignored;  // fingers that went down while multi touch was off
    bool back_queued = false;
    bool back_pressed = false;
    std::vector<Input::Click> clicks_queued;
    std::vector<Input::Click> clicks;
    std::function<void(const Input::Report&)> listener;
};

InputState& input_state() {
    static InputState s;
    return s;
}

bool is_finished(TouchPhase p) {
    return p == TouchPhase::kEnded || p == TouchPhase::kCanceled;
}

// Also finds a touch that has ended but not yet left the list. The pointer is good only until
// tracked changes.
TrackedTouch* find_live(int64_t source_id) {
    for (auto& t : input_state().tracked) {
        if (t.source_id == source_id) return &t;
    }
    return nullptr;
}

// Ids are reused: with 0 and 2 held, the next finger gets 1.
int lowest_free_finger_id() {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(input_state().tracked.begin(), input_state().tracked.end(),
                        [id](const TrackedTouch& t) { return t.touch.finger_id == id; });
        if (!used) return id;
    }
}

// Moves last frame's touches on to this frame: finished ones leave, pending ends land.
void advance_tracked() {
    auto& tracked = input_state().tracked;
    // Finished touches leave before pending ends are set, so each end stays visible for one whole
    // frame.
    std::erase_if(tracked, [](const TrackedTouch& t) { return is_finished(t.touch.phase); });
    for (auto& t : tracked) {
        t.frame_start = t.touch.position;
        t.touch.phase = t.end_pending ? t.pending_phase : TouchPhase::kStationary;
        t.end_pending = false;
    }
}

void start_touch(const RawEvent& e) {
    // Any touch still in the list blocks a second finger, even one that ended this frame. The
    // blocked finger stays ignored until it lifts, also when the first is long gone.
    const bool single = !Application::multi_touch_enabled();
    if (single && !input_state().tracked.empty()) {
        input_state().ignored.insert(e.source_id);
        return;
    }
    TrackedTouch t{e.source_id, {}, e.position};
    t.touch.finger_id = lowest_free_finger_id();
    t.touch.position = e.position;
    t.touch.phase = TouchPhase::kBegan;
    input_state().tracked.push_back(t);
}

void finish_touch(TrackedTouch& t, const RawEvent& e, TouchPhase phase) {
    // A cancel carries no real position, so the last known one stays.
    if (e.kind != RawKind::kCancel) t.touch.position = e.position;
    // Ending now would overwrite kBegan before anyone has seen it, so the end waits for
    // advance_tracked().
    if (t.touch.phase == TouchPhase::kBegan) {
        t.end_pending = true;
        t.pending_phase = phase;
    } else {
        t.touch.phase = phase;
    }
}

// Applies one raw event; false when it belongs to a later frame.
bool apply(const RawEvent& e) {
    if (input_state().ignored.count(e.source_id) > 0) {
        if (e.kind == RawKind::kUp || e.kind == RawKind::kCancel)
            input_state().ignored.erase(e.source_id);
        return true;
    }
    TrackedTouch* t = find_live(e.source_id);
    // The finger's current touch has its final phase set or waiting, so whatever follows belongs
    // to a later touch or frame.
    if (t && (is_finished(t->touch.phase) || t->end_pending)) return false;
    switch (e.kind) {
        case RawKind::kDown:
            // A second down without an up between acts as a move.
            if (t) {
                t->touch.position = e.position;
            } else {
                start_touch(e);
            }
            break;
        case RawKind::kMove:
            if (t) t->touch.position = e.position;
            break;
        case RawKind::kUp:
            if (t) finish_touch(*t, e, TouchPhase::kEnded);
            break;
        case RawKind::kCancel:
            if (t) finish_touch(*t, e, TouchPhase::kCanceled);
            break;
    }
    return true;
}

void apply_queue() {
    std::vector<RawEvent> later;
    // Down, up, down of one finger in a single frame: the first frame reports kBegan, the next
    // kEnded, and the second down waits until the third, when the old touch has left the list.
    // Other fingers are not held up.
    std::set<int64_t> deferred;
    for (const RawEvent& e : input_state().queue) {
        // Once one event of a finger waits for the next frame, so do all that follow it.
        if (deferred.count(e.source_id) > 0 || !apply(e)) {
            deferred.insert(e.source_id);
            later.push_back(e);
        }
    }
    input_state().queue = std::move(later);
}

void publish_touches() {
    auto& out = input_state().touches;
    out.clear();
    for (auto& t : input_state().tracked) {
        // A new touch reports no delta even if it already moved this frame; its position is the
        // latest one.
        if (t.touch.phase == TouchPhase::kBegan) {
            t.touch.delta_position = glm::vec2(0.0f);
        } else {
            t.touch.delta_position = t.touch.position - t.frame_start;
            // Only a stationary touch becomes kMoved. An ending touch keeps its phase but still
            // carries its last delta.
            if (t.touch.phase == TouchPhase::kStationary &&
                t.touch.delta_position != glm::vec2(0.0f)) {
                t.touch.phase = TouchPhase::kMoved;
            }
        }
        out.push_back(t.touch);
    }
}

void tell(Input::Report::Kind kind, int64_t source_id = 0, glm::vec2 position = glm::vec2(0.0f),
          std::string_view path = {}) {
    if (input_state().listener)
        input_state().listener({kind, source_id, position, std::string(path)});
}

}  // namespace

void Input::pointer_down(int64_t source_id, glm::vec2 screen_position) {
    input_state().queue.push_back({RawKind::kDown, source_id, screen_position});
    tell(Report::Kind::kDown, source_id, screen_position);
}

void Input::pointer_move(int64_t source_id, glm::vec2 screen_position) {
    input_state().queue.push_back({RawKind::kMove, source_id, screen_position});
    tell(Report::Kind::kMove, source_id, screen_position);
}

void Input::pointer_up(int64_t source_id, glm::vec2 screen_position) {
    input_state().queue.push_back({RawKind::kUp, source_id, screen_position});
    tell(Report::Kind::kUp, source_id, screen_position);
}

void Input::pointer_cancel(int64_t source_id) {
    input_state().queue.push_back({RawKind::kCancel, source_id, glm::vec2(0.0f)});
    tell(Report::Kind::kCancel, source_id);
}

void Input::press_back() {
    input_state().back_queued = true;
    tell(Report::Kind::kBack);
}

void Input::push_click(std::string widget_path, ClickMissed missed) {
    // The listener is told first because the path is moved away on the next line.
    tell(Report::Kind::kClick, 0, glm::vec2(0.0f), widget_path);
    input_state().clicks_queued.push_back({std::move(widget_path), std::move(missed)});
}

void Input::set_listener(std::function<void(const Report&)> listener) {
    input_state().listener = std::move(listener);
}

void Input::begin_frame() {
    InputState& s = input_state();
    advance_tracked();
    apply_queue();
    publish_touches();
    // Several presses between two frames count as one, and the flag lasts one frame.
    s.back_pressed = std::exchange(s.back_queued, false);
    // The queued clicks become this frame's, and the previous frame's leftovers are told they
    // missed. A click pushed during frame 5 can be taken in frame 6 and is reported as missed at
    // the start of frame 7. One pushed from within a callback lands in the emptied queue.
    for (const Click& untaken : std::exchange(s.clicks, std::exchange(s.clicks_queued, {}))) {
        if (untaken.missed) untaken.missed("no user interface was running to take it");
    }
}

int Input::touch_count() {
    return static_cast<int>(input_state().touches.size());
}

Touch Input::get_touch(int index) {
    if (index < 0 || index >= touch_count()) return {};
    return input_state().touches[static_cast<size_t>(index)];
}

// The reference shows the new touches after the next begin_frame(); copy it to keep a frame's
// state.
const std::vector<Touch>& Input::touches() {
    return input_state().touches;
}

bool Input::back_pressed() {
    return input_state().back_pressed;
}

std::vector<Input::Click> Input::take_clicks_for_frame() {
    return std::exchange(input_state().clicks, {});
}

glm::vec2 Input::screen_to_reference(glm::vec2 screen) {
    return Letterbox::for_current_screen().screen_to_reference(screen);
}

glm::vec2 Input::reference_to_screen(glm::vec2 reference) {
    return Letterbox::for_current_screen().reference_to_screen(reference);
}

void Input::reset_for_tests() {
    // Also drops the listener, and waiting clicks vanish without their missed callback.
    input_state() = InputState{};
}

}  // namespace eng
