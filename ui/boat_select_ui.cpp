/*
 * Runs the skin window as a two-state toggle that slides between a recorded closed position and a
 * fixed offset from it. awake records that position and hides the window, and initialize_skin_list
 * then finds the grid inside it and has it built from the saved skins. Opening and closing both
 * tell the UI hub, which tracks the back-key target and the boat select mode. Unlocks are passed
 * on to the grid and raise a new mark, which stays until a reset that follows a further play.
 */
#include "ui/boat_select_ui.h"

#include "core/in_game_mgr.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/boat_scroll_ui.h"
#include "ui/button_click_sound.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/widget_calls.h"

namespace {

// Falls back to 0 without a session, so that callers can compare counts without a null check.
int32_t play_count() {
    return InGameMgr::inst_ ? InGameMgr::inst_->game_play_cnt() : 0;
}

// The window is a UI box: its local y is the anchored y.
float window_y(const eng::Transform& window) {
    const auto* rt = window.game_object()->get_component<eng::RectTransform>();
    return rt ? rt->anchored_position().y : window.local_position().y;
}

void set_window_y(eng::Transform& window, float y) {
    if (auto* rt = window.game_object()->get_component<eng::RectTransform>()) {
        rt->set_anchored_position({rt->anchored_position().x, y});
    } else {
        glm::vec3 p = window.local_position();
        p.y = y;
        window.set_local_position(p);
    }
}

}  // namespace

void BoatSelectUI::describe(eng::FieldList<BoatSelectUI>& f) {
    f.add("select_window_", &BoatSelectUI::select_window_)
        .add("new_btn_mark_", &BoatSelectUI::new_btn_mark_)
        .add("level_info_", &BoatSelectUI::level_info_)
        .add("txt_level_", &BoatSelectUI::txt_level_)
        .add("txt_currency_", &BoatSelectUI::txt_currency_)
        .add("btn_open_", &BoatSelectUI::btn_open_)
        .add("btn_close_", &BoatSelectUI::btn_close_);
}

void BoatSelectUI::awake() {
    is_open_ = false;
    if (select_window_) {
        // This is the closed position, and both slide targets are computed from it, so it must be
        // read before anything moves the window.
        window_start_y_ = window_y(*select_window_);
        select_window_->game_object()->set_active(false);
    }
    set_visible(level_info_.get(), false);
    if (listeners_added_) return;
    // Wired here: documents cannot bind methods.
    if (btn_open_) btn_open_->on_click().add_listener([this] { on_btn_open_ui(); });
    if (btn_close_) btn_close_->on_click().add_listener([this] { on_btn_open_ui(); });
    listeners_added_ = true;
}

// open_window gave the hub a pointer to this object, which must not outlive it.
void BoatSelectUI::on_destroy() {
    InGameUIMgr::forget_menu(this);
}

void BoatSelectUI::initialize_skin_list() {
    if (select_window_) {
        scroll_ui_ = select_window_->game_object()->get_component_in_children<BoatScrollUI>(true);
    }
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!scroll_ui_ || !data) {
        eng::Log::error("BoatSelectUI: no skin grid in the window; the skin list is not built");
        return;
    }
    scroll_ui_->create_skin_list(data->game_.skin_list());
}

// The open and close buttons and the back key all come through here, so each of them plays the
// click.
void BoatSelectUI::on_btn_open_ui() {
    if (is_open_) {
        close_window();
    } else {
        open_window();
    }
    play_button_click(CLICK_VOLUME);
}

void BoatSelectUI::close_window() {
    slide_window_to(window_start_y_, true);
    set_visible(level_info_.get(), false);
    // The state flips at once, while the window object stays active until the slide ends. A tap
    // during the slide therefore reopens it.
    is_open_ = false;
    // A closed window is no back-key target: the next press pauses the run or asks to quit.
    InGameUIMgr::forget_menu(this);
    if (InGameUIMgr* hub = InGameUIMgr::inst_) hub->on_boat_select_mode(false);
}

void BoatSelectUI::open_window() {
    if (select_window_) select_window_->game_object()->set_active(true);
    // Measured from the recorded start and not from the current position, so reopening halfway
    // through a close still ends in the right place. A start of 1200 gives a target of 0.
    slide_window_to(window_start_y_ + Y_MOVE_VALUE, false);
    set_visible(level_info_.get(), true);
    if (InGameUIMgr* hub = InGameUIMgr::inst_) hub->set_last_menu_ui(this);
    if (const JsonDataMgr* data = JsonDataMgr::inst_.get()) {
        const int level = data->user_.level();
        if (txt_currency_) txt_currency_->set_text(data->get_currency_txt_by_lv(level));
        // Levels are stored from 0 and shown from 1, so level 0 reads "1".
        if (txt_level_) txt_level_->set_text(std::to_string(level + 1));
    }
    is_open_ = true;
    if (scroll_ui_) scroll_ui_->on_open_view();
    if (InGameUIMgr* hub = InGameUIMgr::inst_) hub->on_boat_select_mode(true);
}

void BoatSelectUI::slide_window_to(float y, bool hide_at_end) {
    if (!select_window_) return;
    eng::Transform* window = select_window_.get();
    // A slide still running would fight this one.
    eng::TweenManager::instance().kill(window);
    // The getter and setter use the raw pointer, so the tween gets this reference as its test that
    // the window still exists.
    const eng::Ref<eng::Transform> alive(window);
    auto tween = eng::do_float([window] { return window_y(*window); },
                               [window](float v) { set_window_y(*window, v); }, y, TWEEN_DURATION,
                               window, [alive] { return static_cast<bool>(alive); });
    if (hide_at_end) {
        tween->on_complete([alive] {
            if (alive) alive->game_object()->set_active(false);
        });
    }
}

void BoatSelectUI::on_unlock_skin(int _skin_id) {
    if (scroll_ui_) scroll_ui_->on_unlock_skin(_skin_id);
    // The play count is noted only when the mark goes from hidden to shown; a further unlock while
    // it is up keeps the earlier count.
    if (new_btn_mark_ && !new_btn_mark_->active_self()) {
        new_btn_mark_->set_active(true);
        new_marked_play_cnt_ = play_count();
    }
}

void BoatSelectUI::on_reset_game() {
    // A mark raised at play count 3 survives a reset while the count is still 3 and is cleared by
    // a reset at 4.
    if (play_count() == new_marked_play_cnt_) return;
    set_visible(new_btn_mark_.get(), false);
    if (scroll_ui_) scroll_ui_->set_hide_new_mark();
}

bool BoatSelectUI::close_by_back_press() {
    // The back key only ever closes the window; it never opens it.
    if (is_open_) on_btn_open_ui();
    // Returns true whether or not the window was open.
    return true;
}
