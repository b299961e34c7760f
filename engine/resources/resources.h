// The resource cache: everything loaded by path once and shared. Entries are keyed by path and
// type, and each type has its loader, so new kinds (audio clips, sprite atlases) plug in with
// set_loader<T> from their own code. release_unused frees what only the cache still holds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {

class GameObject;
class TextAsset;

class Resources {
public:
    // Builds a T from an existing resource path; nullptr (with its own error line) on failure.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

    template <class T>
    static void set_loader(Loader<T> loader) {
        set_any_loader(typeid(T), [loader = std::move(loader)](std::string_view path) {
            return std::static_pointer_cast<void>(loader(path));
        });
    }

    // The cached T at path, loaded on first use. A missing path gives nullptr and one error
    // line; failures are not cached, so a fixed file loads on the next call.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(load_any(typeid(T), path));
    }

    // A prefab template: a tree kept outside every scene, never active in the hierarchy.
    // Instantiate it to use it; its own active flag decides whether copies start active.
    static std::shared_ptr<GameObject> load_prefab(std::string_view path);
    static std::shared_ptr<TextAsset> load_text(std::string_view path);

    template <class T>
    static bool is_cached(std::string_view path) {
        return is_cached_any(typeid(T), path);
    }
    // Frees every entry nobody outside the cache holds; returns how many went.
    static int release_unused();
    // Drops every entry (tests, shutdown); templates still held elsewhere stay alive.
    static void clear();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(std::string_view path)>;
    static void set_any_loader(std::type_index type, AnyLoader loader);
    static std::shared_ptr<void> load_any(std::type_index type, std::string_view path);
    static bool is_cached_any(std::type_index type, std::string_view path);
};

}  // namespace eng
