/*
 * Keeps one process-wide table of component types, reachable by document name and by C++ type.
 * Both maps point into the same deque, so a lookup returns the registered entry itself, and that
 * pointer holds until clear. There is no locking here, so registration must not run alongside
 * lookups.
 */
#include "engine/resources/component_registry.h"

#include <deque>
#include <unordered_map>

#include "engine/platform/log.h"

namespace eng {
namespace {

struct Registry {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, ComponentType*> by_name;
    std::unordered_map<std::type_index, ComponentType*> by_type;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const Field* ComponentType::field(std::string_view field_name) const {
    for (const Field& f : fields) {
        if (f.name == field_name) return &f;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::insert(std::string name, std::type_index type,
                                               std::function<std::unique_ptr<Component>()> create,
                                               std::vector<Field> fields) {
    Registry& r = registry();
    // The type is checked before the name, so registering it again under another name returns the
    // first entry and adds no alias.
    if (auto it = r.by_type.find(type); it != r.by_type.end()) return it->second;
    if (r.by_name.contains(name)) {
        Log::error("ComponentRegistry: the name {0} is taken by another type; not registered",
                   name);
        return nullptr;
    }
    ComponentType& t = r.types.emplace_back();
    t.name = std::move(name);
    t.type = type;
    t.create = std::move(create);
    t.fields = std::move(fields);
    for (const Field& f : t.fields) {
        // These pointers aim into t.fields, so they are taken after the move, and the list must
        // not change afterwards.
        if (f.reference) t.reference_fields.push_back(&f);
    }
    r.by_name.emplace(t.name, &t);
    r.by_type.emplace(type, &t);
    return &t;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    const Registry& r = registry();
    auto it = r.by_name.find(std::string(name));
    return it == r.by_name.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(const Component& c) {
    const Registry& r = registry();
    auto it = r.by_type.find(typeid(c));
    return it == r.by_type.end() ? nullptr : it->second;
}

void ComponentRegistry::clear() {
    Registry& r = registry();
    // The maps go first because they point into types. Pointers handed out earlier dangle after
    // this.
    r.by_name.clear();
    r.by_type.clear();
    r.types.clear();
}

}  // namespace eng
