// Carried by effect templates: destroys a finished effect on real time and scales its
// particle systems along with it.
#pragma once

#include <functional>
#include <map>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"

namespace eng {
class Transform;
}

class EffectData : public eng::ComponentOf<EffectData> {
public:
    using DestroyCallback = std::function<void(eng::Transform*)>;

    float play_time_ = 0.0f;        // s the effect plays before it destroys itself (template)
    bool is_self_destroy_ = false;  // set on the template
    double destroy_time_ = 0.0;     // real-time s since start-up; 0 = none
    std::map<int, DestroyCallback> destroy_cb_;  // called with the effect's transform
    int next_destroy_cb_id_ = 0;

    // Returns the id that removes the callback again.
    int add_destroy_cb(DestroyCallback cb);
    void remove_destroy_cb(int id);

    void change_scale(float scale, bool apply_partical_system);

    // Templates set the play time and the self-destroy flag.
    static void describe(eng::FieldList<EffectData>& f);

    void awake() override;
    void update() override;
};
