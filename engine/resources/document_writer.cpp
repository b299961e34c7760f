/*
 * Turns object trees into Json documents. The two static entry points each build a short-lived
 * DocumentWriter whose tops_ are the trees being saved, and write_node then recurses from each
 * root through its children. A field that refers to an object comes back into the writer through
 * the path_of callback, which names the target by a path starting at one of those tops.
 */
#include "engine/resources/document_writer.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/field_codec.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {

Json DocumentWriter::write_prefab(const GameObject& root) {
    return DocumentWriter({&root}).write_node(root);
}

Json DocumentWriter::write_scene(const std::vector<GameObject*>& roots) {
    // All roots go into tops_ before the first node is written, so a reference from one root's
    // tree into another's still gets a path.
    DocumentWriter writer(std::vector<const GameObject*>(roots.begin(), roots.end()));
    Json objects = Json::array();
    for (const GameObject* root : roots) objects.push_back(writer.write_node(*root));
    Json doc = Json::object();
    doc["objects"] = std::move(objects);
    return doc;
}

Json DocumentWriter::write_node(const GameObject& object) const {
    FieldWriteContext ctx;
    ctx.path_of = [this](const GameObject* o) { return path_of(o); };
    const Transform& t = *object.transform();
    Json node = Json::object();
    node["name"] = object.name();
    node["tag"] = object.tag();
    node["active"] = object.active_self();
    node["position"] = FieldCodec<glm::vec3>::write(t.local_position(), ctx);
    node["rotation"] = FieldCodec<glm::quat>::write(t.local_rotation(), ctx);
    node["scale"] = FieldCodec<glm::vec3>::write(t.local_scale(), ctx);
    Json components = Json::array();
    // Starts at 1 because slot 0 is the Transform, whose pose is already in the node's own keys.
    for (size_t i = 1; i < object.components().size(); ++i) {
        const Component& c = *object.components()[i];
        const ComponentType* type = ComponentRegistry::find(c);
        if (!type) {
            Log::warning("DocumentWriter: {0} on {1} is not registered; not written", c.type_name(),
                         object.name());
            continue;
        }
        Json entry = Json::object();
        entry["type"] = type->name;
        // Written only when false, so an entry without the key stands for an enabled component.
        if (!c.enabled()) entry["enabled"] = false;
        for (const Field& f : type->fields) {
            // Each field gets its own copy of the context so a warning can name it. The lambda
            // captures by reference, so it must not outlive this iteration.
            FieldWriteContext field_ctx = ctx;
            field_ctx.warn = [&](std::string_view what) {
                Log::warning("DocumentWriter: {0}.{1} on {2} {3}", type->name, f.name,
                             object.name(), what);
            };
            entry[f.name] = f.write(c, field_ctx);
        }
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (int i = 0; i < t.child_count(); ++i) {
        children.push_back(write_node(*t.child(i)->game_object()));
    }
    node["children"] = std::move(children);
    return node;
}

// The reader resolves the first match of each name, so that is the path written.
std::optional<std::string> DocumentWriter::path_of(const GameObject* object) const {
    // Climbs from the object to the nearest top, collecting what lies below that top, then joins
    // the names in reverse. For a Handle under Door under the top Level, chain is Handle, Door and
    // the path is "Level/Door/Handle". A top itself gives just its name.
    std::vector<const GameObject*> chain;
    const GameObject* at = object;
    while (at && std::find(tops_.begin(), tops_.end(), at) == tops_.end()) {
        chain.push_back(at);
        at = at->parent();
    }
    // The climb ran out of parents without meeting a top, or the object was null: it has no path
    // in this document.
    if (!at) return std::nullopt;
    std::string path = at->name();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->name();
    return path;
}

}  // namespace eng
