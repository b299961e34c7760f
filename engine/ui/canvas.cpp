#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/letterbox.h"
#include "engine/resources/field_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

bool under_another_canvas(const Canvas& c) {
    const GameObject* parent = c.game_object()->parent();
    return parent && parent->get_component_in_parent<Canvas>(true) != nullptr;
}

void collect_from(const Scene* scene, std::vector<Canvas*>& out) {
    if (!scene) return;
    for (GameObject* root : scene->root_game_objects()) {
        for (Canvas* c : root->get_components_in_children<Canvas>()) {
            if (c->is_active_and_enabled() && !under_another_canvas(*c)) out.push_back(c);
        }
    }
}

}  // namespace

float Canvas::scale_factor() {
    return Letterbox::for_current_screen().scale();
}

glm::vec2 Canvas::screen_to_canvas(glm::vec2 screen) {
    return Input::screen_to_reference(screen);
}

glm::vec2 Canvas::canvas_to_screen(glm::vec2 canvas) {
    return Input::reference_to_screen(canvas);
}

std::vector<Canvas*> Canvas::root_canvases_in_draw_order() {
    std::vector<Canvas*> out;
    for (Scene* scene : SceneManager::loaded_scenes()) collect_from(scene, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order() < b->sort_order();
    });
    return out;
}

void Canvas::describe(FieldList<Canvas>& f) {
    f.add("sort_order", &Canvas::sort_order_);
}

}  // namespace eng
