// The ad manager against a scripted SDK: the interstitial throttle on game time, rewarded
// requests with and without a video, the splash step, and SDK events in any order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "services/sdk/local_ad_sdk.h"

namespace test {
namespace {

// Checks when the ad manager asks the SDK for an ad, when it pays the player and when it holds the
// game's audio. Most tests set ready flags on the scripted SDK, make a request, then call the
// manager's SDK callbacks by hand in the order under test. Results are read from the SDK's call
// counts, the log, paid_, notices(), audio_held() and is_ad_showing(). A flag has to be set before
// the request or callback that depends on it. One group runs on the local SDK instead, where the
// callbacks come from the SDK itself as frames pass.
const ads::CallbackInfo INFO{{{"placement_id", "r1"}}};
const ads::AdError NO_VIDEO{1001, "no rewarded video loaded"};

class InterstitialThrottle : public AdsTest {};

TEST_F(InterstitialThrottle, FirstAttemptAtOnceThenOnePer40SecondsOfGameTime) {
    sdk_->interstitial_ready = true;
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 1) << "the first request after start is attempted";

    // Uses up 10 of the 40 seconds, so 30 remain when the pause begins.
    seconds(10.0f);
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 1) << "10 s later: refused by the countdown";
    EXPECT_TRUE(logged("ShowInterstitialAd refused"));

    // A paused game (time scale 0) does not count down.
    eng::Time::set_time_scale(0.0f);
    // 60 s is longer than the 30 s left: a countdown that ran on through the pause would end here
    // and let the next request pass.
    seconds(60.0f);
    eng::Time::set_time_scale(1.0f);
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 1);

    // 10 + 30.1 = 40.1 s of running time, just past 40, so the check does not depend on landing
    // exactly on the limit.
    seconds(30.1f);
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 2) << "40 s of game time after the first";
}

TEST_F(InterstitialThrottle, AnAttemptWithNoAdLoadsOneAndStillStartsTheCountdown) {
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 0);
    EXPECT_EQ(sdk_->count("loadInterstitial"), 1);
    // With an ad ready now, only the countdown is left to refuse the next request.
    sdk_->interstitial_ready = true;
    seconds(5.0f);
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 0);
    // About 40 - 5 = 35 s remain. Had the attempt without an ad not started the countdown, this
    // would not be above 30.
    EXPECT_GT(ads_->AdTimeCountDown, 30.0f);
}

class RewardedVideo : public AdsTest {
protected:
    int paid_ = 0;
    // Each run of the callback adds one to paid_, so a double payment shows as 2. It captures the
    // fixture by pointer and must not run after the test object is gone.
    std::function<void()> pay() {
        return [this] { ++paid_; };
    }
};

TEST_F(RewardedVideo, NoVideoReadyShowsTheNoticeAtOnceAndLoadsOne) {
    ads_->ShowRewardVideo(pay());
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(sdk_->count("loadRewardVideo"), 1);
    EXPECT_EQ(sdk_->count("showRewardVideo"), 0);
    EXPECT_EQ(paid_, 0);
    // A stray failure for the same request shows no second notice.
    ads_->onAdVideoFailEvent("r1", NO_VIDEO);
    EXPECT_EQ(notices(), 1);
}

TEST_F(RewardedVideo, AVideoOnScreenHoldsTheAudioAndRefusesASecondRequest) {
    sdk_->reward_ready = true;
    ads_->ShowRewardVideo(pay());
    ads_->onAdVideoStartEvent("r1", INFO);
    EXPECT_TRUE(audio_held());
    // The failing callback also guards the reward below: had it replaced the first one, onReward
    // would run it and paid_ would stay 0.
    ads_->ShowRewardVideo([] { FAIL() << "a second request must not replace the first"; });
    EXPECT_EQ(sdk_->count("showRewardVideo"), 1);
    ads_->onReward("r1", INFO);
    ads_->onAdVideoClosedEvent("r1", INFO);
    EXPECT_EQ(paid_, 1);
    EXPECT_FALSE(audio_held());
    // The video was ready at the request, so the single load counted here belongs to the close.
    EXPECT_EQ(sdk_->count("loadRewardVideo"), 1) << "the next video loads after a close";
}

// SDK events in any order: never a second payment, a payment for a video that was not asked
// for, a notice after a payment, or the audio held with nothing on screen.
struct EventOrder {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool request_shown;  // a video was ready when the request came
    // Words understood by deliver(), played in this order after the request.
    std::vector<const char*> events;
    int paid;
    // Total at the end, including the notice the request itself raises when no video is ready.
    int notices;
};

// GoogleTest finds this overload by argument type and prints the row's name on a failure instead
// of its raw bytes.
void PrintTo(const EventOrder& c, std::ostream* os) {
    *os << c.name;
}

// RewardedVideo already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RewardedEventOrder : public RewardedVideo, public ::testing::WithParamInterface<EventOrder> {
protected:
    // Taking std::string makes the comparisons go by content, not by pointer. A word that matches
    // no branch delivers nothing, so table entries must be spelled exactly as here.
    void deliver(const std::string& e) {
        if (e == "start") ads_->onAdVideoStartEvent("r1", INFO);
        if (e == "end") ads_->onAdVideoEndEvent("r1", INFO);
        if (e == "reward") ads_->onReward("r1", INFO);
        if (e == "close") ads_->onAdVideoClosedEvent("r1", INFO);
        if (e == "fail") ads_->onAdVideoFailEvent("r1", NO_VIDEO);
    }
};

TEST_P(RewardedEventOrder, PaysAtMostOnceAndReleasesTheAudio) {
    const EventOrder& c = GetParam();
    sdk_->reward_ready = c.request_shown;
    ads_->ShowRewardVideo(pay());
    for (const char* e : c.events) deliver(e);
    EXPECT_EQ(paid_, c.paid);
    EXPECT_EQ(notices(), c.notices);
    // Holds for every row, including those with no "close": a failure has to release the audio as
    // well.
    EXPECT_FALSE(audio_held());
    EXPECT_FALSE(ads_->is_ad_showing());
}

// The last count in a row follows from what came first. In failed_then_reward the failure ends the
// request with one notice, so the late reward pays nothing. In reward_then_failed the payment is
// already made, so the failure shows no notice. In the two rows with false, the one notice comes
// from the request, and the events after it add neither a payment nor a second notice.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardedEventOrder,
    ::testing::Values(
        EventOrder{"watched", true, {"start", "end", "reward", "close"}, 1, 0},
        EventOrder{"reward_after_close", true, {"start", "close", "reward"}, 1, 0},
        EventOrder{"two_rewards", true, {"start", "reward", "reward", "close"}, 1, 0},
        EventOrder{"closed_before_shown", true, {"close", "start"}, 0, 0},
        EventOrder{"start_twice", true, {"start", "start", "close"}, 0, 0},
        EventOrder{"failed_then_reward", true, {"start", "fail", "reward", "close"}, 0, 1},
        EventOrder{"reward_then_failed", true, {"start", "reward", "fail"}, 1, 0},
        EventOrder{"reward_with_no_video_asked", false, {"start", "reward", "close"}, 0, 1},
        EventOrder{"events_with_no_request_shown", false, {"reward", "reward", "fail"}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideo, LaterEventsOfAnOldVideoDoNotPayANewRequestTwice) {
    sdk_->reward_ready = true;
    ads_->ShowRewardVideo(pay());
    ads_->onAdVideoStartEvent("r1", INFO);
    ads_->onReward("r1", INFO);
    ads_->onAdVideoClosedEvent("r1", INFO);
    ads_->ShowRewardVideo(pay());
    // Both videos report the same "r1", so the placement id cannot tell an old event from a new
    // one; what counts is whether the current request has been paid.
    ads_->onReward("r1", INFO);  // the new request's own video
    ads_->onReward("r1", INFO);
    EXPECT_EQ(paid_, 2);
    EXPECT_TRUE(logged("Second reward for one rewarded video: ignored"));
}

class InterstitialEvents : public AdsTest {};

TEST_F(InterstitialEvents, ShownCloseHoldsAndReleasesAudioAndLoadsTheNext) {
    sdk_->interstitial_ready = true;
    ads_->ShowInterstitialAd();
    ads_->onInterstitialAdShow("i1");
    ads_->onInterstitialAdStartPlayingVideo("i1");
    EXPECT_TRUE(audio_held());
    ads_->onInterstitialAdClose("i1");
    EXPECT_FALSE(audio_held());
    // The show used an ad that was ready, so this one load comes from the close.
    EXPECT_EQ(sdk_->count("loadInterstitial"), 1);
    // A late "shown" of the closed ad does not hold the audio again.
    ads_->onInterstitialAdShow("i1");
    EXPECT_FALSE(audio_held());
    EXPECT_TRUE(logged("shown without a show request pending"));
}

TEST_F(InterstitialEvents, AFailureOfItsOwnShowReleasesTheAudio) {
    sdk_->interstitial_ready = true;
    ads_->ShowInterstitialAd();
    ads_->onInterstitialAdShow("i1");
    // Arrives after "shown", when the audio is already held, and no close follows: the failure
    // alone has to release it.
    ads_->onInterstitialAdFailedToShow("i1", {1003, "ad expired"});
    EXPECT_FALSE(audio_held());
    EXPECT_FALSE(ads_->is_ad_showing());
    // The expected text stops at "msg:", so it fixes the placement and the code but not the
    // wording of the message.
    EXPECT_TRUE(logged("Developer callback onInterstitialAdFailedToShow :i1--code:1003--msg:"));
}

// The result screen asks for an interstitial while the player has not yet closed the video
// that doubled the payout.
TEST_F(InterstitialEvents, ARequestWhileAVideoIsOnScreenLeavesTheVideoAndTheCountdownAlone) {
    sdk_->reward_ready = true;
    sdk_->interstitial_ready = true;
    ads_->ShowRewardVideo([] {});
    ads_->onAdVideoStartEvent("r1", INFO);
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 0) << "not asked while the video is up";
    // The screen check has to come before the countdown is started. Otherwise this refused request
    // would use up the 40 s, and the request after the video closes would be refused too.
    EXPECT_FLOAT_EQ(ads_->AdTimeCountDown, 0.0f) << "no attempt, no countdown";
    EXPECT_TRUE(logged("another ad is on screen"));
    // An SDK that refuses a show of its own accord does not end the video either.
    ads_->onInterstitialAdFailedToShow("i1", {1002, "another ad is showing"});
    EXPECT_TRUE(audio_held());
    EXPECT_TRUE(ads_->is_ad_showing());
    // Only the video's own close ends it; the interstitial failure above belongs to another ad.
    ads_->onAdVideoClosedEvent("r1", INFO);
    EXPECT_FALSE(audio_held());
    EXPECT_FALSE(ads_->is_ad_showing());
    ads_->ShowInterstitialAd();
    EXPECT_EQ(sdk_->count("showInterstitial"), 1) << "the next request is an attempt";
}

// The manager on our own house-ad SDK, whose video stays up after its reward until the player
// closes it.
class AdsOnTheLocalSdk : public AdsTest {
protected:
    // Replaces the scripted SDK, so this group judges by the manager's state and the audio, not by
    // call counts.
    std::unique_ptr<ads::AdSdk> make_sdk() override {
        return std::make_unique<ads::LocalAdSdk>(ads::LocalAdSdk::Config{1.0, 0.0f, 1.0f, false});
    }
};

TEST_F(AdsOnTheLocalSdk, AnInterstitialAskedForUnderAFinishedVideoLeavesItToThePlayer) {
    int paid = 0;
    frames(80);  // the start's splash has come and gone; both ads are loaded
    ASSERT_FALSE(ads_->is_ad_showing());
    ads_->ShowRewardVideo([&paid] { ++paid; });
    frames(60);
    ASSERT_EQ(paid, 1) << "watched to its end";
    ASSERT_TRUE(ads_->is_ad_showing()) << "the finished video waits for its close";
    ads_->ShowInterstitialAd();
    frames(2);
    EXPECT_TRUE(ads_->is_ad_showing());
    EXPECT_TRUE(audio_held()) << "the game stays quiet under the video";
    EXPECT_FLOAT_EQ(ads_->AdTimeCountDown, 0.0f) << "nothing was attempted";
    eng::Input::press_back();
    frame();
    eng::Input::begin_frame();
    frame();
    // The test never calls onAdVideoClosedEvent here, so the manager can learn of the close only
    // through the SDK.
    EXPECT_FALSE(ads_->is_ad_showing()) << "the back key closed the video, as its close told";
    EXPECT_FALSE(audio_held());
}

class SplashStep : public AdsTest {};

TEST_F(SplashStep, ForegroundReturnShowsAReadySplashOrLoadsOne) {
    ads_->on_application_focus(true);
    EXPECT_EQ(sdk_->count("loadSplash"), 1);
    ads_->onSplashAdLoad("s1", true);  // a time-out does not retry
    EXPECT_EQ(sdk_->count("showSplash"), 0);
    sdk_->splash_ready = true;
    ads_->onSplashAdLoad("s1", false);
    EXPECT_EQ(sdk_->count("showSplash"), 1);
    ads_->onSplashAdShow("s1");
    ads_->onSplashAdClose("s1");
    ads_->on_application_focus(true);
    EXPECT_EQ(sdk_->count("showSplash"), 2) << "also after a full-screen ad closed";
    // The second splash has been asked for but not reported as shown, so nothing may hold the
    // audio yet.
    EXPECT_FALSE(audio_held());
}

TEST_F(SplashStep, AReturnWhileTheSplashIsHeldShowsAndLoadsNothing) {
    // A splash is ready, so the missing show can only be due to the hold.
    sdk_->splash_ready = true;
    ads_->hold_splash(true);
    ads_->on_application_focus(true);
    EXPECT_EQ(sdk_->count("showSplash"), 0);
    EXPECT_EQ(sdk_->count("loadSplash"), 0);
    ads_->hold_splash(false);
    ads_->on_application_focus(true);
    EXPECT_EQ(sdk_->count("showSplash"), 1);
}

class Singletons : public AdsTest {};

TEST_F(Singletons, ASecondManagerOrViewPlacedLaterRemovesItself) {
    eng::GameObject* extra = eng::GameObject::create("LaterScene");
    extra->add_component<YAdsManager>();
    eng::GameObject* extra_view = eng::GameObject::create("LaterView");
    extra_view->add_component<DialogView>();
    // The extra components get a frame to notice the existing instances and remove themselves.
    frame();
    EXPECT_EQ(YAdsManager::Instance(), ads_);
    EXPECT_EQ(DialogView::Instance(), view_);
    // The lookup is by object name: the whole game object has to go, not just the duplicate
    // component.
    EXPECT_EQ(eng::SceneManager::find("LaterScene"), nullptr);
    EXPECT_EQ(eng::SceneManager::find("LaterView"), nullptr);
    EXPECT_EQ(sdk_->count("init"), 0) << "the SDK is initialised once";
}

}  // namespace
}  // namespace test
