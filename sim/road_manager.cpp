/*
 * Keeps a row of road pieces, and the distance markers standing along it, in step with a course
 * that is shifted back one piece length at a time. Loading a game fills the row and puts the
 * markers at their full distances. Each shift then drops the front piece, moves the rest back,
 * appends a new one and moves the visible markers by the same amount. A finished run adds a marker
 * to a capped list; best_score_ holds a copy of a list entry, so the two must be changed together.
 */
#include "sim/road_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>

#include "core/def.h"
#include "core/object_mgr.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace {

void set_child_active(eng::GameObject* go, const char* child, bool active) {
    if (!go) return;
    if (eng::GameObject* c = go->find(child)) c->set_active(active);
}

// A marker without the text child stays in place unlabelled and the problem is logged. The marker
// itself must not be null.
void set_marker_text(eng::GameObject* marker, float dist) {
    eng::GameObject* font = marker->find(RoadManager::DIST_MARKER_FONT);
    eng::Text* text = font ? font->get_component<eng::Text>() : nullptr;
    if (!text) {
        eng::Log::error("RoadManager: marker has no \"{0}\" text; distance {1} not shown",
                        RoadManager::DIST_MARKER_FONT, dist);
        return;
    }
    // Rounded in double: lround has no answer for a distance beyond 64 bits or not a number.
    const double metres = std::isfinite(dist) ? std::round(static_cast<double>(dist)) : 0.0;
    // A small negative distance such as -0.3 rounds to negative zero, which would print as "-0";
    // the comparison swaps it for plain zero.
    text->set_text(eng::Log::compose(RoadManager::STR_DIST_FORMAT,
                                     fmt::format("{:.0f}", metres == 0.0 ? 0.0 : metres)));
}

}  // namespace

// The generator is not reseeded here: the app seeds it once (from --seed, or a fresh seed it
// logs), so a run can be replayed.
void RoadManager::awake() {
    // cached_roads_ is left alone, so template names added before this call survive it.
    dist_marker_list_.clear();
    best_score_.reset();
    road_list_.clear();
}

// Repeats are kept, so a name added twice is drawn twice as often.
void RoadManager::add_road_prefab_name(const std::string& name) {
    cached_roads_.push_back(name);
}

void RoadManager::on_load_game() {
    prepare_road_obj(road_list_, cached_roads_);
    on_reset_game();
}

// Writes the full distance back, undoing all shifts, and shows again the markers that passed
// behind the start.
void RoadManager::on_reset_game() {
    for (const auto& m : dist_marker_list_) {
        if (!m.go_) continue;
        m.go_->transform()->set_local_position({0.0f, 0.0f, m.dist_});
        m.go_->set_active(!hides_best(m));
    }
}

// The front piece has to go first, because a new piece is placed by the current row length: 0,
// 200, 400 becomes 0, 200, and the new one lands at 400.
void RoadManager::on_boat_pos_reset() {
    move_road_obj(road_list_);
    prepare_road_obj(road_list_, cached_roads_);
    update_result_dist_marker_view();
}

int RoadManager::get_random_index(int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    return eng::Random::game().range(0, count);
}

void RoadManager::prepare_road_obj(std::vector<eng::Ref<eng::Transform>>& objs,
                                   const std::vector<std::string>& names) {
    if (names.empty()) return;
    ObjectMgr* om = ObjectMgr::inst_;
    if (!om) {
        eng::Log::error("RoadManager: no asset cache; road pieces not built");
        return;
    }
    // A template that cannot be copied is left out of the draw, so the row always ends.
    std::vector<std::string> usable = names;
    while (objs.size() < static_cast<std::size_t>(ROAD_CACHE_COUNT)) {
        const int idx = get_random_index(static_cast<int>(usable.size()));
        if (idx < 0) {
            eng::Log::error("RoadManager: no road template can be copied; {0} of {1} pieces",
                            objs.size(), ROAD_CACHE_COUNT);
            return;
        }
        eng::GameObject* road =
            om->instantiate_obj(transform(), usable[static_cast<std::size_t>(idx)]);
        if (!road) {
            usable.erase(usable.begin() + idx);
            continue;
        }
        road->transform()->set_local_position(
            {0.0f, 0.0f, ROAD_DIST * static_cast<float>(objs.size())});
        road->set_active(true);
        objs.emplace_back(road->transform());
    }
}

void RoadManager::move_road_obj(std::vector<eng::Ref<eng::Transform>>& objs) {
    if (objs.empty()) return;
    if (objs.front()) eng::destroy(objs.front()->game_object());
    objs.erase(objs.begin());
    for (const auto& road : objs) {
        if (!road) continue;
        glm::vec3 p = road->local_position();
        p.z -= ROAD_DIST;
        road->set_local_position(p);
    }
}

void RoadManager::add_result_dist_marker(float result_dist, bool is_best) {
    eng::GameObject* go = ObjectMgr::inst_
                              ? ObjectMgr::inst_->instantiate_obj(transform(), Def::DIST_MARKER)
                              : nullptr;
    if (!go) {
        eng::Log::error("RoadManager: \"{0}\" not cached; no marker for {1}", Def::DIST_MARKER,
                        result_dist);
        return;
    }
    // Places the marker as on a course already shifted: 450 gives 450 - 2 * 200 = 50. The list
    // keeps 450 for on_reset_game.
    go->transform()->set_local_position({0.0f, 0.0f, std::fmod(result_dist, ROAD_DIST)});
    go->set_active(true);
    set_marker_text(go, result_dist);
    set_child_active(go, DIST_MARKER_BEST, is_best);
    dist_marker_list_.push_back(MarkerData{go, result_dist});
    // Trimming comes before the best flag moves: if the old best is dropped here, best_score_ is
    // empty below and its destroyed object is not touched.
    drop_oldest_markers();
    if (is_best) {
        if (best_score_) set_child_active(best_score_->go_.get(), DIST_MARKER_BEST, false);
        best_score_ = dist_marker_list_.back();
    }
    hide_markers_before_best();
}

// With the best at 500, a marker at 450 is hidden, while those at 400 and 510 stay. Another marker
// at exactly 500 is hidden too.
bool RoadManager::hides_best(const MarkerData& m) const {
    if (!best_score_ || m.go_ == best_score_->go_) return false;
    const float ahead = best_score_->dist_ - m.dist_;
    return ahead >= 0.0f && ahead < BEST_CLEAR_DIST;
}

void RoadManager::hide_markers_before_best() {
    for (const auto& m : dist_marker_list_) {
        if (m.go_ && hides_best(m)) m.go_->set_active(false);
    }
}

void RoadManager::drop_oldest_markers() {
    while (dist_marker_list_.size() > static_cast<std::size_t>(DIST_MARKER_MAX)) {
        const MarkerData& oldest = dist_marker_list_.front();
        // oldest refers into the vector, so the erase must come last.
        if (best_score_ && best_score_->go_ == oldest.go_) best_score_.reset();
        if (oldest.go_) eng::destroy(oldest.go_.get());
        dist_marker_list_.erase(dist_marker_list_.begin());
    }
}

void RoadManager::update_result_dist_marker_view() {
    for (const auto& m : dist_marker_list_) {
        // Hidden markers are not moved; their positions stay stale until on_reset_game rewrites
        // them.
        if (!m.go_ || !m.go_->active_self()) continue;
        glm::vec3 p = m.go_->transform()->local_position();
        p.z -= ROAD_DIST;
        m.go_->transform()->set_local_position(p);
        // A marker at 250 moves to 50 and stays; the next shift takes it to -150 and hides it.
        if (p.z < 0.0f) m.go_->set_active(false);
    }
}
