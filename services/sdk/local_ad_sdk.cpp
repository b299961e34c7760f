/*
 * Plays house ads behind the ad SDK interface. Calls from the game change state and queue events
 * but do not call a listener themselves; tick(), hooked into the frame's update stage, runs the
 * load timers, advances the ad on screen and then delivers the queued events. Each pair of kind
 * and placement has a slot that goes from loading to ready and is emptied when its ad is shown,
 * while showing_ holds the one ad that may be on screen. Events look up their listener at
 * delivery, so one that was replaced in the meantime is not called.
 */
#include "services/sdk/local_ad_sdk.h"

#include <algorithm>

#include "engine/app/frame.h"
#include "engine/input/input.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/time/time.h"

namespace ads {
namespace {

constexpr const char* LOG_PREFIX = "HouseAds: ";

// These ranges serve both the declaration of the settings and their reading, so the two cannot
// disagree about which values are allowed.
constexpr eng::Settings::NumberRule FILL_RULE{0.0, 1.0};
constexpr eng::Settings::NumberRule LOAD_RULE{0.0, LocalAdSdk::MAX_SETTING_SECONDS};
constexpr eng::Settings::NumberRule LENGTH_RULE{LocalAdSdk::MIN_AD_SECONDS,
                                                LocalAdSdk::MAX_SETTING_SECONDS};

const char* kind_name(HouseAdOverlay::eStyle kind) {
    switch (kind) {
        case HouseAdOverlay::eStyle::kSplash:
            return "splash";
        case HouseAdOverlay::eStyle::kInterstitial:
            return "interstitial";
        case HouseAdOverlay::eStyle::kRewardVideo:
            return "rewarded video";
    }
    return "";
}

}  // namespace

// The fields come from a std::map, so the keys are written in alphabetical order, whatever order
// they were added in. With no fields the result is an empty object, not null.
nlohmann::ordered_json CallbackInfo::to_json() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fields) j[key] = value;
    return j;
}

void LocalAdSdk::declare_numbers() {
    eng::Settings::declare_number(FILL_SETTING, FILL_RULE);
    eng::Settings::declare_number(LOAD_SETTING, LOAD_RULE);
    eng::Settings::declare_number(LENGTH_SETTING, LENGTH_RULE);
}

// Starts from the defaults in Config and replaces only those for which the setting yields a
// number.
LocalAdSdk::Config LocalAdSdk::config_from_settings(bool closes_by_itself) {
    Config c;
    c.fill = eng::Settings::number(FILL_SETTING, FILL_RULE).value_or(c.fill);
    c.load_seconds =
        static_cast<float>(eng::Settings::number(LOAD_SETTING, LOAD_RULE).value_or(c.load_seconds));
    c.ad_seconds = static_cast<float>(
        eng::Settings::number(LENGTH_SETTING, LENGTH_RULE).value_or(c.ad_seconds));
    c.closes_by_itself = closes_by_itself;
    return c;
}

LocalAdSdk::LocalAdSdk(Config config) : config_(config) {
    hook_ =
        eng::Frame::add_hook(eng::FrameStage::kUpdate, [this] { tick(eng::Time::delta_time()); });
}

LocalAdSdk::~LocalAdSdk() {
    // The hook captures this, so it must not outlive the object.
    if (hook_) eng::Frame::remove_hook(hook_);
}

void LocalAdSdk::init(const std::string& appId, const std::string& appKey, InitListener* listener) {
    // Replaced even on a repeated call, so the listener given last is the one that hears initFail.
    init_listener_ = listener;
    if (initialised_) {
        post([this] {
            if (init_listener_) init_listener_->initFail("already initialised");
        });
        return;
    }
    initialised_ = true;
    // House ads need no account; the ids only name the game in the log.
    debug("init, app id " + eng::excerpt(appId) + (appKey.empty() ? ", no key" : ", key set"));
    post([this] {
        if (init_listener_) init_listener_->initSuccess();
    });
}

// The order matters: loads and the countdown come before delivery, so the events they post go out
// in the same tick. A listener therefore runs only after the slot loop and the overlay work are
// done.
void LocalAdSdk::tick(float dt) {
    // Negative and NaN steps count as no time passed. A load whose time is already 0 still
    // finishes on such a tick.
    if (!(dt > 0.0f)) dt = 0.0f;
    for (auto& [key, slot] : slots_) {
        if (!slot.loading) continue;
        slot.left -= dt;
        // This only posts events. Calling a listener from here could let it start another load,
        // which may insert into slots_ while the loop walks it.
        if (slot.left <= 0.0f) finish_load(key, slot);
    }
    // The countdown's end may already close the ad and empty showing_, which is why the next step
    // tests the pointer again.
    if (showing_ && showing_->overlay->advance(dt)) on_countdown_end();
    // The back key closes an ad once its close control is there.
    if (showing_ && showing_->overlay->ended() && eng::Input::back_pressed()) close_shown_ad();
    // Events posted while delivering wait for the next frame, as a real SDK's would.
    std::deque<std::function<void()>> due = std::move(events_);
    // A moved-from deque is valid but its contents are unspecified, so it is emptied explicitly
    // before listeners start posting into it.
    events_.clear();
    for (auto& event : due) event();
}

// The outcome of the race between load and time-out is settled here, and the slot then counts down
// the shorter of the two. With load_seconds at 3 and a time_out of 2, it waits 2 s and fails as
// timed out; when both are equal the load wins.
void LocalAdSdk::load(eKind kind, const std::string& placement, float time_out) {
    Slot& slot = slots_[{kind, placement}];
    // A repeated request is dropped without an event of its own; while a load is running, the
    // caller hears that load's result.
    if (slot.loading || slot.ready) return;  // one ad per placement at a time
    slot.loading = true;
    slot.times_out = config_.load_seconds > time_out;
    slot.left = slot.times_out ? time_out : config_.load_seconds;
    debug(std::string("loading ") + kind_name(kind) + " " + eng::excerpt(placement));
}

// Settles one load: the first matching error wins, in the order not initialised, timed out, no
// fill. The fill is drawn last, so a load that has already failed uses up no random number. The
// slot becomes ready at once, and the listener hears of it when tick() delivers its events.
void LocalAdSdk::finish_load(const Key& key, Slot& slot) {
    slot.loading = false;
    // Plain copies, not a structured binding: lambdas below capture them.
    const auto kind = key.first;
    const auto placement = key.second;
    AdError error;
    if (!initialised_) {
        error = {ERROR_NOT_INITIALISED, "the SDK is not initialised"};
    } else if (slot.times_out) {
        error = {ERROR_TIME_OUT, "load timed out"};
    } else if (!draw_fill()) {
        error = {ERROR_NO_FILL, "no house ad to fill"};
    }
    // Code 0 means no error, so the error codes used above must not be 0.
    slot.ready = error.code == 0;
    if (!slot.ready) {
        debug(std::string(kind_name(kind)) + " load failed: " + error.message);
    }
    switch (kind) {
        case eKind::kSplash:
            // The splash load answers only with a fill or a time-out.
            if (slot.ready || error.code == ERROR_TIME_OUT) {
                const bool timed_out = !slot.ready;
                post([this, placement = placement, timed_out] {
                    if (splash_) splash_->onSplashAdLoad(placement, timed_out);
                });
            }
            break;
        case eKind::kInterstitial:
            post([this, placement = placement, ready = slot.ready, error] {
                if (!interstitial_) return;
                if (ready) {
                    interstitial_->onInterstitialAdLoad(placement);
                } else {
                    interstitial_->onInterstitialAdLoadFail(placement, error);
                }
            });
            break;
        case eKind::kRewardVideo:
            post([this, placement = placement, ready = slot.ready, error] {
                if (!reward_) return;
                if (ready) {
                    reward_->onAdLoad(placement);
                } else {
                    reward_->onAdLoadFail(placement, error);
                }
            });
            break;
    }
}

bool LocalAdSdk::draw_fill() {
    // Only a partial fill draws, so a full or empty one leaves the game's numbers alone.
    if (config_.fill >= 1.0) return true;
    if (config_.fill <= 0.0) return false;
    // A fill of 0.3 succeeds when the drawn value is below 0.3.
    return eng::Random::game().value() < config_.fill;
}

// Uses up the loaded ad: the slot stays but is no longer ready, so the placement has to be loaded
// again before its next show.
bool LocalAdSdk::take_ready(eKind kind, const std::string& placement) {
    auto it = slots_.find({kind, placement});
    if (it == slots_.end() || !it->second.ready) return false;
    it->second.ready = false;
    return true;
}

bool LocalAdSdk::is_loaded(eKind kind, const std::string& placement) const {
    auto it = slots_.find({kind, placement});
    return it != slots_.end() && it->second.ready;
}

// Returns 0 when the ad may be shown, otherwise the error code. A showing ad is tested first, so
// the answer is ERROR_BUSY even if the placement also has nothing loaded.
int LocalAdSdk::show_refusal(eKind kind, const std::string& placement) {
    if (showing_) return ERROR_BUSY;
    return is_loaded(kind, placement) ? 0 : ERROR_NOT_READY;
}

// Callers must have had 0 from show_refusal() first: the result of take_ready() is not checked
// here, and showing_ is overwritten.
void LocalAdSdk::start_showing(eKind kind, const std::string& placement) {
    take_ready(kind, placement);
    showing_ = std::make_unique<Showing>();
    showing_->kind = kind;
    showing_->placement = placement;
    // A splash lasts the shorter of the configured length and its own cap; the other kinds use the
    // configured length as it is.
    const float seconds = kind == eKind::kSplash ? std::min(config_.ad_seconds, SPLASH_MAX_SECONDS)
                                                 : config_.ad_seconds;
    showing_->overlay =
        std::make_unique<HouseAdOverlay>(kind, seconds, [this] { close_shown_ad(); });
    debug(std::string("showing ") + kind_name(kind) + " " + eng::excerpt(placement));
}

bool LocalAdSdk::isSplashReady(const std::string& placementId) {
    return show_refusal(eKind::kSplash, placementId) != ERROR_NOT_READY;
}

void LocalAdSdk::showSplash(const std::string& placementId, const Extras& extras) {
    (void)extras;
    // SplashListener has no event for a failed show, so a refusal only reaches the debug log.
    if (const int refusal = show_refusal(eKind::kSplash, placementId)) {
        debug("splash not shown: " +
              std::string(refusal == ERROR_BUSY ? "another ad is showing" : "none loaded"));
        return;
    }
    start_showing(eKind::kSplash, placementId);
    post([this, placementId] {
        if (splash_) splash_->onSplashAdShow(placementId);
    });
}

void LocalAdSdk::loadSplash(const std::string& placementId, const Extras& extras,
                            int fetchTimeoutMs, const std::string& defaultAdSourceConfig) {
    (void)extras;
    (void)defaultAdSourceConfig;
    // Milliseconds become seconds, so 1500 gives 1.5. Zero or less selects LOAD_TIME_OUT, which
    // also caps longer requests.
    const float time_out =
        fetchTimeoutMs > 0 ? static_cast<float>(fetchTimeoutMs) / 1000.0f : LOAD_TIME_OUT;
    load(eKind::kSplash, placementId, std::min(time_out, LOAD_TIME_OUT));
}

bool LocalAdSdk::isInterstitialReady(const std::string& placementId) {
    return is_loaded(eKind::kInterstitial, placementId);
}

void LocalAdSdk::showInterstitial(const std::string& placementId) {
    if (const int refusal = show_refusal(eKind::kInterstitial, placementId)) {
        // The refusal code doubles as the error code the listener receives.
        const AdError error{
            refusal, refusal == ERROR_BUSY ? "another ad is showing" : "no interstitial loaded"};
        post([this, placementId, error] {
            if (interstitial_) interstitial_->onInterstitialAdFailedToShow(placementId, error);
        });
        return;
    }
    start_showing(eKind::kInterstitial, placementId);
    // A single queued event makes both calls, so the show is reported before the video start and
    // in the same tick.
    post([this, placementId] {
        if (!interstitial_) return;
        interstitial_->onInterstitialAdShow(placementId);
        interstitial_->onInterstitialAdStartPlayingVideo(placementId);
    });
}

void LocalAdSdk::loadInterstitial(const std::string& placementId, const Extras& extras) {
    (void)extras;
    load(eKind::kInterstitial, placementId, LOAD_TIME_OUT);
}

bool LocalAdSdk::isRewardVideoReady(const std::string& placementId) {
    return is_loaded(eKind::kRewardVideo, placementId);
}

void LocalAdSdk::showRewardVideo(const std::string& placementId) {
    if (const int refusal = show_refusal(eKind::kRewardVideo, placementId)) {
        const AdError error{
            refusal, refusal == ERROR_BUSY ? "another ad is showing" : "no rewarded video loaded"};
        post([this, placementId, error] {
            if (reward_) reward_->onAdVideoFailEvent(placementId, error);
        });
        return;
    }
    start_showing(eKind::kRewardVideo, placementId);
    post([this, info = info_for(placementId), placementId] {
        if (reward_) reward_->onAdVideoStartEvent(placementId, info);
    });
}

void LocalAdSdk::loadRewardVideo(const std::string& placementId, const Extras& extras) {
    (void)extras;
    load(eKind::kRewardVideo, placementId, LOAD_TIME_OUT);
}

// Runs once per ad, on the tick its countdown ends. The end and the reward are queued before any
// closing, so the listener hears end, reward and close in that order, even when the ad closes by
// itself.
void LocalAdSdk::on_countdown_end() {
    const eKind kind = showing_->kind;
    const std::string placement = showing_->placement;
    if (kind == eKind::kInterstitial) {
        post([this, placement] {
            if (interstitial_) interstitial_->onInterstitialAdEndPlayingVideo(placement);
        });
    } else if (kind == eKind::kRewardVideo) {
        // Watched to the end: the only way to the reward.
        post([this, placement, info = info_for(placement)] {
            if (!reward_) return;
            reward_->onAdVideoEndEvent(placement, info);
            reward_->onReward(placement, info);
        });
    }
    // A splash goes by itself when its time is up, as app-open ads do.
    if (config_.closes_by_itself || kind == eKind::kSplash) close_shown_ad();
}

void LocalAdSdk::close_shown_ad() {
    // Close click, back key and automatic close all come through here. One that arrives before the
    // countdown is over, or after the ad has gone, does nothing.
    if (!showing_ || !showing_->overlay->ended()) return;
    // Emptying showing_ first frees the screen for the next ad. The overlay itself lives until
    // this function returns, when done destroys it.
    const std::unique_ptr<Showing> done = std::move(showing_);
    const std::string placement = done->placement;
    debug(std::string("closed ") + kind_name(done->kind) + " " + eng::excerpt(placement));
    if (done->kind == eKind::kInterstitial) {
        post([this, placement] {
            if (interstitial_) interstitial_->onInterstitialAdClose(placement);
        });
    } else if (done->kind == eKind::kRewardVideo) {
        post([this, placement, info = info_for(placement)] {
            if (reward_) reward_->onAdVideoClosedEvent(placement, info);
        });
    } else {
        post([this, placement] {
            if (splash_) splash_->onSplashAdClose(placement);
        });
    }
}

CallbackInfo LocalAdSdk::info_for(const std::string& placement) const {
    CallbackInfo info;
    // std::to_string writes six decimals, so a length of 15 is reported as "15.000000".
    info.fields = {{"placement_id", placement},
                   {"network", "house"},
                   {"ad_seconds", std::to_string(config_.ad_seconds)}};
    return info;
}

// Events wait in order for the next delivery in tick(). They capture this, which holds because the
// queue is a member and goes away with the SDK.
void LocalAdSdk::post(std::function<void()> event) {
    events_.push_back(std::move(event));
}

void LocalAdSdk::debug(const std::string& line) const {
    if (debug_) eng::Log::info("{0}{1}", LOG_PREFIX, line);
}

}  // namespace ads
