/*
 * Scrolls by changing the content's anchored y, and the drag, the glide and the normalised setter
 * all do so through move_content, which holds the clamping. Drag events place the content relative
 * to where the drag began. While the drag lasts, late_update measures the content's speed; after
 * release the same method spends that speed as a glide.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/field_list.h"
#include "engine/time/time.h"
#include "engine/ui/layout_group.h"

namespace eng {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return get_component<RectTransform>();
}

bool ScrollRect::bounds(Bounds& out) const {
    RectTransform* content = content_.get();
    RectTransform* view = viewport();
    if (!content || !view) return false;
    LayoutGroup::layout_object_of(*content);
    out.view = view->reference_rect();
    out.content = content->reference_rect();
    return true;
}

float ScrollRect::move_content(float dy) {
    RectTransform* content = content_.get();
    Bounds b;
    if (!bounds(b)) return 0.0f;
    const float bottom = b.content.y + dy;
    float clamped = bottom;
    if (b.hidden() <= 0.0f) {
        // Content that fits ignores dy and is pinned to the top: 300 high in a view spanning
        // 0..500, its bottom goes to 200.
        clamped = b.view.y + b.view.height - b.content.height;  // top edges together
    } else {
        // With a view spanning 0..500 and content 800 high, 300 is hidden and the bottom may lie
        // from -300 (tops together) to 0 (bottoms together).
        clamped = std::clamp(bottom, b.view.y - b.hidden(), b.view.y);
    }
    glm::vec2 p = content->anchored_position();
    p.y += clamped - b.content.y;
    content->set_anchored_position(p);
    return clamped - bottom;
}

float ScrollRect::vertical_normalized_position() const {
    Bounds b;
    if (!bounds(b) || b.hidden() <= 0.0f) return 1.0f;
    return std::clamp((b.view.y - b.content.y) / b.hidden(), 0.0f, 1.0f);
}

void ScrollRect::set_vertical_normalized_position(float position) {
    // NaN fails the comparison and becomes 0; std::clamp alone would let it through.
    const float n = position >= 0.0f ? std::min(position, 1.0f) : 0.0f;
    velocity_ = 0.0f;
    Bounds b;
    if (!bounds(b)) return;
    // With 300 hidden and the view's bottom at 0, a position of 0.25 puts the content's bottom at
    // -75.
    const float target = b.hidden() > 0.0f ? b.view.y - n * b.hidden() : b.content.y;
    move_content(target - b.content.y);
}

void ScrollRect::on_begin_drag(const PointerEventData& e) {
    RectTransform* content = content_.get();
    if (!content || !is_active_and_enabled()) return;
    dragging_ = true;
    velocity_ = 0.0f;
    drag_start_pointer_y_ = e.position.y;
    drag_start_content_y_ = content->anchored_position().y;
    last_content_y_ = drag_start_content_y_;
}

void ScrollRect::on_drag(const PointerEventData& e) {
    RectTransform* content = content_.get();
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not from the last event, so a finger that overshoots an
    // end by 50 must come back 50 before the content moves again.
    const float wanted = drag_start_content_y_ + (e.position.y - drag_start_pointer_y_);
    move_content(wanted - content->anchored_position().y);
}

void ScrollRect::on_end_drag(const PointerEventData&) {
    // The velocity is kept, as it starts the glide.
    dragging_ = false;
}

void ScrollRect::on_disable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollRect::late_update() {
    RectTransform* content = content_.get();
    const float dt = Time::unscaled_delta_time();
    if (!content || dt <= 0.0f) return;
    if (dragging_) {
        // The glide speed follows the finger, smoothed over about a tenth of a second.
        const float y = content->anchored_position().y;
        const float speed = (y - last_content_y_) / dt;
        // A 0.02 s frame closes 20% of the gap to the new speed; the cap stops frames longer than
        // 0.1 s from overshooting it.
        velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
        last_content_y_ = y;
        return;
    }
    if (!inertia_) velocity_ = 0.0f;
    if (velocity_ == 0.0f) {
        move_content(0.0f);  // stays clamped when the content or viewport changed size
        return;
    }
    // The power makes the slowdown independent of frame rate: two half-second frames leave the
    // same fraction as one full second.
    velocity_ *= std::pow(deceleration_rate_, dt);
    if (std::fabs(velocity_) < STOP_SPEED) velocity_ = 0.0f;
    if (move_content(velocity_ * dt) != 0.0f) velocity_ = 0.0f;  // hit an end
}

void ScrollRect::describe(FieldList<ScrollRect>& f) {
    f.add("content", &ScrollRect::content_)
        .add("viewport", &ScrollRect::viewport_)
        .add("inertia", &ScrollRect::inertia_)
        .add("deceleration_rate", &ScrollRect::deceleration_rate_);
}

}  // namespace eng
