#include "core/ui_dump.h"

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
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {

void write_line(std::ofstream& out, const nlohmann::ordered_json& j) {
    out << j.dump() << '\n';
}

// Controls a player (or a script) can use now, icon-only ones included.
void dump_controls(std::ofstream& out, const eng::GameObject& object, const std::string& path) {
    for (const eng::Button* button : object.get_components<eng::Button>()) {
        if (!button->enabled() || !button->interactable()) continue;
        write_line(out, {{"path", path}, {"button", true}});
    }
    for (const eng::Toggle* toggle : object.get_components<eng::Toggle>()) {
        if (!toggle->enabled() || !toggle->interactable()) continue;
        write_line(out, {{"path", path}, {"toggle", true}, {"on", toggle->is_on()}});
    }
}

void dump_object(std::ofstream& out, const eng::GameObject& object, const std::string& parent) {
    if (!object.active_in_hierarchy()) return;
    const std::string path = parent.empty() ? object.name() : parent + "/" + object.name();
    for (const eng::Text* text : object.get_components<eng::Text>()) {
        if (!text->enabled()) continue;
        write_line(out, {{"path", path}, {"text", text->text()}});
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
    std::ofstream out(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open()) {
        eng::RunFaults::add("UI dump " + eng::excerpt(file.string()) +
                            " cannot be created; nothing written");
        return false;
    }
    for (eng::Scene* scene : eng::SceneManager::loaded_scenes()) dump_scene(out, scene);
    out.flush();
    if (!out) {
        eng::RunFaults::add("UI dump " + eng::excerpt(file.string()) +
                            " could not be written completely");
        return false;
    }
    return true;
}
