// Builds template trees from prefab and scene documents (format: docs/resource-format.md).
// Bad parts are skipped with one error line each, naming the file, the node and what was
// dropped; the rest loads. A document that does not parse loads nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"
#include "engine/resources/json.h"

namespace eng {

class Component;
class GameObject;
class Transform;
struct ComponentType;

class DocumentReader {
public:
    // file names the document in error lines (its resource path).
    explicit DocumentReader(std::string file) : file_(std::move(file)) {}

    // The template root, under the template holder; nullptr when nothing loads. A root
    // without a name takes default_name.
    GameObject* read_prefab(std::string_view text, std::string_view default_name);
    // The scene's objects as template roots (the caller copies them into a scene and frees
    // them); nothing when the document is unusable.
    std::optional<std::vector<GameObject*>> read_scene(std::string_view text);

    // Nodes nested deeper than this are dropped: documents come from outside.
    static constexpr int MAX_DEPTH = 64;

private:
    struct PendingRefs {
        Component* component;
        const ComponentType* type;
        const Json* entry;
        std::string where;
    };

    std::optional<Json> parse(std::string_view text);
    GameObject* build(const Json& node, Transform* parent, const std::string& parent_where,
                      std::string_view default_name, int depth);
    GameObject* build_nested(const Json& node, Transform* parent, const std::string& parent_where);
    // name, tag, active and pose: the keys a plain node and a nested prefab share.
    bool apply_common(std::string_view key, const Json& value, GameObject& object,
                      const std::string& where);
    void read_components(const Json& list, GameObject& object, const std::string& where);
    void read_component(const Json& entry, GameObject& object, const std::string& where);
    void read_children(const Json& list, GameObject& object, const std::string& where, int depth);
    void resolve_references();
    GameObject* resolve(std::string_view path) const;

    template <class... Args>
    void error(std::string_view where, std::string_view format, Args&&... args) {
        const std::string what = Log::compose(format, std::forward<Args>(args)...);
        if (where.empty()) {
            Log::error("{0}: {1}", file_, what);
        } else {
            Log::error("{0}: {1}: {2}", file_, where, what);
        }
    }

    std::string file_;
    Json doc_;
    std::vector<GameObject*> tops_;
    std::vector<PendingRefs> pending_;
};

}  // namespace eng
