// The endless course: three 200-unit road pieces recycled at each origin shift, and the
// distance markers of finished runs with the best one flagged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "sim/marker_data.h"

namespace eng {
class Transform;
}

class RoadManager : public eng::ComponentOf<RoadManager> {
public:
    static constexpr float ROAD_DIST = 200.0f;  // units: one road piece and one origin shift
    static constexpr int ROAD_CACHE_COUNT = 3;  // road pieces kept alive
    static constexpr int DIST_MARKER_MAX = 30;  // markers kept, oldest dropped first
    static constexpr const char* DIST_MARKER_FONT = "font";
    static constexpr const char* DIST_MARKER_BEST = "best";
    static constexpr const char* STR_DIST_FORMAT =
        "{0}M";  // of the distance rounded to whole metres
    // Metres in front of the best marker kept clear of other markers: seen from behind, a
    // nearer sign covers the best sign's number while the best badge still shows above it, so
    // the pair reads as "BEST" over the wrong distance.
    static constexpr float BEST_CLEAR_DIST = 100.0f;

    std::vector<MarkerData> dist_marker_list_;         // oldest first
    std::optional<MarkerData> best_score_;             // the marker flagged as best
    std::vector<std::string> cached_roads_;            // road template paths, table order
    std::vector<eng::Ref<eng::Transform>> road_list_;  // live pieces, nearest first

    void add_road_prefab_name(const std::string& name);
    void on_load_game();
    void on_reset_game();
    void on_boat_pos_reset();
    void add_result_dist_marker(float result_dist, bool is_best);
    // -1 for no entries, 0 for one, else uniform in [0, count).
    static int get_random_index(int count);

    void prepare_road_obj(std::vector<eng::Ref<eng::Transform>>& objs,
                          const std::vector<std::string>& names);
    void move_road_obj(std::vector<eng::Ref<eng::Transform>>& objs);
    void update_result_dist_marker_view();
    // Keeps at most DIST_MARKER_MAX markers; losing the best one drops the flag with it.
    void drop_oldest_markers();
    // Whether a marker stands in the stretch kept clear in front of the best marker.
    bool hides_best(const MarkerData& m) const;

    void awake() override;

private:
    void hide_markers_before_best();
};
