/*
 * Fills the panel from the player record in update_info(), moves this run's gauge in
 * on_update_move_dist() and runs the gold count in update(). update_info() has to come first,
 * since it loads lv_up_dist_, which the run gauge divides by. When the gold changes it also sets
 * an end time; update() then interpolates from current_gold_ to target_gold_ until that time
 * passes, while a tween sequence scales the label.
 */
#include "ui/top_pannel_ui.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/float_to_int.h"
#include "core/util.h"
#include "data/json_data_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/whole_number_format.h"
#include "ui/widget_calls.h"

namespace {

void set_rotate_z(eng::Transform* t, float degrees) {
    if (t) t->set_local_euler_angles({0.0f, 0.0f, degrees});
}

}  // namespace

void TopPannelUI::describe(eng::FieldList<TopPannelUI>& f) {
    f.add("gold_label_", &TopPannelUI::gold_label_)
        .add("txt_gold_", &TopPannelUI::txt_gold_)
        .add("cur_dist_trans_", &TopPannelUI::cur_dist_trans_)
        .add("txt_cur_dist_", &TopPannelUI::txt_cur_dist_)
        .add("cur_dist_bar_", &TopPannelUI::cur_dist_bar_)
        .add("best_dist_trans_", &TopPannelUI::best_dist_trans_)
        .add("txt_best_dist_", &TopPannelUI::txt_best_dist_)
        .add("best_dist_bar_", &TopPannelUI::best_dist_bar_)
        .add("txt_lv_up_dist_", &TopPannelUI::txt_lv_up_dist_);
}

std::string TopPannelUI::format_dist(float dist) {
    return format_whole_number(STR_DIST_FORMAT, dist);
}

float TopPannelUI::get_rotate_z_by_x_fill(float fill) {
    return (1.0f - fill) * (ROTATE_Z_MIN_MAX * 2.0f) - ROTATE_Z_MIN_MAX;
}

void TopPannelUI::update_info() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data) return;
    const UserInfo& user = data->user_;
    lv_up_dist_ = data->lv_obj_.Getdistance(data->level_row(user.level()));
    set_label(txt_lv_up_dist_, format_dist(lv_up_dist_));

    set_label(txt_cur_dist_, format_dist(0.0f));
    if (cur_dist_bar_) cur_dist_bar_->set_fill_amount(0.0f);
    place_marker(cur_dist_trans_, 0.0f, ROTATE_Z_MIN_MAX, txt_cur_dist_, CUR_LABEL_DY);

    // The image clamps the fill itself.
    const float best = user.best_dist();
    set_label(txt_best_dist_, format_dist(best));
    // A level distance of 0 counts as reached, which also avoids the division. A best of 750
    // against 500 gives 1.5; the pin below uses 1.0.
    const float b = lv_up_dist_ != 0.0f ? best / lv_up_dist_ : 1.0f;
    if (best_dist_bar_) best_dist_bar_->set_fill_amount(b);
    if (best_dist_trans_) {
        eng::GameObject* marker = best_dist_trans_->game_object();
        marker->set_active(best != 0.0f);
        if (best != 0.0f) {
            // Past the level the pin stands at the full end; tilted further it would fall onto
            // the level label and this run's bead.
            const float shown = std::isfinite(b) ? std::clamp(b, 0.0f, 1.0f) : 1.0f;
            place_marker(best_dist_trans_, shown, get_rotate_z_by_x_fill(shown), txt_best_dist_,
                         BEST_LABEL_DY);
        }
    }

    const int64_t g = user.gold();
    // No count-up starts from 0: the first amount is simply shown.
    if (current_gold_ == 0) {
        current_gold_ = g;
        show_gold(g);
    } else if (current_gold_ == g) {
        show_gold(g);
    } else {
        play_gold_animation();
        gold_produce_end_ = static_cast<float>(eng::Time::time()) + GOLD_PRODUCE_TOTAL_TIME;
        // target_gold_ still holds the amount of the previous refresh, which is why it is
        // overwritten only at the end. If 100 was saved before and 160 now, the count runs from
        // 100 to 160.
        current_gold_ = target_gold_;
        show_gold(current_gold_);
    }
    target_gold_ = g;
}

void TopPannelUI::play_gold_animation() {
    if (!gold_label_) return;
    eng::Transform& t = *gold_label_;
    // A sequence still running would fight the new one over the same scale.
    eng::kill_tweens(t);
    auto seq = eng::TweenManager::instance().sequence();
    // Ties the sequence to the label, the object that kill_tweens() is given here and in update().
    seq->set_target(&t);
    // The three legs last 0.2 + 1.1 + 0.2 = 1.5 s, the same as GOLD_PRODUCE_TOTAL_TIME, so scale
    // and count end together.
    seq->append(eng::do_scale(t, GOLD_PRODUCE_SCALE, GOLD_PRODUCE_SCALE_DURATION));
    seq->append(eng::do_shake_scale(t, GOLD_PRODUCE_DURATION, glm::vec3(GOLD_SHAKE_STRENGTH),
                                    GOLD_SHAKE_VIBRATO, GOLD_SHAKE_RANDOMNESS, true));
    seq->append(eng::do_scale(t, 1.0f, GOLD_PRODUCE_SCALE_DURATION));
}

void TopPannelUI::on_update_move_dist(float move) {
    // With no level distance the gauge is empty at 0 and full after any movement.
    const float fill = lv_up_dist_ > 0.0f ? std::clamp(move / lv_up_dist_, 0.0f, 1.0f)
                                          : (move > 0.0f ? 1.0f : 0.0f);
    if (cur_dist_bar_) cur_dist_bar_->set_fill_amount(fill);
    set_label(txt_cur_dist_, format_dist(move));
    place_marker(cur_dist_trans_, fill, get_rotate_z_by_x_fill(fill), txt_cur_dist_, CUR_LABEL_DY);
}

void TopPannelUI::place_marker(const eng::Ref<eng::Transform>& marker, float fill, float degrees,
                               const eng::Ref<eng::Text>& label, float label_dy) {
    if (!marker) return;
    set_rotate_z(marker.get(), degrees);
    auto* rt = marker->game_object()->get_component<eng::RectTransform>();
    eng::RectTransform* bar = rt ? rt->parent_rect_transform() : nullptr;
    if (!bar) return;
    // The marker turns about its pivot, a radius below its tip; move the pivot so that the tip
    // lands on the bar's centre line where the fill ends.
    const float width = bar->rect().width;
    const float radius = rt->rect().height;
    const float a = glm::radians(degrees);
    // Measured from the bar's centre: on a bar 400 wide, a fill of 0.25 puts the tip at -100. With
    // radius 100 and 6.85 degrees the pivot then goes to about (-88, -99).
    const float tip_x = (fill - 0.5f) * width;
    rt->set_anchored_position({tip_x + radius * std::sin(a), -radius * std::cos(a)});
    if (!label) return;
    auto* label_rt = label->game_object()->get_component<eng::RectTransform>();
    if (!label_rt) return;
    // Upright, on its own side of the bar, and held back near the ends.
    const float reach = width * 0.5f + LABEL_OVERHANG - label_rt->rect().width * 0.5f;
    const float dx = std::clamp(tip_x, -reach, reach) - tip_x;
    // The label is a child turned with the marker, so the wanted offset (dx, label_dy) is rotated
    // by -degrees into the marker's frame.
    label_rt->set_anchored_position(
        {dx * std::cos(a) + label_dy * std::sin(a), -dx * std::sin(a) + label_dy * std::cos(a)});
    set_rotate_z(label->game_object()->transform(), -degrees);
}

void TopPannelUI::update() {
    if (gold_produce_end_ == 0.0f) return;
    const float now = static_cast<float>(eng::Time::time());
    if (now <= gold_produce_end_) {
        // Runs from 0 to 1: with 0.5 s of 1.5 left, k is about 0.67, and a count from 100 to 160
        // shows 140.
        const float k = 1.0f - (gold_produce_end_ - now) / GOLD_PRODUCE_TOTAL_TIME;
        // In double: the gap between two 64-bit amounts need not fit in 64 bits.
        const double from = static_cast<double>(current_gold_);
        const double step = k * (static_cast<double>(target_gold_) - from);
        // At the end the integer itself is shown, as a double cannot hold every large 64-bit
        // amount exactly.
        show_gold(k >= 1.0f ? target_gold_ : saturate_to_int64(from + step));
        return;
    }
    // Clearing the end time makes this block run once per count-up; the label is then put back to
    // scale 1 wherever the tween stood.
    gold_produce_end_ = 0.0f;
    current_gold_ = target_gold_;
    if (gold_label_) {
        eng::kill_tweens(*gold_label_);
        gold_label_->set_local_scale(glm::vec3(1.0f));
    }
    show_gold(target_gold_);
}

void TopPannelUI::show_gold(int64_t gold) {
    set_label(txt_gold_, Util::GetDisplayGoldBeginM(gold, false));
}
