// Routes the pointer to the UI. Each frame it reads Input's first touch, finds the topmost
// raycast target under it (canvases by sort order, then later siblings over earlier ones and
// children over parents) and sends pointer down, up and click to the nearest handler above the
// hit, so a tap on a button never reaches the full-screen tap area behind it. A click needs the
// pointer to go up over the object it went down on without a drag having begun; a drag begins
// once the pointer has travelled drag_threshold screen pixels. Hidden or fully transparent
// raycast targets still take hits; inactive objects and disabled graphics do not.
//
// It also plays the scripted clicks of the input track, by scene path, on buttons and toggles.
// One per scene set is enough; when several are enabled the first one works.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/touch.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

template <class T>
class FieldList;

class EventSystem : public ComponentOf<EventSystem> {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;  // screen pixels

    // The working event system, or nullptr.
    static EventSystem* current();

    // A document may hold a negative number; it reads as 0.
    int drag_threshold() const { return drag_threshold_ < 0 ? 0 : drag_threshold_; }
    void set_drag_threshold(int pixels) { drag_threshold_ = pixels < 0 ? 0 : pixels; }

    // The topmost raycast target at a reference point (origin bottom-left, y up), or nullptr.
    static GameObject* raycast(glm::vec2 reference_point);
    // The object hit by the pointer's last event (kept after the pointer went up).
    GameObject* current_target() const { return current_target_.get(); }
    bool pointer_down() const { return tracking_; }
    bool dragging() const { return dragging_; }

    // Clicks the button or toggle at a scene path ("Canvas/Lobby/btn_start") as a tap would;
    // false, with an error line naming the path (and the reason in *why), when it is missing,
    // inactive or not usable.
    static bool click_path(std::string_view path, std::string* why = nullptr);
    // Why a touch going down at a screen point would reach no pointer handler (no event system
    // working, nothing under it, or only a graphic that takes no touches); nothing when one
    // takes it.
    static std::optional<std::string> touch_miss_at(glm::vec2 screen_point);

    void on_enable() override;
    void on_disable() override;
    void update() override;
    // One frame of pointer and scripted-click routing (update calls it).
    void process();

    static void describe(FieldList<EventSystem>& f);

private:
    void process_pointer();
    void press(const Touch& t);
    void move(const Touch& t);
    void release(const Touch& t, bool allow_click);
    void cancel();
    void point_at(const Touch& t);
    void set_hover(GameObject* hit);
    void begin_drag_if_far();

    int drag_threshold_ = DEFAULT_DRAG_THRESHOLD;
    bool tracking_ = false;
    bool dragging_ = false;
    int finger_id_ = 0;
    PointerEventData data_;
    glm::vec2 press_screen_{0.0f};
    Ref<GameObject> current_target_;
    Ref<GameObject> hover_;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
};

}  // namespace eng
