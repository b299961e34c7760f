// Component types that documents can name: a type name, a factory and the serialised fields.
// Registration is explicit (a static library drops unused static registrars): the engine's
// types come from register_engine_components(), the game registers its own list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/field_list.h"

namespace eng {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<Field> fields;
    std::vector<const Field*> reference_fields;

    const Field* field(std::string_view field_name) const;
};

class ComponentRegistry {
public:
    // Registers T under name with the fields of T::describe (if it has one). Registering the
    // same type again is harmless; a name taken by another type is refused (logged).
    template <class T>
    static const ComponentType* register_type(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "documents build components blank");
        std::vector<Field> fields;
        if constexpr (requires(FieldList<T> & f) { T::describe(f); }) {
            FieldList<T> list(fields);
            T::describe(list);
        }
        return insert(
            std::move(name), typeid(T), [] { return std::make_unique<T>(); }, std::move(fields));
    }

    static const ComponentType* find(std::string_view name);
    // By the dynamic type of c; nullptr when that exact type is not registered.
    static const ComponentType* find(const Component& c);
    static void clear();

private:
    static const ComponentType* insert(std::string name, std::type_index type,
                                       std::function<std::unique_ptr<Component>()> create,
                                       std::vector<Field> fields);
};

}  // namespace eng
