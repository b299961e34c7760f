#include "core/session_bot.h"

#include <algorithm>
#include <cmath>

#include "core/bot_shopper.h"
#include "core/casual_player.h"
#include "core/in_game_mgr.h"
#include "core/setup.h"
#include "engine/app/frame.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "ui/in_game_ui_mgr.h"

namespace {

// Where a thumb rests: the middle of the reference screen, clear of the buttons.
constexpr glm::vec2 TAP_POINT{360.0f, 640.0f};

// A person presses only what is on screen and live.
eng::GameObject* find_shown(const char* path) {
    eng::GameObject* hit = eng::SceneManager::find(path);
    if (!hit) return nullptr;
    const eng::Button* button = hit->get_component<eng::Button>();
    const bool usable = !button || (button->enabled() && button->interactable());
    return hit->active_in_hierarchy() && usable ? hit : nullptr;
}

// Degrees in (-180, 180].
float signed_angle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

std::optional<SessionBot::ePolicy> SessionBot::parse(std::string_view name) {
    if (name == "perfect") return ePolicy::kPerfect;
    if (name == "ok") return ePolicy::kOk;
    if (name == "casual") return ePolicy::kCasual;
    if (name == "idle") return ePolicy::kIdle;
    return std::nullopt;
}

SessionBot::~SessionBot() {
    uninstall();
}

void SessionBot::install() {
    if (hook_) return;
    hook_ = eng::Frame::add_hook(eng::FrameStage::kLateUpdate, [this] { step(); });
}

void SessionBot::uninstall() {
    if (!hook_) return;
    eng::Frame::remove_hook(hook_);
    hook_ = 0;
}

void SessionBot::step() {
    if (click_pause_ > 0) {
        --click_pause_;
        lift_finger();
        return;
    }
    if (step_ads()) return;
    // A payout on screen (a run's result or the offline reward) is read, then taken first.
    if (find_shown(RESULT_COLLECT_BUTTON)) {
        lift_finger();
        step_result();
        return;
    }
    result_frames_ = 0;
    video_refused_ = false;
    InGameMgr* session = InGameMgr::inst_;
    if (!session) return;
    switch (session->game_state()) {
        case eGameState::kReady:
            lift_finger();
            step_lobby();
            break;
        case eGameState::kPlay:
            lobby_frames_ = 0;
            step_gauge();
            break;
        case eGameState::kInputEnd:
            step_flight();
            break;
        default:
            lobby_frames_ = 0;
            gauge_frames_ = 0;
            lift_finger();
            if (casual_) casual_->land();
            break;
    }
}

SessionBot::SessionBot(ePolicy policy, uint64_t seed)
    : policy_(policy),
      casual_(policy == ePolicy::kCasual ? std::make_unique<CasualPlayer>(seed) : nullptr),
      shops_(policy != ePolicy::kIdle && eng::Settings::get(SHOP_SETTING) != "0"),
      takes_ads_(eng::Settings::get(ADS_SETTING) == "1") {}

bool SessionBot::step_ads() {
    const eng::GameObject* overlay = eng::SceneManager::find(AD_OVERLAY);
    if (overlay && overlay->active_in_hierarchy() && !overlay->is_destroy_pending()) {
        lift_finger();
        click_if_shown(AD_CLOSE_BUTTON);
        return true;
    }
    if (find_shown(NOTICE_OK_BUTTON)) {
        lift_finger();
        video_refused_ = true;
        click_if_shown(NOTICE_OK_BUTTON);
        return true;
    }
    return false;
}

void SessionBot::step_result() {
    if (++result_frames_ < RESULT_READ_FRAMES) return;
    result_frames_ = 0;
    if (takes_ads_ && !video_refused_ && click_if_shown(RESULT_DOUBLE_BUTTON)) return;
    click_if_shown(RESULT_COLLECT_BUTTON);
}

void SessionBot::step_lobby() {
    if (++lobby_frames_ < LOBBY_WAIT_FRAMES) return;
    // A skin window left open (after a level-up show) hides the start button: close it first.
    if (!find_shown(START_BUTTON) && find_shown(SKIN_WINDOW) && click_if_shown(SKIN_BUTTON)) {
        // Then a look at the lobby it uncovered, long enough for a due offer to come up.
        lobby_frames_ = LOBBY_WAIT_FRAMES - LOBBY_UNCOVERED_WAIT_FRAMES;
        return;
    }
    if (shops_) {
        if (const auto shop_click = BotShopper::next_click()) {
            // A press that cannot be made (a hidden or disabled widget) ends the shopping, so
            // the run still starts.
            if (click_if_shown(shop_click->c_str())) return;
        }
    }
    // An offer it does not take it closes: a run started under it could not be played.
    if (click_if_shown(OFFER_CLOSE_BUTTON)) return;
    if (click_if_shown(START_BUTTON)) lobby_frames_ = 0;
}

void SessionBot::step_gauge() {
    if (finger_down_) {
        lift_finger();
        return;
    }
    if (policy_ == ePolicy::kIdle) return;
    if (casual_) {
        step_casual_gauge();
        return;
    }
    InGameUIMgr* ui = InGameUIMgr::inst_;
    BoatGearUI* gauge = ui ? ui->gear() : nullptr;
    if (!gauge || !gauge->is_input_moded_ || !gauge->img_input_) {
        gauge_frames_ = 0;
        return;
    }
    ++gauge_frames_;
    if (policy_ == ePolicy::kOk) {
        if (gauge_frames_ >= OK_TAP_DELAY_FRAMES) tap();
        return;
    }
    // The perfect band as the gauge set it for this gear; the drawn zones shrink once the needle
    // is inside, so they are not read.
    const Setup tuning_default;
    const Setup& s = Setup::inst_ ? *Setup::inst_ : tuning_default;
    const float perfect =
        s.MAX_PERFECT_RATIO - s.PERFECT_RATIO_PER_LEVEL * static_cast<float>(gauge->cur_gear_lv_);
    const float crazy = perfect * s.CRAZY_RATIO;
    const float drain = gauge->cur_speed_ * eng::Time::fixed_delta_time();
    // The tap lands a frame or two from now; aim at the middle of the band.
    const float landing_fill = gauge->img_input_->fill_amount() - 1.5f * drain;
    if (landing_fill <= (perfect + crazy) * 0.5f) tap();
}

void SessionBot::step_flight() {
    if (casual_) {
        step_casual_flight();
        return;
    }
    if (policy_ != ePolicy::kPerfect) {
        lift_finger();
        return;
    }
    InGameMgr* session = InGameMgr::inst_;
    BoatController* boat = session ? session->boat() : nullptr;
    if (!boat || boat->transform()->local_position().y <= BoatController::ROATE_APPLY_MIN_HEIGHT) {
        lift_finger();
        return;
    }
    // Turn rates that bring pitch and roll back to level; a drag sets the change of rate.
    const float pitch = signed_angle(boat->transform()->local_euler_angles().x);
    const float roll =
        boat->skin_obj_ ? signed_angle(boat->skin_obj_->transform()->local_euler_angles().z) : 0.0f;
    const float want_x = -pitch * LEVEL_GAIN;
    const float want_z = -roll * LEVEL_GAIN;
    const float w = static_cast<float>(std::max(eng::Application::screen_width(), 1));
    const float h = static_cast<float>(std::max(eng::Application::screen_height(), 1));
    const float per_px_y =
        BoatController::DRAG_ROTATE_RATIO * BoatController::DEFAULT_SCREEN_HEIGHT / h;
    const float per_px_x =
        -BoatController::DRAG_ROTATE_RATIO * BoatController::DEFAULT_SCREEN_WIDTH / w;
    const glm::vec2 move{
        std::clamp((want_z - boat->rotate_vector_.z) / per_px_x, -MAX_DRAG_STEP, MAX_DRAG_STEP),
        std::clamp((want_x - boat->rotate_vector_.x) / per_px_y, -MAX_DRAG_STEP, MAX_DRAG_STEP)};
    if (!finger_down_) {
        finger_ = eng::Input::reference_to_screen(TAP_POINT);
        eng::Input::pointer_down(FINGER, finger_);
        finger_down_ = true;
        return;
    }
    finger_ += move;
    eng::Input::pointer_move(FINGER, finger_);
}

void SessionBot::lift_finger() {
    if (!finger_down_) return;
    eng::Input::pointer_up(FINGER, finger_);
    finger_down_ = false;
}

void SessionBot::tap() {
    finger_ = eng::Input::reference_to_screen(TAP_POINT);
    eng::Input::pointer_down(FINGER, finger_);
    finger_down_ = true;
    gauge_frames_ = 0;
}

bool SessionBot::click_if_shown(const char* path) {
    if (!find_shown(path)) return false;
    eng::Input::push_click(path);
    click_pause_ = CLICK_PAUSE_FRAMES;
    return true;
}
