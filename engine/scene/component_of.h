// CRTP base for concrete components: cloning through the copy constructor and a readable
// type name, so a game component only writes `class Foo : public eng::ComponentOf<Foo>`.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace eng {

std::string demangle_type_name(const char* mangled);

// Base is Component, or an abstract component kind of its own (a collider, a back-key panel).
template <class T, class Base = Component>
class ComponentOf : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "ComponentOf builds components only");

public:
    using component_self = T;

    static const void* type_key() {
        static const char key = 0;
        return &key;
    }
    const void* exact_type() const override { return type_key(); }

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    unsigned frame_hooks() const override {
        // &T::update names Component::update exactly when nothing down to T overrides it.
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) {
            hooks |= kHookUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>) {
            hooks |= kHookLateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::on_gui), void (Component::*)()>) {
            hooks |= kHookGui;
        }
        return hooks;
    }
    const char* type_name() const override {
        static const std::string name = demangle_type_name(typeid(T).name());
        return name.c_str();
    }

protected:
    ComponentOf() = default;
    ComponentOf(const ComponentOf&) = default;
};

}  // namespace eng
