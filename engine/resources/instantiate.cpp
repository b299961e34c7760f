/*
 * Both overloads refuse a null original with an error and nullptr, then work in two steps on a
 * local ObjectCopier: copy() builds the tree and finish() completes it.
 */
#include "engine/resources/instantiate.h"

#include "engine/platform/log.h"
#include "engine/resources/object_copier.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace eng {

GameObject* instantiate(const GameObject* original, Transform* parent, bool keep_world) {
    if (!original) {
        Log::error("instantiate: no original given; nothing copied");
        return nullptr;
    }
    ObjectCopier copier;
    // The active scene is passed only when there is no parent; otherwise the parent decides where
    // the copy goes.
    GameObject* copy =
        copier.copy(*original, parent ? nullptr : SceneManager::active_scene(), parent, keep_world);
    copier.finish();
    return copy;
}

GameObject* instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation) {
    if (!original) {
        Log::error("instantiate: no original given; nothing copied");
        return nullptr;
    }
    ObjectCopier copier;
    GameObject* copy = copier.copy(*original, SceneManager::active_scene(), nullptr, false);
    // Set before finish(), so the copy is already in place when it is completed. It is a root, so
    // its local pose is its world pose.
    copy->transform()->set_local_position(position);
    copy->transform()->set_local_rotation(rotation);
    copier.finish();
    return copy;
}

}  // namespace eng
