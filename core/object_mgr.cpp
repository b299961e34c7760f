/*
 * Keeps loaded templates and skin icons in two maps and makes scene copies from the templates. A
 * path has to go through cache_object before instantiate_obj can copy it, because copying never
 * loads on demand. awake empties both maps, so anything cached before it runs is lost.
 */
#include "core/object_mgr.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "sim/cam_script.h"

void ObjectMgr::describe(eng::FieldList<ObjectMgr>& f) {
    f.add("screen_touch_block_obj_", &ObjectMgr::screen_touch_block_obj_)
        .add("cam_script_", &ObjectMgr::cam_script_);
}

bool ObjectMgr::cache_object(const std::string& path) {
    // False here does not mean the path is unusable: a repeated call returns false while the
    // template stays ready to copy.
    if (cached_dic_.count(path) != 0) return false;
    // A missing file gets our one line only; a damaged one keeps the reader's line too.
    std::shared_ptr<eng::GameObject> loaded;
    if (eng::ResourceFiles::find(path)) loaded = eng::Resources::load_prefab(path);
    if (!loaded) {
        eng::Log::error("{0}{1}", OBJECT_LOAD_FAILED, path);
        return false;
    }
    loaded->set_active(false);
    cached_dic_.emplace(path, std::move(loaded));
    return true;
}

eng::GameObject* ObjectMgr::instantiate_obj(eng::Transform* parent, const std::string& key) {
    const auto it = cached_dic_.find(key);
    if (it == cached_dic_.end()) return nullptr;
    eng::GameObject* copy = eng::instantiate(it->second, parent);
    if (!copy) return nullptr;
    eng::Transform* t = copy->transform();
    // Only the position comes from the template; a root saved at scale 2 still yields a copy at
    // scale 1.
    t->set_local_position(it->second->transform()->local_position());
    t->set_local_scale(glm::vec3(1.0f));
    t->set_local_rotation(glm::identity<glm::quat>());
    return copy;
}

bool ObjectMgr::uncache_object(const std::string& key) {
    return cached_dic_.erase(key) != 0;
}

void ObjectMgr::precache_atlas(const std::string& atlas_path) {
    const auto atlas = eng::SpriteAtlas::load(atlas_path);
    if (!atlas) return;
    for (const auto& sprite : atlas->sprites()) {
        // emplace leaves an existing entry alone, and all atlases share this map, so a name
        // already taken by an earlier atlas is dropped too.
        if (!map_item_icon_.emplace(sprite->name, sprite).second) {
            eng::Log::warning("Atlas {0}: second sprite named \"{1}\" ignored", atlas_path,
                              sprite->name);
        }
    }
}

glm::vec3 ObjectMgr::get_cam_pos() const {
    const CamScript* cam = cam_script_.get();
    return cam ? cam->transform()->local_position() : glm::vec3(0.0f);
}

void ObjectMgr::awake() {
    inst_ = this;
    cached_dic_.clear();
    map_item_icon_.clear();
}

void ObjectMgr::on_destroy() {
    // A later awake may have replaced inst_; the check keeps that newer instance registered.
    if (inst_ == this) inst_ = nullptr;
    cached_dic_.clear();
}
