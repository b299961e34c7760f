/*
 * Writes what the loaded scenes show as text and controls, one JSON object per line, for tests and
 * scripts to read. The walk goes depth first from each root object, building the slash-separated
 * path on the way down and passing the same output stream along. Labels carry their geometry and
 * controls only their state. The stream is checked after opening and again after a final flush,
 * and either failure is recorded as a run fault.
 */
#include "core/ui_dump.h"

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/excerpt.h"
#include "engine/platform/run_faults.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {

// dump() without an indent escapes line breaks inside strings, so a label of several lines still
// takes one line of the file.
void write_line(std::ofstream& out, const nlohmann::ordered_json& j) {
    out << j.dump() << '\n';
}

// Boxes {0,0,100,50} and {80,40,100,100} give {80,40,20,10}. Boxes that only touch give the empty
// rectangle, which stays empty through further intersections.
eng::UiRect intersect(const eng::UiRect& a, const eng::UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Four plain numbers in braces become a JSON array, in the order x, y, width, height.
nlohmann::ordered_json as_json(const eng::UiRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// What of the box the screen and the masks above it let through, as the renderer clips.
eng::UiRect visible_part(const eng::GameObject& object, const eng::UiRect& box) {
    eng::UiRect clip = intersect(box, {0.0f, 0.0f, eng::RectTransform::REFERENCE_WIDTH,
                                       eng::RectTransform::REFERENCE_HEIGHT});
    // Starts at the parent, so a mask on the object itself is not applied; nested masks each
    // narrow the clip further.
    for (const eng::GameObject* o = object.parent(); o; o = o->parent()) {
        const auto* mask = o->get_component<eng::RectMask2D>();
        const auto* rt = o->get_component<eng::RectTransform>();
        if (mask && mask->enabled() && rt) clip = intersect(clip, rt->reference_rect());
    }
    return clip;
}

void dump_text(std::ofstream& out, const eng::GameObject& object, const std::string& path,
               const eng::Text& text) {
    nlohmann::ordered_json line = {{"path", path}, {"text", text.text()}};
    // A label without a rect transform still gets its line, with path and text only.
    if (const auto* rt = object.get_component<eng::RectTransform>()) {
        const eng::UiRect box = rt->reference_rect();
        line["box"] = as_json(box);
        line["clip"] = as_json(visible_part(object, box));
    }
    write_line(out, line);
}

// Controls a player (or a script) can use now, icon-only ones included.
void dump_controls(std::ofstream& out, const eng::GameObject& object, const std::string& path) {
    for (const eng::Button* button : object.get_components<eng::Button>()) {
        // Unusable controls get no line at all, so a path missing from the file means it cannot be
        // pressed now.
        if (!button->enabled() || !button->interactable()) continue;
        write_line(out, {{"path", path}, {"button", true}});
    }
    for (const eng::Toggle* toggle : object.get_components<eng::Toggle>()) {
        if (!toggle->enabled() || !toggle->interactable()) continue;
        write_line(out, {{"path", path}, {"toggle", true}, {"on", toggle->is_on()}});
    }
}

void dump_object(std::ofstream& out, const eng::GameObject& object, const std::string& parent) {
    // Returning here drops the whole subtree, since nothing below an inactive object is active in
    // the hierarchy.
    if (!object.active_in_hierarchy()) return;
    // An empty parent marks a root, which keeps paths free of a leading slash.
    const std::string path = parent.empty() ? object.name() : parent + "/" + object.name();
    for (const eng::Text* text : object.get_components<eng::Text>()) {
        if (text->enabled()) dump_text(out, object, path, *text);
    }
    dump_controls(out, object, path);
    const eng::Transform* t = object.transform();
    for (int i = 0; i < t->child_count(); ++i) {
        dump_object(out, *t->child(i)->game_object(), path);
    }
}

void dump_scene(std::ofstream& out, const eng::Scene* scene) {
    if (!scene) return;
    for (const eng::GameObject* root : scene->root_game_objects()) dump_object(out, *root, "");
}

}  // namespace

bool UiDump::write(const std::filesystem::path& file) {
    // Binary mode keeps '\n' as a single byte on every platform; an existing file is replaced.
    std::ofstream out(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open()) {
        eng::RunFaults::add("UI dump " + eng::excerpt(file.string()) +
                            " cannot be created; nothing written");
        return false;
    }
    for (eng::Scene* scene : eng::SceneManager::loaded_scenes()) dump_scene(out, scene);
    // Buffered output may fail only when it reaches the disk, so flush before testing the stream.
    out.flush();
    if (!out) {
        eng::RunFaults::add("UI dump " + eng::excerpt(file.string()) +
                            " could not be written completely");
        return false;
    }
    return true;
}
