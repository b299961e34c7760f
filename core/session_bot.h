// A built-in player for demos, balancing, tests and benchmarks (--bot perfect|ok|casual|idle). It
// plays only through the input a person has — taps on the tap area, drags in the air, clicks on
// buttons by path — and reads the game's state to decide when: it presses start in the lobby,
// taps the gear gauge in the perfect zone (ok: as soon as the gauge runs; idle: never), steers
// the boat level in the air (perfect only), collects every payout and plays run after run.
// Casual taps and steers as a person does, from what the screen draws only (CasualPlayer).
// Between runs, perfect, ok and casual spend their gold by one fixed rule (BotShopper): accept the
// first-boost offer, then buy the cheapest affordable upgrade until none is affordable.
// `--set bot_shop=0` keeps the gold unspent, for runs that study something else.
// `--set bot_ads=1` takes the rewarded video at every payout instead of collecting, and collects
// when the video is refused (the notice popup, which it closes). While an ad covers the screen it
// waits, and closes the ad once its close control shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

class CasualPlayer;

class SessionBot {
public:
    enum class ePolicy { kPerfect, kOk, kCasual, kIdle };

    static constexpr const char* START_BUTTON = "Canvas/Lobby/btn_start";
    static constexpr const char* SKIN_BUTTON = "Canvas/Lobby/btn_boat_select";
    static constexpr const char* SKIN_WINDOW = "Canvas/BoatSelect/window";
    static constexpr const char* RESULT_COLLECT_BUTTON = "Canvas/Result/panel/btn_collect";
    static constexpr const char* RESULT_DOUBLE_BUTTON = "Canvas/Result/panel/btn_double";
    static constexpr const char* AD_OVERLAY = "HouseAd";
    static constexpr const char* AD_CLOSE_BUTTON = "HouseAd/btn_close";
    static constexpr const char* NOTICE_OK_BUTTON = "DialogView/notice/panel/btn_ok";
    static constexpr const char* OFFER_CLOSE_BUTTON = "Canvas/force_boost_upgrade/panel/btn_close";
    static constexpr int LOBBY_WAIT_FRAMES = 25;            // a person looks at the lobby first
    static constexpr int LOBBY_UNCOVERED_WAIT_FRAMES = 60;  // after closing a window over it
    static constexpr int RESULT_READ_FRAMES = 40;  // and reads a payout before collecting it
    static constexpr int CLICK_PAUSE_FRAMES = 10;  // after a click, its screen has time to react
    static constexpr int OK_TAP_DELAY_FRAMES = 5;  // frames of gauge before an early tap
    static constexpr float LEVEL_GAIN = 4.0f;      // 1/s: turn rate wanted per degree off level
    static constexpr float MAX_DRAG_STEP = 60.0f;  // screen pixels a finger moves in a frame
    static constexpr int64_t FINGER = 7001;        // the bot's pointer id

    // Nothing for an unknown policy name.
    static std::optional<ePolicy> parse(std::string_view name);

    static constexpr const char* SHOP_SETTING = "bot_shop";  // "0": never shops
    static constexpr const char* ADS_SETTING = "bot_ads";    // "1": takes rewarded videos

    // The seed drives the casual player's errors; the other policies make none.
    explicit SessionBot(ePolicy policy, uint64_t seed = 0);
    SessionBot(const SessionBot&) = delete;
    SessionBot& operator=(const SessionBot&) = delete;
    ~SessionBot();

    // Starts playing: one decision per frame, after the game's own updates; the input it gives
    // reaches the game at the next frame, as a person's would.
    void install();
    void uninstall();
    // One frame's decision.
    void step();

private:
    // True while an ad or its notice has the screen (this frame's decision is made).
    bool step_ads();
    void step_result();
    void step_lobby();
    void step_gauge();
    void step_flight();
    void step_casual_gauge();
    void step_casual_flight();
    void lift_finger();
    void tap();
    bool click_if_shown(const char* path);

    ePolicy policy_;
    std::unique_ptr<CasualPlayer> casual_;
    bool shops_;
    bool takes_ads_;
    bool video_refused_ = false;  // on this payout
    int hook_ = 0;
    int lobby_frames_ = 0;
    int result_frames_ = 0;
    int click_pause_ = 0;
    int gauge_frames_ = 0;
    bool finger_down_ = false;
    glm::vec2 finger_{0.0f};  // screen pixels
};
