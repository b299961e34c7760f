// The local ad SDK's full-screen house ad: a dimmed screen over everything, the ad's poster, a
// countdown, and a close control that appears when the countdown ends. It draws and counts
// only; the SDK decides what the end of the countdown and the close mean.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace ads {

class HouseAdOverlay {
public:
    enum class eStyle { kSplash, kInterstitial, kRewardVideo };

    static constexpr const char* OBJECT_NAME = "HouseAd";
    static constexpr const char* CLOSE_PATH = "HouseAd/btn_close";
    static constexpr int SORT_ORDER = 1000;  // over every canvas of the game

    HouseAdOverlay(eStyle style, float seconds, std::function<void()> on_close_clicked);
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;
    ~HouseAdOverlay();

    // Counts dt seconds down; true on the call that reaches the end, which shows the close.
    bool advance(float dt);
    bool ended() const { return left_ <= 0.0f; }

    static const char* poster_sprite(eStyle style);

private:
    void build();
    void show_count();

    eStyle style_;
    float left_;
    // Shared with the close button, which may outlive this overlay until the frame's end.
    std::shared_ptr<std::function<void()>> on_close_clicked_;
    eng::Ref<eng::GameObject> root_;
    eng::Ref<eng::Text> countdown_;
    eng::Ref<eng::GameObject> close_;
};

}  // namespace ads
