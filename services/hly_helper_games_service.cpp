// The helper's games-service facade (Google Play Games, Apple Game Center). A desktop build has
// no such service: off a signed-in phone every query answers at once with nothing.
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "services/hly_helper.h"

namespace {

// The platform service's local player; this build has none to read from.
std::string local_player_name() {
    // An empty name means "not known yet" to nickname_routine, which keeps asking until its time
    // runs out.
    return {};
}

const eng::Sprite* local_player_image() {
    return nullptr;
}

}  // namespace

bool HLY_Helper::on_signed_in_phone() const {
    // Both halves are needed: a login flag set on a desktop build still counts as not signed in
    // here.
    return (eng::Application::is_android() || eng::Application::is_ios()) && isLoginGPGS_AGC;
}

void HLY_Helper::GPGS_AGC_UserAuth(bool result) {
    // A failed sign-in is only logged; it does not clear the flag left by an earlier success.
    if (result) {
        isLoginGPGS_AGC = true;
        return;
    }
    eng::Log::warning("Failed to sign in with Google Play Games or Apple Game Center.");
}

void HLY_Helper::GPGS_AGC_GetUserNickName(const std::function<void(const std::string&)>& callBack) {
    if (on_signed_in_phone()) {
        start_routine(nickname_routine(callBack));
        return;
    }
    if (callBack) callBack("");
}

// The callback is taken by value because the routine outlives the call that started it, and the
// caller's function may be gone by the time it runs.
eng::Routine HLY_Helper::nickname_routine(std::function<void(const std::string&)> callBack) {
    // The limit is a point in game time: started at 3.0 s, the wait ends on the first frame at or
    // after 13.0 s, and the callback then gets whatever name there is, possibly an empty one.
    const double until = eng::Time::time() + NICKNAME_WAIT;
    std::string name = local_player_name();
    while (name.empty() && eng::Time::time() < until) {
        co_await eng::next_frame();
        name = local_player_name();
    }
    if (callBack) callBack(name);
}

void HLY_Helper::GPGS_AGC_GetUserPic(const std::function<void(const eng::Sprite*)>& callBack) {
    if (on_signed_in_phone()) {
        start_routine(picture_routine(callBack));
        return;
    }
    if (callBack) callBack(nullptr);
}

eng::Routine HLY_Helper::picture_routine(std::function<void(const eng::Sprite*)> callBack) {
    // Same scheme as nickname_routine with the longer limit; a null picture is what keeps the loop
    // waiting, and null is handed on if the time runs out.
    const double until = eng::Time::time() + PICTURE_WAIT;
    while (!local_player_image() && eng::Time::time() < until) co_await eng::next_frame();
    if (callBack) callBack(local_player_image());
}

bool HLY_Helper::GPGS_AGC_UnlockAchievement(const std::string& achievId, float per) {
    (void)achievId;
    (void)per;
    return on_signed_in_phone();
}

void HLY_Helper::GPGS_AGC_ShowAchievementUI() {
    // Looks at the login flag alone, not at the platform as on_signed_in_phone does.
    if (!isLoginGPGS_AGC) {
        eng::Log::info("Achievements view: the games service is not signed in");
        return;
    }
    eng::Log::info("Achievements view shown");
}

void HLY_Helper::GPGS_AGC_ShowLeaderboardUI(const std::string& boardId) {
    if (!isLoginGPGS_AGC) {
        eng::Log::info("Leaderboard view: the games service is not signed in");
        return;
    }
    eng::Log::info("Leaderboard view shown ({0})", boardId.empty() ? "all boards" : boardId);
}
