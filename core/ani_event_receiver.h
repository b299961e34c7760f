// Turns animation events of the boat's grade popup and of the level-up box into game calls:
// the animator on the same object hands every event here by method name.
#pragma once

#include <string>

#include "engine/render/animation_clip.h"
#include "engine/render/animation_event_receiver.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

class BoatController;

class AniEventReceiver : public eng::ComponentOf<AniEventReceiver>,
                         public eng::AnimationEventReceiver {
public:
    static constexpr float LEVEL_UP_BOUNCE_VOLUME = 0.6f;  // divided by the bounce count

    eng::Ref<BoatController> boat_;  // set by the boat when it is created

    // End of the boat's "goodjob" animation.
    void on_ani_end();
    // Each bounce of the level-up prize box: "Sound/Drop_box" on the camera rig.
    void on_level_up_box_bounce(int count);

    void on_animation_event(const std::string& method, const eng::AnimationEventArg& arg) override;
};
