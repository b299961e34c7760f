// The lobby's and the run's top panel: the player's gold with a count-up when it changes, and
// two gauges (this run, best run) against the distance of the next level.
#pragma once

#include <cstdint>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Image;
class Text;
class Transform;
}  // namespace eng

class TopPannelUI : public eng::ComponentOf<TopPannelUI> {
public:
    static constexpr float ROTATE_Z_MIN_MAX = 13.7f;            // degrees of marker swing
    static constexpr float GOLD_PRODUCE_SCALE_DURATION = 0.2f;  // s, each scale leg
    static constexpr float GOLD_PRODUCE_DURATION = 1.1f;        // s, the shake between them
    static constexpr float GOLD_PRODUCE_TOTAL_TIME = 1.5f;      // s, the whole count-up
    static constexpr float GOLD_PRODUCE_SCALE = 1.6f;           // counter scale at the peak
    static constexpr float GOLD_SHAKE_STRENGTH = 0.2f;          // scale units on each axis
    static constexpr int GOLD_SHAKE_VIBRATO = 10;
    static constexpr float GOLD_SHAKE_RANDOMNESS = 90.0f;  // degrees
    static constexpr const char* STR_DIST_FORMAT = "{0:0}M";
    // Layout of the distance gauge, in UI units from the marker tip on the bar's centre line.
    static constexpr float CUR_LABEL_DY = -46.0f;   // this run's label, below its bead
    static constexpr float BEST_LABEL_DY = 94.0f;   // the best label, above its pin
    static constexpr float LABEL_OVERHANG = 30.0f;  // how far a label may reach past a bar end

    // Wired in the scene.
    eng::Ref<eng::Transform> gold_label_;  // scaled by the gold animation
    eng::Ref<eng::Text> txt_gold_;
    eng::Ref<eng::Transform> cur_dist_trans_;
    eng::Ref<eng::Text> txt_cur_dist_;
    eng::Ref<eng::Image> cur_dist_bar_;
    eng::Ref<eng::Transform> best_dist_trans_;
    eng::Ref<eng::Text> txt_best_dist_;
    eng::Ref<eng::Image> best_dist_bar_;
    eng::Ref<eng::Text> txt_lv_up_dist_;

    float lv_up_dist_ = 0.0f;        // m: the distance that reaches the next level
    float gold_produce_end_ = 0.0f;  // game-time s the count-up ends; 0 = none running
    int64_t current_gold_ = 0;       // count-up start; 0 until the first non-zero refresh
    int64_t target_gold_ = 0;        // count-up end: the saved gold at the last refresh

    // Full refresh from the player record.
    void update_info();
    // The current-run gauge at move metres.
    void on_update_move_dist(float move);
    // Marker angle about z for a gauge fill: +13.7 at empty, -13.7 at full.
    static float get_rotate_z_by_x_fill(float fill);
    // Distances as the panel shows them: whole metres and a capital M.
    static std::string format_dist(float dist);

    static void describe(eng::FieldList<TopPannelUI>& f);

    void update() override;

private:
    // Puts a tilted marker's tip on the straight bar at fill and keeps its label upright at
    // label_dy above (or below) the tip, clamped near the bar so that it stays on screen.
    static void place_marker(const eng::Ref<eng::Transform>& marker, float fill, float degrees,
                             const eng::Ref<eng::Text>& label, float label_dy);
    void show_gold(int64_t gold);
    void play_gold_animation();
};
