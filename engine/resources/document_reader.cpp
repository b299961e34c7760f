/*
 * Turns JSON text into a tree of game objects, for a prefab with one root or a scene with several.
 * The work has two passes: build creates objects, components and plain fields from the top down,
 * and resolve_references then fills the fields that point at other objects, once each possible
 * target exists. Between the passes, pending_ holds pointers into doc_, and tops_ holds the roots
 * where paths start. A bad value is reported with its place in the tree and skipped, so the rest
 * still loads.
 */
#include "engine/resources/document_reader.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/field_codec.h"
#include "engine/resources/object_copier.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

constexpr const char* DEFAULT_CHILD_NAME = "GameObject";

// Builds the place shown in errors, such as "Menu/Title" for Title under Menu; a top node has just
// its own name.
std::string join(const std::string& parent_where, const std::string& name) {
    return parent_where.empty() ? name : parent_where + "/" + name;
}

bool read_vec3(const Json& value, glm::vec3& out) {
    std::string why;
    // The codec's reason is dropped because apply_common reports a message of its own.
    return FieldCodec<glm::vec3>::read(value, out, {}, why);
}

}  // namespace

std::optional<Json> DocumentReader::parse(std::string_view text) {
    try {
        // parse_error derives from exception, so it has to be caught first for the byte position
        // to be reported.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error("", "not valid JSON (parse error at byte {0}); nothing loaded", e.byte);
    } catch (const Json::exception& e) {
        error("", "not valid JSON ({0}); nothing loaded", e.what());
    }
    return std::nullopt;
}

GameObject* DocumentReader::read_prefab(std::string_view text, std::string_view default_name) {
    auto doc = parse(text);
    if (!doc) return nullptr;
    // The document moves into the member before build runs, since pending entries point into it
    // until the references are resolved.
    doc_ = std::move(*doc);
    if (!doc_.is_object()) {
        error("", "the document is not an object node; nothing loaded");
        return nullptr;
    }
    GameObject* root = build(doc_, nullptr, "", default_name, 0);
    if (!root) return nullptr;
    // Paths are looked up from tops_, so the root must be in it before resolve_references runs.
    tops_.push_back(root);
    resolve_references();
    return root;
}

std::optional<std::vector<GameObject*>> DocumentReader::read_scene(std::string_view text) {
    auto doc = parse(text);
    if (!doc) return std::nullopt;
    doc_ = std::move(*doc);
    // The order of these tests matters: operator[] throws on a value that is neither object nor
    // null, and on a non-const object it would insert a missing key.
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
        error("", "a scene document is an object with an \"objects\" array; nothing loaded");
        return std::nullopt;
    }
    for (const auto& [key, value] : doc_.items()) {
        if (key != "objects") error("", "unknown key '{0}'; ignored", key);
    }
    const Json& objects = doc_["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].is_object()) {
            error("", "objects[{0}] is not an object node; skipped", i);
            continue;
        }
        // A top node that fails is left out and the others still load. An empty array gives an
        // empty list, which callers can tell from nullopt, the result for an unusable document.
        if (GameObject* top = build(objects[i], nullptr, "", DEFAULT_CHILD_NAME, 0)) {
            tops_.push_back(top);
        }
    }
    resolve_references();
    return tops_;
}

GameObject* DocumentReader::build(const Json& node, Transform* parent,
                                  const std::string& parent_where, std::string_view default_name,
                                  int depth) {
    // Top nodes have depth 0, so a node at MAX_DEPTH itself is still built. The limit bounds the
    // recursion through read_children.
    if (depth > MAX_DEPTH) {
        error(parent_where, "nodes nested deeper than {0} levels; skipped", MAX_DEPTH);
        return nullptr;
    }
    if (node.contains("prefab")) return build_nested(node, parent, parent_where);

    std::string name(default_name);
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            error(parent_where, "a node's name is not a string; named '{0}'", name);
        }
    }
    const std::string where = join(parent_where, name);
    GameObject* object = TemplateStore::create(name, parent);
    // Components and children are only noted during the loop and read after it. The object's tag,
    // active state and transform are thus set first, then its components, then its children,
    // whatever the order of keys in the document.
    const Json* components = nullptr;
    const Json* children = nullptr;
    for (const auto& [key, value] : node.items()) {
        if (key == "name" || apply_common(key, value, *object, where)) continue;
        if (key == "components") {
            components = &value;
        } else if (key == "children") {
            children = &value;
        } else {
            error(where, "unknown key '{0}'; ignored", key);
        }
    }
    if (components) read_components(*components, *object, where);
    if (children) read_children(*children, *object, where, depth);
    return object;
}

GameObject* DocumentReader::build_nested(const Json& node, Transform* parent,
                                         const std::string& parent_where) {
    const Json& path_value = node["prefab"];
    if (!path_value.is_string()) {
        error(parent_where, "'prefab' is not a resource path; node skipped");
        return nullptr;
    }
    const std::string path = path_value.get<std::string>();
    // Checked before loading so that a wrong path is reported at the node that names it.
    if (!ResourceFiles::find(path)) {
        error(parent_where, "nested prefab {0} not found; node skipped", path);
        return nullptr;
    }
    // Its own errors are reported against its own file.
    const std::shared_ptr<GameObject> source = Resources::load_prefab(path);
    if (!source) return nullptr;

    ObjectCopier copier;
    // The loaded prefab is shared, so the node gets its own copy, and the name and overrides below
    // change only that. Without a parent the copy goes under the template holder.
    GameObject* object =
        copier.copy(*source, nullptr, parent ? parent : TemplateStore::holder(), false);
    copier.finish();

    std::string name = source->name();
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            error(parent_where, "the name of nested prefab {0} is not a string; named '{1}'", path,
                  name);
        }
    }
    object->set_name(name);
    const std::string where = join(parent_where, name);
    // Only the name and the keys of apply_common can be overridden; components and children come
    // from the prefab as they are.
    for (const auto& [key, value] : node.items()) {
        if (key == "prefab" || key == "name" || apply_common(key, value, *object, where)) {
            continue;
        }
        error(where, "a nested prefab takes no '{0}'; ignored", key);
    }
    return object;
}

// Returns true when the key is one of the common ones, even if its value was bad and the old one
// was kept. Otherwise the callers would report the same key a second time as unknown.
bool DocumentReader::apply_common(std::string_view key, const Json& value, GameObject& object,
                                  const std::string& where) {
    Transform& t = *object.transform();
    glm::vec3 v(0.0f);
    if (key == "tag") {
        if (value.is_string()) {
            object.set_tag(value.get<std::string>());
        } else {
            error(where, "tag: expected a string; kept '{0}'", object.tag());
        }
    } else if (key == "active") {
        if (value.is_boolean()) {
            object.set_active(value.get<bool>());
        } else {
            error(where, "active: expected true or false; kept {0}", object.active_self());
        }
    } else if (key == "position" || key == "rotation" || key == "scale") {
        if (!read_vec3(value, v)) {
            error(where, "{0}: expected an array of 3 numbers; kept the default", key);
        } else if (key == "position") {
            t.set_local_position(v);
        } else if (key == "rotation") {
            t.set_local_euler_angles(v);
        } else {
            t.set_local_scale(v);
        }
    } else {
        return false;
    }
    return true;
}

void DocumentReader::read_components(const Json& list, GameObject& object,
                                     const std::string& where) {
    if (!list.is_array()) {
        error(where, "'components' is not an array; no components loaded");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (!entry.is_object()) {
            error(where, "components[{0}] is not an object; skipped", i);
            continue;
        }
        auto type_it = entry.find("type");
        // The type must be present and a string here, because read_component fetches it again
        // without checking.
        if (type_it == entry.end() || !type_it->is_string()) {
            error(where, "components[{0}] has no type name; skipped", i);
            continue;
        }
        const std::string& type_name = type_it->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::find(type_name);
        if (!type) {
            error(where, "unknown component type '{0}'; skipped", type_name);
            continue;
        }
        read_component(entry, object, where);
    }
}

// Plain fields are set before the component joins the object; references wait for the tree.
void DocumentReader::read_component(const Json& entry, GameObject& object,
                                    const std::string& where) {
    // Can't be null: read_components has already found this type in the registry.
    const ComponentType* type = ComponentRegistry::find(entry["type"].get<std::string>());
    std::unique_ptr<Component> component = type->create();
    bool has_references = false;
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (value.is_boolean()) {
                component->set_enabled(value.get<bool>());
            } else {
                error(where, "{0}.enabled: expected true or false; field skipped", type->name);
            }
            continue;
        }
        const Field* field = type->field(key);
        if (!field) {
            error(where, "{0} has no field '{1}'; field skipped", type->name, key);
            continue;
        }
        // The target may be a later sibling or in another tree that isn't built yet, so the value
        // is left for resolve_references.
        if (field->reference) {
            has_references = true;
            continue;
        }
        std::string why;
        if (!field->read(*component, value, {}, why)) {
            error(where, "{0}.{1}: {2}; field skipped", type->name, key, why);
        }
    }
    Component* attached = object.add_component(std::move(component));
    // Queued once per component, however many references it has. The entry is a pointer into doc_,
    // not a copy.
    if (has_references) pending_.push_back({attached, type, &entry, where});
}

void DocumentReader::read_children(const Json& list, GameObject& object, const std::string& where,
                                   int depth) {
    if (!list.is_array()) {
        error(where, "'children' is not an array; no children loaded");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) {
            error(where, "children[{0}] is not an object node; skipped", i);
            continue;
        }
        // The result isn't needed: the child was given its parent on creation, and a failed one
        // has been reported.
        build(list[i], object.transform(), where, DEFAULT_CHILD_NAME, depth + 1);
    }
}

void DocumentReader::resolve_references() {
    FieldReadContext ctx;
    ctx.resolve = [this](std::string_view path) { return resolve(path); };
    for (const PendingRefs& p : pending_) {
        for (const auto& [key, value] : p.entry->items()) {
            const Field* field = p.type->field(key);
            // The whole entry is walked again, so plain fields, already set in the first pass, are
            // passed over here.
            if (!field || !field->reference) continue;
            std::string why;
            if (!field->read(*p.component, value, ctx, why)) {
                error(p.where, "{0}.{1}: {2}; reference left empty", p.type->name, key, why);
            }
        }
    }
    pending_.clear();
}

GameObject* DocumentReader::resolve(std::string_view path) const {
    // The first part names a top object and the rest is searched below it: "Menu/Panel/Title"
    // looks for "Panel/Title" under Menu. Without a slash, substr takes the whole path and the top
    // object itself is the answer.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* top : tops_) {
        if (top->name() != first) continue;
        if (slash == std::string_view::npos) return top;
        // Top objects may share a name, so a miss under one goes on to the next; the first hit in
        // document order wins.
        if (GameObject* hit = top->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

}  // namespace eng
