// The ad manager on a scripted SDK: the SDK records what it is asked and says "ready" as the
// test sets; the test then plays the SDK's side by calling the manager's event handlers in any
// order. A DialogView with a one-object notice template counts the popups shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine_fixture.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "services/dialog_view.h"
#include "services/y_ads_manager.h"

namespace test {

class ScriptedAdSdk : public ads::AdSdk {
public:
    std::vector<std::string> calls;
    bool splash_ready = false;
    bool interstitial_ready = false;
    bool reward_ready = false;

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    void setDebugLog(bool) override {}
    void init(const std::string&, const std::string&, ads::InitListener*) override {
        calls.push_back("init");
    }
    void setSplashListener(ads::SplashListener*) override {}
    void setInterstitialListener(ads::InterstitialListener*) override {}
    void setRewardVideoListener(ads::RewardVideoListener*) override {}
    bool isSplashReady(const std::string&) override { return splash_ready; }
    void showSplash(const std::string&, const ads::Extras&) override {
        calls.push_back("showSplash");
    }
    void loadSplash(const std::string&, const ads::Extras&, int, const std::string&) override {
        calls.push_back("loadSplash");
    }
    bool isInterstitialReady(const std::string&) override { return interstitial_ready; }
    void showInterstitial(const std::string&) override { calls.push_back("showInterstitial"); }
    void loadInterstitial(const std::string&, const ads::Extras&) override {
        calls.push_back("loadInterstitial");
    }
    bool isRewardVideoReady(const std::string&) override { return reward_ready; }
    void showRewardVideo(const std::string&) override { calls.push_back("showRewardVideo"); }
    void loadRewardVideo(const std::string&, const ads::Extras&) override {
        calls.push_back("loadRewardVideo");
    }
};

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Audio::init(false);
        YAdsManager::set_sdk(make_sdk());
        eng::Log::set_sink(
            [this](eng::LogLevel, std::string_view line) { log_.emplace_back(line); });
        eng::GameObject* host = eng::GameObject::create("DialogView");
        view_ = host->add_component<DialogView>();
        eng::GameObject* notice = eng::GameObject::create("bg");
        notice->transform()->set_parent(host->transform(), false);
        notice->set_active(false);
        view_->bg = eng::Ref<eng::GameObject>(notice);
        frame();  // the view's first frame starts the manager
        ads_ = YAdsManager::Instance();
        if (sdk_) sdk_->calls.clear();
    }
    // The SDK the manager talks to: a scripted one unless a test wants another.
    virtual std::unique_ptr<ads::AdSdk> make_sdk() {
        auto owned = std::make_unique<ScriptedAdSdk>();
        sdk_ = owned.get();
        return owned;
    }
    void TearDown() override {
        eng::Log::set_sink(nullptr);
        YAdsManager::set_sdk(nullptr);
        eng::Audio::shutdown();
        EngineTest::TearDown();
    }

    // The notice copies shown so far (the template itself stays hidden).
    int notices() const {
        int n = 0;
        for (int i = 0; i < view_->transform()->child_count(); ++i) {
            n += view_->transform()->child(i)->game_object()->active_self() ? 1 : 0;
        }
        return n;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log_) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static bool audio_held() { return eng::Audio::backend().all_paused(); }
    static void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) frame();
    }

    ScriptedAdSdk* sdk_ = nullptr;
    DialogView* view_ = nullptr;
    YAdsManager* ads_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace test
