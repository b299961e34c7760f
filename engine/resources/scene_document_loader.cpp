#include "engine/resources/scene_document_loader.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/resources/document_reader.h"
#include "engine/resources/object_copier.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/template_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace eng {

void SceneDocumentLoader::install() {
    SceneManager::set_scene_loader(&SceneDocumentLoader::load);
}

bool SceneDocumentLoader::load(Scene& scene, std::string_view name) {
    const std::string path = "Scene/" + std::string(name);
    if (!ResourceFiles::find(path)) {
        Log::error("{0}: no such scene document", path);
        return false;
    }
    auto text = ResourceFiles::read_text(path);
    if (!text) return false;
    DocumentReader reader(path);
    auto built = reader.read_scene(*text);
    if (!built) return false;
    // The document is built as templates, then copied in one go so that references between
    // roots follow and nothing wakes before the whole scene is wired.
    ObjectCopier copier;
    for (GameObject* top : *built) copier.copy(*top, &scene, nullptr, false);
    copier.finish();
    for (GameObject* top : *built) TemplateStore::free(top);
    return true;
}

}  // namespace eng
