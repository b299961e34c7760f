// The level-up show on "effect/level_up": the prize box drops, then each skin won is shown on
// its own, the last one becomes the boat's skin and the skin window opens. A full-screen
// blocker swallows taps meanwhile and the session waits for the show to end.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

class LevelProduce : public eng::ComponentOf<LevelProduce> {
public:
    static constexpr float BOAT_ADD_EFFECT_TIME = 3.2f;  // game s before the first boat
    static constexpr float BOAT_NEXT_SHOW_TIME = 1.5f;   // game s each boat is shown
    static constexpr float BOAT_LAST_SHOW_TIME = 2.0f;   // game s the last boat is shown
    static constexpr float LEVEL_UP_VOLUME = 0.6f;

    glm::vec3 BOAT_SHOW_POS{0.0f, 0.3f, 0.0f};           // scene-root coordinates
    std::vector<int32_t>* ref_produce_skins_ = nullptr;  // the session's list, shared
    double produce_effect_end_time_ = 0.0;               // game s
    double produce_boat_show_end_time_ = 0.0;            // game s
    eng::Ref<eng::Transform> cur_produce_boat_;
    int32_t cur_skin_id_ = 0;
    bool is_produceing_ = false;
    bool held_ = false;  // by an ad on screen

    bool is_levelup_produceing() const { return is_produceing_; }

    void skin_add_event(std::vector<int32_t>& added_skins);
    void show_up_next_added_boat();
    void complte_levelup_produce();

    static void describe(eng::FieldList<LevelProduce>& f);

    void update() override;
    void on_destroy() override;

private:
    static void set_blocker(bool shown);
    // While an ad covers the screen the show stands still: its clock and the box's animation
    // wait, so that the player sees it whole once the ad is closed.
    void hold(bool held);
};
