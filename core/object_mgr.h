// The in-game scene's asset cache (templates loaded once by path, copied from there) and the
// registry of the scene objects several systems share.
#pragma once

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class EventTrigger;
class GameObject;
struct Sprite;
class Transform;
}  // namespace eng

class CamScript;
class JumpBoardData;
class LevelProduce;

class ObjectMgr : public eng::ComponentOf<ObjectMgr> {
public:
    static constexpr const char* OBJECT_LOAD_FAILED = "Object Load Failed! - ";  // + the path

    std::map<std::string, std::shared_ptr<eng::GameObject>> cached_dic_;  // templates by path
    eng::Ref<eng::EventTrigger> tap_event_;             // wired: full-screen tap area behind the UI
    eng::Ref<eng::GameObject> screen_touch_block_obj_;  // wired: blocker during the level-up show
    eng::Ref<CamScript> cam_script_;                    // wired: the camera rig
    eng::Ref<JumpBoardData> jump_board_;                // the one jump board (cache_load)
    eng::Ref<eng::GameObject> boat_destroy_;            // the wreck (cache_boat)
    eng::Ref<eng::GameObject> balance_guide_;           // the balance guide (cache_boat)
    std::map<std::string, std::shared_ptr<eng::Sprite>> map_item_icon_;  // skin icons by name
    eng::Ref<LevelProduce> level_produce_;  // the level-up show (cache_effect)

    static inline ObjectMgr* inst_ = nullptr;

    // False when already cached or when nothing loads (one error line). Templates are stored
    // deactivated so that every copy starts inactive.
    bool cache_object(const std::string& path);
    // An inactive copy under parent (nullptr = scene root) with the template's local position,
    // unit scale and identity rotation; nullptr when key is not cached.
    eng::GameObject* instantiate_obj(eng::Transform* parent, const std::string& key);
    // Copies already made are untouched.
    bool uncache_object(const std::string& key);
    // Every sprite under atlas_path into map_item_icon_; the first of a duplicate name stays.
    void precache_atlas(const std::string& atlas_path);
    // Local position of the camera rig: where non-attached sound effects play.
    glm::vec3 get_cam_pos() const;

    // The scene wires the tap area, the touch blocker and the camera rig.
    static void describe(eng::FieldList<ObjectMgr>& f);

    void awake() override;
    void on_destroy() override;
};
