#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/letterbox.h"
#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// The live canvases, kept on enable and disable so the draw order needs no walk of the scenes.
std::vector<Ref<Canvas>>& live_canvases() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

bool under_another_canvas(const Canvas& c) {
    const GameObject* parent = c.game_object()->parent();
    return parent && parent->get_component_in_parent<Canvas>(true) != nullptr;
}

// Where a walk of the loaded scenes, roots in order and each tree depth first, meets the canvas:
// scene, then sibling indices from the root down, then the slot among the object's components.
// Empty when its scene is not loaded.
std::vector<int> scene_order(const Canvas& c, const std::vector<Scene*>& scenes) {
    const GameObject* object = c.game_object();
    const auto scene = std::find(scenes.begin(), scenes.end(), object->scene());
    if (scene == scenes.end()) return {};
    std::vector<int> key;
    for (const GameObject* o = object; o; o = o->parent()) {
        key.push_back(o->transform()->sibling_index());
    }
    key.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    const auto& components = object->components();
    key.push_back(
        static_cast<int>(std::find_if(components.begin(), components.end(),
                                      [&c](const auto& owned) { return owned.get() == &c; }) -
                         components.begin()));
    return key;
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
    auto& live = live_canvases();
    std::erase_if(live, [](const Ref<Canvas>& r) { return !r; });
    const std::vector<Scene*> scenes = SceneManager::loaded_scenes();
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (const Ref<Canvas>& r : live) {
        Canvas* c = r.get();
        if (!c->is_active_and_enabled() || under_another_canvas(*c)) continue;
        std::vector<int> key = scene_order(*c, scenes);
        if (!key.empty()) keyed.emplace_back(std::move(key), c);
    }
    // Sort order first; of equal ones, scene order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sort_order() != b.second->sort_order()) {
            return a.second->sort_order() < b.second->sort_order();
        }
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

void Canvas::on_enable() {
    live_canvases().emplace_back(this);
}

void Canvas::on_disable() {
    std::erase_if(live_canvases(), [this](const Ref<Canvas>& r) { return !r || r == this; });
}

void Canvas::describe(FieldList<Canvas>& f) {
    f.add("sort_order", &Canvas::sort_order_);
}

}  // namespace eng
