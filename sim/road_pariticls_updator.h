// Inside road templates: switches the decorative particle objects on only near the boat.
#pragma once

#include <vector>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

class RoadPariticlsUpdator : public eng::ComponentOf<RoadPariticlsUpdator> {
public:
    static constexpr float UPDATE_INTERVAL = 0.2f;  // game-time s between checks
    static constexpr float SHOW_DISTANCE = 80.0f;   // units from the boat

    std::vector<eng::Ref<eng::Transform>> list_;  // wired in the template
    double next_update_time_ = 0.0;               // game-time s

    void show_update();

    static void describe(eng::FieldList<RoadPariticlsUpdator>& f);

    void awake() override;
    void update() override;
};
