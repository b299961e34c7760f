/*
 * Picks which of three first-run hints to show from the session state and the boat's flight,
 * re-evaluated on every update. Each hint has a stored preference that retires it for good once
 * the player has done what it teaches. update combines the phase test with still_wanted, which
 * both answers and records, and passes the result to show, which acts only on a change.
 */
#include "ui/first_run_hint_ui.h"

#include "core/in_game_mgr.h"
#include "data/json_data_mgr.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "ui/widget_calls.h"

namespace {

bool finger_dragged() {
    for (const eng::Touch& t : eng::Input::touches()) {
        if (t.phase == eng::TouchPhase::kMoved) return true;
    }
    return false;
}

}  // namespace

void FirstRunHintUI::describe(eng::FieldList<FirstRunHintUI>& f) {
    f.add("hint_gauge_", &FirstRunHintUI::hint_gauge_)
        .add("hint_flight_", &FirstRunHintUI::hint_flight_)
        .add("hint_landing_", &FirstRunHintUI::hint_landing_);
}

bool FirstRunHintUI::is_done(const char* key) {
    return eng::PlayerPrefs::get_int(key, 0) != 0;
}

// Has a side effect: the first call with done_now true stores the key and saves it. Later calls
// return false at the first test, so the save is not repeated.
bool FirstRunHintUI::still_wanted(const char* key, bool done_now) {
    if (is_done(key)) return false;
    if (!done_now) return true;
    eng::PlayerPrefs::set_int(key, 1);
    if (!eng::PlayerPrefs::save()) eng::Log::warning("Hint {0}: the preference was not saved", key);
    return false;
}

void FirstRunHintUI::update() {
    const InGameMgr* session = InGameMgr::inst_;
    const BoatController* boat = session ? session->boat() : nullptr;
    if (!boat) {
        hide_all();
        return;
    }
    const eGameState state = session->game_state();
    const bool running = state == eGameState::kPlay || state == eGameState::kInputEnd;
    const bool on_gauge = state == eGameState::kPlay;
    // The flight hint covers only the stretch from the jump to the first bounce; from a bounce
    // count of 1 the landing hint takes over.
    const bool in_air =
        state == eGameState::kInputEnd && boat->is_jumped_ && boat->bounce_count_ == 0;
    const bool landed = running && boat->is_jumped_ && boat->bounce_count_ > 0;

    const bool orange_tap = boat->last_input_result_ == eInputResult::kPerfect;
    // The phase test must stay on the left of &&. It keeps still_wanted from running outside the
    // phase, where a result left from earlier could retire the hint unseen.
    show(hint_gauge_, on_gauge && still_wanted(GAUGE_DONE_KEY, orange_tap), GAUGE_KEY, GAUGE_TEXT);

    show(hint_flight_, in_air && still_wanted(FLIGHT_DONE_KEY, in_air && finger_dragged()),
         FLIGHT_KEY, FLIGHT_TEXT);

    const BoatButtom* water = session->water_buttom_.get();
    // One balanced landing is enough to retire the landing hint.
    const bool level_landing = water && water->balanced_landing_cnt_ > 0;
    show(hint_landing_, landed && still_wanted(LANDING_DONE_KEY, level_landing), LANDING_KEY,
         LANDING_TEXT);
}

void FirstRunHintUI::show(const eng::Ref<eng::GameObject>& hint, bool on, const char* key,
                          const char* english) {
    // update calls this repeatedly, so the early return limits the text lookup to the moment a
    // hint appears.
    if (!hint || hint->active_self() == on) return;
    if (on) {
        const JsonDataMgr* data = JsonDataMgr::inst_.get();
        if (auto* label = hint->get_component_in_children<eng::Text>(true)) {
            // Set before the hint is activated, so it never appears with old text; without the
            // data manager the English text is used.
            label->set_text(data ? data->get_localize_str(key, english) : english);
        }
    }
    hint->set_active(on);
}

void FirstRunHintUI::on_disable() {
    hide_all();
}

void FirstRunHintUI::hide_all() {
    set_visible(hint_gauge_, false);
    set_visible(hint_flight_, false);
    set_visible(hint_landing_, false);
}
