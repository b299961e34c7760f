/*
 * Each frame the working system first plays the queued scripted clicks by path, then turns the
 * first touch into a press, moves and a release. A press fixes its targets by climbing from the
 * hit object to the nearest handlers; later frames keep those references but look up the hit and
 * the hover afresh. Enabled systems share one list, and only the first active entry routes
 * anything. Scripted clicks call the button or toggle directly, without a raycast.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/resources/field_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace eng {
namespace {

// Built on first use, so it is ready however early a system is enabled. Entries stand in enabling
// order, which current() relies on.
std::vector<Ref<EventSystem>>& enabled_systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// The live components of obj that implement H, gathered first: a handler may add components.
template <class H>
std::vector<H*> handlers_on(const GameObject* obj) {
    std::vector<H*> out;
    if (!obj || !obj->active_in_hierarchy()) return out;
    for (const auto& c : obj->components()) {
        if (!c->is_active_and_enabled()) continue;
        // A cast across the hierarchy: the handler interfaces do not derive from the component
        // type.
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    }
    return out;
}

// The nearest object from hit upwards with a live H.
template <class H>
GameObject* handler_object(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (!handlers_on<H>(o).empty()) return o;
    }
    return nullptr;
}

// A null target gives an empty handler list, so callers pass press_ or drag_ without checking
// them.
template <class H, class F>
void send_to(const Ref<GameObject>& target, F&& call) {
    for (H* h : handlers_on<H>(target.get())) call(*h);
}

bool takes_hit(const GameObject& o, glm::vec2 p) {
    const auto* rt = o.get_component<RectTransform>();
    if (!rt) return false;
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycast_target() && c->is_active_and_enabled()) {
            // The first live raycast graphic settles it: the box tested belongs to the object, so
            // a second graphic would give the same answer.
            return rt->contains_reference_point(p);
        }
    }
    return false;
}

bool clipped_away(const GameObject& o, glm::vec2 p) {
    const auto* mask = o.get_component<RectMask2D>();
    if (!mask || !mask->is_active_and_enabled()) return false;
    const auto* rt = o.get_component<RectTransform>();
    return rt && !rt->contains_reference_point(p);
}

// Children after their parent and later siblings after earlier ones draw on top, so the walk
// goes backwards and the first hit is the topmost.
GameObject* topmost_in(GameObject& o, glm::vec2 p) {
    // A mask that p misses rules out the whole subtree, even children whose own boxes reach
    // outside the mask.
    if (!o.active_in_hierarchy() || clipped_away(o, p)) return nullptr;
    const Transform* t = o.transform();
    for (int i = t->child_count() - 1; i >= 0; --i) {
        if (GameObject* hit = topmost_in(*t->child(i)->game_object(), p)) return hit;
    }
    return takes_hit(o, p) ? &o : nullptr;
}

// Why a click on the object at that path cannot be played; empty when it was.
std::string click_object(std::string_view path) {
    GameObject* obj = SceneManager::find(path);
    if (!obj) return "no such object in the loaded scenes";
    if (!obj->active_in_hierarchy()) return "the object is not active";
    // A button goes before a toggle: when the button refuses the click, a toggle on the same
    // object is not tried.
    if (auto* button = obj->get_component<Button>()) {
        return button->click() ? "" : "the button is not interactable";
    }
    if (auto* toggle = obj->get_component<Toggle>()) {
        return toggle->click() ? "" : "the toggle is not interactable";
    }
    return "the object has no button or toggle";
}

std::string object_path(const GameObject& o) {
    std::string path = o.name();
    // Puts each ancestor in front: btn_start, then Lobby/btn_start, then Canvas/Lobby/btn_start.
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = enabled_systems();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    for (const auto& r : list) {
        if (r->is_active_and_enabled()) return r.get();
    }
    return nullptr;
}

void EventSystem::on_enable() {
    enabled_systems().emplace_back(this);
}

void EventSystem::on_disable() {
    // Ends a running press first, so its target hears pointer up instead of waiting for a release
    // that would not come.
    cancel();
    std::erase_if(enabled_systems(), [this](const Ref<EventSystem>& r) { return !r || r == this; });
}

void EventSystem::update() {
    process();
}

void EventSystem::process() {
    // Other enabled systems stop here, so one touch is not routed twice.
    if (current() != this) return;
    // Scripted clicks run before the pointer, so the raycast below already sees what they changed.
    for (const Input::Click& click : Input::take_clicks_for_frame()) {
        std::string why;
        if (!click_path(click.widget_path, &why) && click.missed) click.missed(why);
    }
    process_pointer();
}

GameObject* EventSystem::raycast(glm::vec2 reference_point) {
    const auto canvases = Canvas::root_canvases_in_draw_order();
    // The list ends with the canvas drawn last, which lies in front, so it is walked backwards and
    // the first hit wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (GameObject* hit = topmost_in(*(*it)->game_object(), reference_point)) return hit;
    }
    return nullptr;
}

bool EventSystem::click_path(std::string_view path, std::string* why) {
    std::string failure = click_object(path);
    if (failure.empty()) return true;
    failure = "Click on " + excerpt(path) + ": " + failure;
    Log::error("{0}", failure);
    // Moved only after the log line has read it; on success *why is left untouched.
    if (why) *why = std::move(failure);
    return false;
}

std::optional<std::string> EventSystem::touch_miss_at(glm::vec2 screen_point) {
    if (!current()) return "no user interface was running to take the touch";
    GameObject* hit = raycast(Canvas::screen_to_canvas(screen_point));
    if (!hit) return "the touch lands on nothing";
    // The same three handlers that press() looks for. One that only hears hover or pointer up does
    // not count, as it never becomes a target of the press.
    if (handler_object<PointerDownHandler>(hit) || handler_object<PointerClickHandler>(hit) ||
        handler_object<DragHandler>(hit)) {
        return std::nullopt;
    }
    return "the touch lands on " + excerpt(object_path(*hit)) + ", which takes no touches";
}

void EventSystem::process_pointer() {
    // A finger that vanishes without an ended phase counts as cancelled: pointer up, but no click.
    if (Input::touch_count() == 0) {
        cancel();
        return;
    }
    const Touch t = Input::get_touch(0);
    // If finger 3 is tracked and finger 5 now comes first, the press of 3 is cancelled, and 5 is
    // followed only if it begins in this frame.
    if (tracking_ && t.finger_id != finger_id_) cancel();
    if (!tracking_) {
        // A finger already down when routing started belongs to nobody.
        if (t.phase == TouchPhase::kBegan) press(t);
        return;
    }
    switch (t.phase) {
        case TouchPhase::kBegan:
        case TouchPhase::kMoved:
        case TouchPhase::kStationary:
            move(t);
            break;
        case TouchPhase::kEnded:
            // Moves first, so the release is judged at the final position: this last step may
            // still start a drag, which rules out the click.
            move(t);
            release(t, true);
            break;
        case TouchPhase::kCanceled:
            release(t, false);
            break;
    }
}

void EventSystem::point_at(const Touch& t) {
    const glm::vec2 p = Canvas::screen_to_canvas(t.position);
    // Must come before position is overwritten, as it needs the previous one.
    data_.delta = p - data_.position;
    data_.position = p;
    data_.screen_position = t.position;
    current_target_ = Ref<GameObject>(raycast(p));
    data_.hit = current_target_.get();
    // Last, since the hover handlers are handed data_ and should see the new position and hit.
    set_hover(data_.hit);
}

void EventSystem::press(const Touch& t) {
    tracking_ = true;
    dragging_ = false;
    finger_id_ = t.finger_id;
    data_ = PointerEventData{};
    // Gives point_at a previous position equal to the new one, so the first delta is zero rather
    // than the distance from the origin.
    data_.position = Canvas::screen_to_canvas(t.position);
    // Enter handlers hear the touch before pointer down does, with the press and drag targets in
    // data_ still null.
    point_at(t);
    data_.press_position = data_.position;
    press_screen_ = t.position;
    GameObject* down = handler_object<PointerDownHandler>(data_.hit);
    // A pointer-down handler anywhere above the hit wins, even over a nearer click handler; the
    // click handler is the fallback.
    press_ = Ref<GameObject>(down ? down : handler_object<PointerClickHandler>(data_.hit));
    drag_ = Ref<GameObject>(handler_object<DragHandler>(data_.hit));
    data_.press_target = press_.get();
    data_.drag_target = drag_.get();
    send_to<PointerDownHandler>(press_,
                                [this](PointerDownHandler& h) { h.on_pointer_down(data_); });
}

void EventSystem::move(const Touch& t) {
    point_at(t);
    // Copied from the references for each move, because a plain pointer kept in data_ would dangle
    // once its object is destroyed.
    data_.press_target = press_.get();
    data_.drag_target = drag_.get();
    begin_drag_if_far();
    // A resting finger sends no drag event. In the frame a drag begins, begin drag comes first and
    // on_drag follows.
    if (dragging_ && data_.delta != glm::vec2(0.0f)) {
        send_to<DragHandler>(drag_, [this](DragHandler& h) { h.on_drag(data_); });
    }
}

void EventSystem::begin_drag_if_far() {
    if (dragging_ || !drag_) return;
    const glm::vec2 travelled = data_.screen_position - press_screen_;
    const auto limit = static_cast<float>(drag_threshold());
    // Compares squares in screen pixels. With a limit of 10, a travel of (6, 8) gives 100, which
    // is not below 100, so the drag begins; (6, 7) gives 85 and does not. A limit of 0 starts the
    // drag on the first move, even without travel.
    if (travelled.x * travelled.x + travelled.y * travelled.y < limit * limit) return;
    dragging_ = true;
    data_.dragging = true;
    // A press on something else than what drags (a button in a scroll list) ends here.
    if (press_ && press_ != drag_) {
        send_to<PointerUpHandler>(press_, [this](PointerUpHandler& h) { h.on_pointer_up(data_); });
        // Cleared so that release() sends no second pointer up to it.
        press_.reset();
        data_.press_target = nullptr;
    }
    send_to<BeginDragHandler>(drag_, [this](BeginDragHandler& h) { h.on_begin_drag(data_); });
}

void EventSystem::release(const Touch&, bool allow_click) {
    send_to<PointerUpHandler>(press_, [this](PointerUpHandler& h) { h.on_pointer_up(data_); });
    // Looked up after pointer up was sent, so a handler that deactivates the object there also
    // takes away the click. Any hit that climbs to the same click handler will do: going down on a
    // button's label and up on its icon still clicks the button.
    const bool same_target =
        press_ && handler_object<PointerClickHandler>(data_.hit) == press_.get();
    if (allow_click && !dragging_ && same_target) {
        send_to<PointerClickHandler>(press_,
                                     [this](PointerClickHandler& h) { h.on_pointer_click(data_); });
    }
    if (dragging_)
        send_to<EndDragHandler>(drag_, [this](EndDragHandler& h) { h.on_end_drag(data_); });
    // A lifted finger hovers over nothing, so the exit is sent here; current_target_ keeps the
    // last hit.
    set_hover(nullptr);
    tracking_ = false;
    dragging_ = false;
    press_.reset();
    drag_.reset();
}

void EventSystem::cancel() {
    if (!tracking_) return;
    // An empty touch is enough, as release() works from data_ and the stored targets.
    release(Touch{}, false);
}

void EventSystem::set_hover(GameObject* hit) {
    GameObject* now = handler_object<PointerEnterHandler>(hit);
    // Compares handler objects, not hits, so moving between two children of one handler sends
    // nothing.
    if (hover_ == now) return;
    const Ref<GameObject> old = hover_;
    hover_ = Ref<GameObject>(now);
    // The exit climbs from the old object on its own, so it may reach an ancestor when the object
    // that heard the enter has no exit handler.
    send_to<PointerExitHandler>(Ref<GameObject>(handler_object<PointerExitHandler>(old.get())),
                                [this](PointerExitHandler& h) { h.on_pointer_exit(data_); });
    send_to<PointerEnterHandler>(hover_,
                                 [this](PointerEnterHandler& h) { h.on_pointer_enter(data_); });
}

void EventSystem::describe(FieldList<EventSystem>& f) {
    f.add("drag_threshold", &EventSystem::drag_threshold_);
}

}  // namespace eng
