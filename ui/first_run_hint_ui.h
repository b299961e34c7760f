// Short hints for a new player during the first runs: where to tap on the gauge, to drag in the
// air, what a level landing pays. Each stops for good (in the preference store) once the player
// has done what it says. Hints only show text: they never stop the run or take a touch.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
}

class FirstRunHintUI : public eng::ComponentOf<FirstRunHintUI> {
public:
    // Preference keys, 1 once the player has done it.
    static constexpr const char* GAUGE_DONE_KEY = "hint_gauge_done";
    static constexpr const char* FLIGHT_DONE_KEY = "hint_flight_done";
    static constexpr const char* LANDING_DONE_KEY = "hint_landing_done";

    // Wired in the scene: labels with their localised texts.
    eng::Ref<eng::GameObject> hint_gauge_;
    eng::Ref<eng::GameObject> hint_flight_;
    eng::Ref<eng::GameObject> hint_landing_;

    static bool is_done(const char* key);

    static void describe(eng::FieldList<FirstRunHintUI>& f);

    void update() override;
    void on_disable() override;

private:
    // Marks the hint done once the player did it; true while the hint is still wanted.
    static bool still_wanted(const char* key, bool done_now);
    void hide_all();
};
