/*
 * Reads the server address from the settings and runs the opening animation, whose tween id links
 * starting it to checking it.
 */
#include "core/def.h"

#include "engine/platform/settings.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr const char* BOUNCE_IN_TWEEN_ID = "bounce_in";
constexpr float BOUNCE_IN_DURATION = 0.7f;  // s

}  // namespace

std::string Def::get_net_url() {
    return eng::Settings::get("net_url");
}

void Def::set_tween_out_bounce_scale(eng::Transform& target) {
    target.set_local_scale(glm::vec3(0.0f));
    eng::do_scale(target, 1.0f, BOUNCE_IN_DURATION)
        ->set_ease(eng::Ease::kOutBounce)
        .set_update(true)
        .set_id(BOUNCE_IN_TWEEN_ID);
}

bool Def::is_tween_complete(const eng::Transform& target) {
    // Looks only for this id, so other tweens on the target do not count.
    return !eng::TweenManager::instance().is_tweening(&target, BOUNCE_IN_TWEEN_ID);
}
