// A vertical scroll list: dragging moves the content box up and down behind the viewport (its
// own box unless one is set), always clamped so the content never leaves a gap at either end.
// With inertia on, the content glides on after a drag and slows down. The vertical normalised
// position is 1 with the content's top at the viewport's top and 0 with its bottom at the
// viewport's bottom; content that fits the viewport sits at the top and reads 1.
#pragma once

#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace eng {

template <class T>
class FieldList;

class ScrollRect : public ComponentOf<ScrollRect>,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    // The visible window; its own box when not set.
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }
    bool inertia() const { return inertia_; }
    void set_inertia(bool on) { inertia_ = on; }
    // Fraction of the glide speed left after one second.
    float deceleration_rate() const { return deceleration_rate_; }
    void set_deceleration_rate(float r) { deceleration_rate_ = r; }

    float vertical_normalized_position() const;
    // Clamped to 0..1 (NaN reads as 0); stops any glide.
    void set_vertical_normalized_position(float position);
    // Reference units per second, upwards positive.
    float velocity() const { return velocity_; }
    void stop_movement() { velocity_ = 0.0f; }
    bool dragging() const { return dragging_; }

    void on_begin_drag(const PointerEventData& e) override;
    void on_drag(const PointerEventData& e) override;
    void on_end_drag(const PointerEventData& e) override;
    void late_update() override;
    void on_disable() override;

    static void describe(FieldList<ScrollRect>& f);

private:
    static constexpr float STOP_SPEED = 1.0f;  // reference units per second

    struct Bounds {
        UiRect view;
        UiRect content;
        float hidden() const { return content.height - view.height; }
    };
    // Both boxes in reference units, with the content's layout brought up to date first.
    bool bounds(Bounds& out) const;
    // Moves the content by dy, then pulls it back inside; the distance it was pulled back.
    float move_content(float dy);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool inertia_ = true;
    float deceleration_rate_ = 0.135f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    float drag_start_pointer_y_ = 0.0f;
    float drag_start_content_y_ = 0.0f;
    float last_content_y_ = 0.0f;
};

}  // namespace eng
