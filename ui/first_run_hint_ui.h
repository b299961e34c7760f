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

    // Language keys, with the English text shown while no table holds them.
    static constexpr const char* GAUGE_KEY = "hint_gauge";
    static constexpr const char* GAUGE_TEXT =
        "Tap in the ORANGE zone!\nMAGENTA pays x2, but empty is next to it";
    static constexpr const char* FLIGHT_KEY = "hint_flight";
    static constexpr const char* FLIGHT_TEXT = "Drag to level the boat before it lands";
    static constexpr const char* LANDING_KEY = "hint_landing";
    static constexpr const char* LANDING_TEXT = "Land level: bonus gold and speed!";

    // Wired in the scene: each a strip with a label, worded when it shows.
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
    static void show(const eng::Ref<eng::GameObject>& hint, bool on, const char* key,
                     const char* english);
};
