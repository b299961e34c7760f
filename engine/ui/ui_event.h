// A list of callbacks a widget fires (a button's click, a toggle's change). Listeners added or
// removed while it fires take effect from the next time.
#pragma once

#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void add_listener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void remove_all_listeners() { listeners_.clear(); }
    int listener_count() const { return static_cast<int>(listeners_.size()); }

    void invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& fn : copy) {
            if (fn) fn(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
