// The shipped scenes and templates read as object trees (nothing wakes), for tests that check
// every label or button the game can show.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/document_reader.h"
#include "engine/resources/resource_files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace uitest {

// Every scene and every template, as resource paths without ".json".
inline std::vector<std::string> shipped_documents() {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = eng::ResourceFiles::root();
    for (const char* folder : {"Scene", "Prefab"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (e.path().extension() != ".json") continue;
            out.push_back(fs::relative(e.path(), root).replace_extension().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The document's tops as templates; freed by the caller.
inline std::vector<eng::GameObject*> read_document(const std::string& path) {
    const auto text = eng::ResourceFiles::read_text(path + ".json");
    if (!text) return {};
    eng::DocumentReader reader(path + ".json");
    if (path.rfind("Scene/", 0) == 0)
        return reader.read_scene(*text).value_or(std::vector<eng::GameObject*>{});
    eng::GameObject* top =
        reader.read_prefab(*text, std::filesystem::path(path).filename().string());
    return top ? std::vector<eng::GameObject*>{top} : std::vector<eng::GameObject*>{};
}

// o and everything under it, each with its path from o ("top/child/...").
inline void walk_objects(const eng::GameObject& o, const std::string& path,
                         const std::function<void(const eng::GameObject&, const std::string&)>& f) {
    f(o, path);
    const eng::Transform* t = o.transform();
    for (int i = 0; i < t->child_count(); ++i) {
        const eng::GameObject& c = *t->child(i)->game_object();
        walk_objects(c, path + "/" + c.name(), f);
    }
}

}  // namespace uitest
