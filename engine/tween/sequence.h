// A timeline of tweens, intervals and callbacks that plays, loops and dies as one.
// Items are placed at a time on the timeline: append puts one at the current end, join
// alongside the last placed tween, insert at a given time. A nested tween is driven by the
// sequence only; its own time source is ignored.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/tween_base.h"

namespace eng {

class Sequence final : public TweenBase {
public:
    Sequence();

    Sequence& append(std::shared_ptr<TweenBase> tween);
    Sequence& join(std::shared_ptr<TweenBase> tween);
    Sequence& insert(float at, std::shared_ptr<TweenBase> tween);
    Sequence& append_interval(float seconds);
    Sequence& append_callback(Callback callback);
    Sequence& insert_callback(float at, Callback callback);

    float duration() const override { return duration_; }
    bool alive() const override;
    bool involves(const void* target, const std::string_view* id) const override;

protected:
    void render(float k) override;
    void on_loop(bool going_forward) override;

private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenBase> tween;  // empty for a callback
        Callback callback;
    };

    bool can_edit(const char* what) const;
    void place(float at, std::shared_ptr<TweenBase> tween);
    void play_forward(float x);
    void play_backward(float x);

    std::vector<Item> items_;  // sorted by time, placing order among equals
    float duration_ = 0.0f;
    float last_at_ = 0.0f;
    // Timeline time last drawn; below zero before the first draw of a forward pass, so that
    // callbacks at time 0 fire.
    float drawn_ = -1.0f;
};

}  // namespace eng
