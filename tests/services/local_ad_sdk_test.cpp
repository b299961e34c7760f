// Our house-ad SDK on the engine's frame loop: loads take their time and fill by the setting,
// a shown ad counts down in game time, a rewarded video pays only at its end, and every event
// arrives from the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "services/sdk/local_ad_sdk.h"

namespace test {
namespace {

using ads::LocalAdSdk;

// One object implements all four listener interfaces, so a single list keeps the order of events
// across ad kinds. Tests compare that list with literal strings, where the prefixes i_ and r_ tell
// interstitial from rewarded video.
class Heard : public ads::InitListener,
              public ads::SplashListener,
              public ads::InterstitialListener,
              public ads::RewardVideoListener {
public:
    std::vector<std::string> events;

    void initSuccess() override { events.push_back("init"); }
    void initFail(const std::string&) override { events.push_back("init_fail"); }
    // The same callback reports a load and a timeout, and the flag decides which string is
    // recorded.
    void onSplashAdLoad(const std::string&, bool t) override {
        events.push_back(t ? "splash_timeout" : "splash_loaded");
    }
    void onSplashAdShow(const std::string&) override { events.push_back("splash_show"); }
    void onSplashAdClose(const std::string&) override { events.push_back("splash_close"); }
    void onInterstitialAdLoad(const std::string&) override { events.push_back("i_loaded"); }
    void onInterstitialAdLoadFail(const std::string&, const ads::AdError& e) override {
        events.push_back("i_load_fail:" + std::to_string(e.code));
    }
    void onInterstitialAdShow(const std::string&) override { events.push_back("i_show"); }
    void onInterstitialAdClick(const std::string&) override { events.push_back("i_click"); }
    void onInterstitialAdClose(const std::string&) override { events.push_back("i_close"); }
    void onInterstitialAdFailedToShow(const std::string&, const ads::AdError& e) override {
        events.push_back("i_show_fail:" + std::to_string(e.code));
    }
    void onInterstitialAdStartPlayingVideo(const std::string&) override {
        events.push_back("i_start");
    }
    void onInterstitialAdEndPlayingVideo(const std::string&) override { events.push_back("i_end"); }
    void onInterstitialAdFailedToPlayVideo(const std::string&, const ads::AdError&) override {
        events.push_back("i_play_fail");
    }
    void onAdLoad(const std::string&) override { events.push_back("r_loaded"); }
    // The error code becomes part of the string, so a test pins the reason too: code 204 is
    // recorded as "r_load_fail:204".
    void onAdLoadFail(const std::string&, const ads::AdError& e) override {
        events.push_back("r_load_fail:" + std::to_string(e.code));
    }
    void onAdVideoStartEvent(const std::string&, const ads::CallbackInfo&) override {
        events.push_back("r_start");
    }
    void onAdVideoEndEvent(const std::string&, const ads::CallbackInfo&) override {
        events.push_back("r_end");
    }
    void onAdVideoFailEvent(const std::string&, const ads::AdError& e) override {
        events.push_back("r_fail:" + std::to_string(e.code));
    }
    void onAdClick(const std::string&, const ads::CallbackInfo&) override {
        events.push_back("r_click");
    }
    void onReward(const std::string&, const ads::CallbackInfo&) override {
        events.push_back("r_reward");
    }
    void onAdVideoClosedEvent(const std::string&, const ads::CallbackInfo&) override {
        events.push_back("r_close");
    }
};

class LocalAdSdkTest : public EngineTest {
protected:
    // May be called again within a test: the new SDK is built before the assignment destroys the
    // old one. The frame lets the init event arrive, and the clear drops it, so a test's list
    // starts empty.
    void start(LocalAdSdk::Config config) {
        sdk_ = std::make_unique<LocalAdSdk>(config);
        sdk_->init("app", "key", &heard_);
        sdk_->setSplashListener(&heard_);
        sdk_->setInterstitialListener(&heard_);
        sdk_->setRewardVideoListener(&heard_);
        frame();
        heard_.events.clear();
    }
    // The SDK goes first, while the engine fixture is still up; left to the member's destructor,
    // it would outlive the base TearDown.
    void TearDown() override {
        sdk_.reset();
        EngineTest::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Hands over the events since the last take and leaves the list empty, so consecutive checks
    // don't see the same event twice.
    std::vector<std::string> take() { return std::exchange(heard_.events, {}); }

    Heard heard_;
    std::unique_ptr<LocalAdSdk> sdk_;
};

using Events = std::vector<std::string>;

TEST_F(LocalAdSdkTest, ALoadAnswersAfterItsTimeWithTheFillSetting) {
    struct Case {
        double fill;
        Events answer;
    };
    for (const Case& c : {Case{1.0, {"r_loaded"}}, Case{0.0, {"r_load_fail:204"}}}) {
        start({c.fill, 1.0f, 2.0f, true});
        sdk_->loadRewardVideo("r1", {});
        // The frame counts here fit a step of 0.02 s: 49 frames are 0.98 s, just short of the 1 s
        // load, and two more make 1.02 s.
        frames(49);
        EXPECT_TRUE(take().empty()) << "fill " << c.fill << ": nothing before 1 s of game time";
        frames(2);
        EXPECT_EQ(take(), c.answer) << "fill " << c.fill;
        EXPECT_EQ(sdk_->isRewardVideoReady("r1"), c.fill > 0.5);
    }
}

TEST_F(LocalAdSdkTest, APartialFillFollowsTheGameSeed) {
    auto pattern = [this] {
        // Reseeding inside the lambda gives both runs the same draws; without it the second run
        // would carry on from where the first left the generator.
        eng::Random::game().reseed(42);
        start({0.5, 0.0f, 1.0f, true});
        std::string out;
        for (int i = 0; i < 24; ++i) {
            sdk_->loadInterstitial("i1", {});
            frames(2);
            const Events e = take();
            out += !e.empty() && e[0] == "i_loaded" ? '1' : '0';
            // A filled ad is shown to use it up before the next load. Its 1 s length fits in 55
            // frames (1.1 s), after which it closes itself, and the take drops its show events so
            // that e[0] is the next load's answer.
            if (sdk_->isInterstitialReady("i1")) {
                sdk_->showInterstitial("i1");
                frames(55);
                take();
            }
        }
        return out;
    };
    const std::string first = pattern();
    EXPECT_EQ(pattern(), first);
    // Both digits must occur, or a fill that is constant would pass the equality check without
    // drawing anything.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(LocalAdSdkTest, ASplashLoadLongerThanItsFetchTimeOutTimesOut) {
    // The load would need 6 s but the fetch limit is 5000 ms, so 251 frames (5.02 s) pass the
    // limit while the load is still pending.
    start({1.0, 6.0f, 1.0f, true});
    sdk_->loadSplash("s1", {}, 5000, "");
    frames(251);
    EXPECT_EQ(take(), Events{"splash_timeout"});
    EXPECT_FALSE(sdk_->isSplashReady("s1"));
}

TEST_F(LocalAdSdkTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    // With false as the last setting the ad stays up after its countdown until close_shown_ad is
    // called; the tests that pass true rely on it closing itself.
    start({1.0, 0.0f, 3.0f, false});
    sdk_->loadRewardVideo("r1", {});
    frames(2);
    take();
    sdk_->showRewardVideo("r1");
    EXPECT_TRUE(heard_.events.empty()) << "events come from the frame loop, not the call";
    frame();
    EXPECT_EQ(take(), Events{"r_start"});

    // The close control is not there before the countdown ends; closing early does nothing.
    sdk_->close_shown_ad();
    // With the frame before, 101 frames or 2.02 s of the 3 s have run. The 0.98 s left reads as "1
    // s" in the countdown text below.
    frames(100);
    EXPECT_TRUE(take().empty());
    // The control has to be found while still inactive, and the same pointer is checked again
    // after the countdown, so the overlay must keep this object rather than create it at the end.
    const auto* close = eng::SceneManager::find(ads::HouseAdOverlay::CLOSE_PATH);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->active_in_hierarchy());
    const auto* count = eng::SceneManager::find("HouseAd/countdown");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->get_component<eng::Text>()->text(), "Reward in 1 s");

    // This brings the total to 153 frames, or 3.06 s, just past the end. The video's end is
    // reported before the reward.
    frames(52);
    EXPECT_EQ(take(), (Events{"r_end", "r_reward"}));
    EXPECT_TRUE(close->active_in_hierarchy());
    EXPECT_TRUE(sdk_->is_showing()) << "it waits for the player's close";
    sdk_->close_shown_ad();
    frame();
    EXPECT_EQ(take(), Events{"r_close"});
    EXPECT_FALSE(sdk_->isRewardVideoReady("r1")) << "a shown video is used up";
}

TEST_F(LocalAdSdkTest, ShowsThatCannotStartFailThroughTheirEvents) {
    start({1.0, 0.0f, 1.0f, true});
    sdk_->showRewardVideo("r1");
    sdk_->showInterstitial("i1");
    frame();
    // Nothing was loaded, so both shows fail with 1001, in the order of the calls even though they
    // go to different listeners.
    EXPECT_EQ(take(), (Events{"r_fail:1001", "i_show_fail:1001"}));

    sdk_->loadInterstitial("i1", {});
    sdk_->loadRewardVideo("r1", {});
    frames(2);
    take();
    sdk_->showInterstitial("i1");
    // This video is loaded, but the interstitial is already showing, so the refusal is 1002 rather
    // than 1001 and the video isn't used up.
    sdk_->showRewardVideo("r1");
    frame();
    EXPECT_EQ(take(), (Events{"i_show", "i_start", "r_fail:1002"}));
    frames(55);
    EXPECT_EQ(take(), (Events{"i_end", "i_close"})) << "headless: it closes itself";
    EXPECT_TRUE(sdk_->isRewardVideoReady("r1")) << "the refused video is still there";
}

TEST_F(LocalAdSdkTest, BadSettingsAreWarnedAboutAndLeftAtTheirDefaults) {
    const LocalAdSdk::Config defaults;
    // The value "2" is out of range as a fill but valid as a length in seconds, hence the
    // exception below. A "nan" needs its own care in the parser, since comparisons such as nan < 0
    // and nan > 1 are both false.
    for (const char* bad : {"2", "-0.5", "half", "nan", ""}) {
        eng::Settings::set(LocalAdSdk::FILL_SETTING, bad);
        eng::Settings::set(LocalAdSdk::LENGTH_SETTING, bad);
        const LocalAdSdk::Config c = LocalAdSdk::config_from_settings(true);
        EXPECT_EQ(c.fill, defaults.fill) << bad;
        if (std::string(bad) != "2") {
            EXPECT_EQ(c.ad_seconds, defaults.ad_seconds) << bad;
        }
    }
    // Valid values must come through, which shows that the defaults above aren't simply returned
    // for all input.
    eng::Settings::set(LocalAdSdk::FILL_SETTING, "0.25");
    eng::Settings::set(LocalAdSdk::LENGTH_SETTING, "12");
    const LocalAdSdk::Config c = LocalAdSdk::config_from_settings(true);
    EXPECT_DOUBLE_EQ(c.fill, 0.25);
    EXPECT_FLOAT_EQ(c.ad_seconds, 12.0f);
    // Settings are shared static state, so they are cleared to keep these values out of later
    // tests.
    eng::Settings::clear();
}

}  // namespace
}  // namespace test
