// A player who taps the run's gauge at a chosen grade: it watches the gauge and puts a touch down
// on the frame that gives that grade.
#pragma once

#include "core/e_game_state.h"
#include "core/in_game_mgr.h"
#include "core/setup.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "sim/boat_gear_ui.h"
#include "sim/e_input_result.h"

namespace boat_test {

class GaugeTapper {
public:
    static constexpr float FRAME = 0.02f;  // s
    static constexpr int64_t SOURCE = 1;   // pointer id of the taps

    GaugeTapper(BoatGearUI* gauge, eInputResult grade) : gauge_(gauge), grade_(grade) {}

    // Call before the frame's Input::begin_frame; true on a frame that taps.
    bool poll() {
        if (down_) {
            eng::Input::pointer_up(SOURCE, eng::Input::reference_to_screen(POINT));
            down_ = false;
        }
        if (!should_tap()) return false;
        eng::Input::pointer_down(SOURCE, eng::Input::reference_to_screen(POINT));
        down_ = true;
        ++taps_;
        return true;
    }

    int taps() const { return taps_; }

private:
    static constexpr glm::vec2 POINT{360.0f, 380.0f};  // reference pixels (y up), below the UI

    bool should_tap() const {
        const InGameMgr* session = InGameMgr::inst_;
        if (!gauge_ || !gauge_->is_input_moded_ || !gauge_->img_input_ || !Setup::inst_ ||
            !session || session->game_state() != eGameState::kPlay) {
            return false;
        }
        const Setup& s = *Setup::inst_;
        const float fill = gauge_->img_input_->fill_amount();
        // The zone images shrink to the needle once it is inside, so the zone is read from the
        // tuning record for the gear the gauge was started for.
        const float perfect = s.MAX_PERFECT_RATIO -
                              s.PERFECT_RATIO_PER_LEVEL * static_cast<float>(gauge_->cur_gear_lv_);
        // The tap area updates before the gauge, so the tap is graded on the fill seen here.
        const float drain = gauge_->cur_speed_ * FRAME;
        switch (grade_) {
            case eInputResult::kPerfect:  // the first frame inside the zone
                return fill <= perfect;
            case eInputResult::kOk:  // the latest ok: the next frame would be good
                return fill - drain <= perfect + s.GOOD_LIMIT_RATIO;
            default:
                return false;
        }
    }

    BoatGearUI* gauge_;
    eInputResult grade_;
    bool down_ = false;
    int taps_ = 0;
};

}  // namespace boat_test
