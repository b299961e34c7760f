// Hook for whoever records what the game did (the --events log): told of each step of the ads,
// as the kind ("splash", "interstitial", "reward") and what happened ("attempt", "shown", ...).
#pragma once

#include <functional>
#include <string>

class AdEvents {
public:
    using Callback = std::function<void(const std::string& kind, const std::string& what)>;

    // Replaces the listener; an empty function removes it.
    static void on_event(Callback callback) { callback_() = std::move(callback); }
    static void notify(const std::string& kind, const std::string& what) {
        if (callback_()) callback_()(kind, what);
    }

private:
    static Callback& callback_() {
        static Callback callback;
        return callback;
    }
};
