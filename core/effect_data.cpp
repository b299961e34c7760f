/*
 * Arms a real-time deadline when an effect awakes; the first update past it calls the registered
 * callbacks and then destroys the object. The flag and the play time are read in awake(), so they
 * have to be in place by then. Scaling is separate and may reach down the whole object tree.
 */
#include "core/effect_data.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace {

void scale_particle_systems(eng::Transform* t, const glm::vec3& scale) {
    if (t->get_component<eng::ParticleSystem>()) t->set_local_scale(scale);
    for (int i = 0; i < t->child_count(); ++i) scale_particle_systems(t->child(i), scale);
}

}  // namespace

void EffectData::describe(eng::FieldList<EffectData>& f) {
    f.add("play_time_", &EffectData::play_time_)
        .add("is_self_destroy_", &EffectData::is_self_destroy_);
}

int EffectData::add_destroy_cb(DestroyCallback cb) {
    const int id = next_destroy_cb_id_++;
    destroy_cb_.emplace(id, std::move(cb));
    return id;
}

void EffectData::remove_destroy_cb(int id) {
    destroy_cb_.erase(id);
}

void EffectData::change_scale(float scale, bool apply_partical_system) {
    const glm::vec3 s(scale);
    transform()->set_local_scale(s);
    if (apply_partical_system) scale_particle_systems(transform(), s);
}

void EffectData::awake() {
    if (is_self_destroy_) destroy_time_ = eng::Time::real_time_since_startup() + play_time_;
}

void EffectData::update() {
    if (!is_self_destroy_ || destroy_time_ == 0.0) return;
    if (eng::Time::real_time_since_startup() <= destroy_time_) return;
    // A callback may remove itself or others; walk a snapshot.
    const auto callbacks = destroy_cb_;
    for (const auto& [id, cb] : callbacks) {
        if (cb) cb(transform());
    }
    // Zero disarms the timer, so an update that still arrives before the object is gone does not
    // call the callbacks again.
    destroy_time_ = 0.0;
    eng::destroy(game_object());
}
