/*
 * Loads resources through a loader chosen by type and keeps the results in one process-wide cache.
 * The typed calls all end in load_any, which looks for a cached entry, then a loader, then the
 * file, and only then runs the loader. A loader may call back into the cache for nested resources,
 * and the loading set stops such a chain from coming round to itself.
 */
#include "engine/resources/resources.h"

#include <map>
#include <set>
#include <utility>

#include "engine/platform/log.h"
#include "engine/resources/document_reader.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/template_store.h"
#include "engine/resources/text_asset.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

using Key = std::pair<std::string, std::type_index>;

std::shared_ptr<GameObject> load_prefab_document(std::string_view path) {
    auto text = ResourceFiles::read_text(path);
    if (!text) return nullptr;
    // An unnamed root takes the file's name: "Prefab/boat/boat_root" -> "boat_root".
    const size_t slash = path.rfind('/');
    const std::string_view file_name =
        slash == std::string_view::npos ? path : path.substr(slash + 1);
    DocumentReader reader{std::string(path)};
    GameObject* root = reader.read_prefab(*text, file_name);
    return root ? TemplateStore::share(root) : nullptr;
}

std::shared_ptr<TextAsset> load_text_file(std::string_view path) {
    auto text = ResourceFiles::read_text(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::string(path), std::move(*text));
}

struct Cache {
    // The path is kept as given, so "Json/list" and "Json/list.json" are separate entries even
    // when they reach the same file. The untyped pointer still frees its object correctly, because
    // shared_ptr keeps the original deleter.
    std::map<Key, std::shared_ptr<void>> entries;
    std::map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> loaders;
    std::set<Key> loading;  // guards against a prefab that nests itself
};

Cache& cache() {
    static Cache c = [] {
        Cache fresh;
        fresh.loaders.emplace(typeid(GameObject), [](std::string_view path) {
            return std::static_pointer_cast<void>(load_prefab_document(path));
        });
        fresh.loaders.emplace(typeid(TextAsset), [](std::string_view path) {
            return std::static_pointer_cast<void>(load_text_file(path));
        });
        return fresh;
    }();
    return c;
}

}  // namespace

void Resources::set_any_loader(std::type_index type, AnyLoader loader) {
    // Replaces any earlier loader of the type, built-in ones included; entries already cached stay
    // as they are.
    cache().loaders[type] = std::move(loader);
}

std::shared_ptr<void> Resources::load_any(std::type_index type, std::string_view path) {
    Cache& c = cache();
    Key key(std::string(path), type);
    if (auto it = c.entries.find(key); it != c.entries.end()) return it->second;
    auto loader = c.loaders.find(type);
    if (loader == c.loaders.end()) {
        Log::error("Resources: no loader for the type asked of {0}; nothing loaded", path);
        return nullptr;
    }
    if (!ResourceFiles::find(path)) {
        Log::error("Resources: {0} not found", path);
        return nullptr;
    }
    // If prefab A nests B and B nests A, the set holds A and B when A is asked for again, so that
    // inner request gets nullptr while both outer loads carry on.
    if (c.loading.contains(key)) {
        Log::error("Resources: {0} contains itself; the inner copy is skipped", path);
        return nullptr;
    }
    c.loading.insert(key);
    std::shared_ptr<void> loaded = loader->second(path);
    c.loading.erase(key);
    if (loaded) c.entries.emplace(std::move(key), loaded);
    return loaded;
}

bool Resources::is_cached_any(std::type_index type, std::string_view path) {
    return cache().entries.contains(Key(std::string(path), type));
}

std::shared_ptr<GameObject> Resources::load_prefab(std::string_view path) {
    return load<GameObject>(path);
}

std::shared_ptr<TextAsset> Resources::load_text(std::string_view path) {
    return load<TextAsset>(path);
}

int Resources::release_unused() {
    int released = 0;
    auto& entries = cache().entries;
    for (auto it = entries.begin(); it != entries.end();) {
        // A count of 1 is the cache's own pointer. If freeing an entry drops the last other hold
        // on one already passed, that one waits for the next call.
        if (it->second.use_count() == 1) {
            it = entries.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void Resources::clear() {
    // Moved out first: freeing a template must not run while the map is half-erased.
    auto entries = std::move(cache().entries);
    // A moved-from map has no guaranteed content, so it is emptied explicitly before the old
    // entries are freed.
    cache().entries.clear();
    entries.clear();
}

}  // namespace eng
