/*
 * Helpers for the concrete layout groups: choosing the children to place, fitting the box, and
 * running a layout from any component of the object.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout_element.h"

namespace eng {

bool LayoutGroup::layout_object_of(const Component& c) {
    const GameObject* go = c.game_object();
    if (!go) return false;
    auto* group = go->get_component<LayoutGroup>();
    if (!group) return false;
    group->layout();
    return true;
}

std::vector<RectTransform*> LayoutGroup::laid_out_children(const Component& owner) {
    std::vector<RectTransform*> out;
    const Transform* t = owner.transform();
    for (int i = 0; t && i < t->child_count(); ++i) {
        GameObject* child = t->child(i)->game_object();
        // Asks for the child's own flag, so a group under an inactive parent can still be laid
        // out.
        if (!child->active_self()) continue;
        const auto* element = child->get_component<LayoutElement>();
        // A disabled LayoutElement loses its say, and the child is placed.
        if (element && element->is_active_and_enabled() && element->ignore_layout()) continue;
        if (auto* rt = child->get_component<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::fit_box_height(RectTransform& owner, float h) {
    // Only the size delta grows; with equal vertical anchors that is the whole height.
    const UiRect before = owner.rect();
    glm::vec2 size = owner.size_delta();
    // Adds the difference, as a stretched box's size delta is not its height: going from 300 to
    // 320 adds 20.
    size.y += h - before.height;
    owner.set_size_delta(size);
}

}  // namespace eng
