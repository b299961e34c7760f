// The serialised fields of one component type, declared once in its describe():
//   static void describe(eng::FieldList<Foo>& f) { f.add("speed_", &Foo::speed_); }
// Documents are read and written through it, and copies follow its reference fields.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/resources/field_codec.h"

namespace eng {

struct Field {
    std::string name;
    bool reference = false;  // a Ref or a list of Refs: resolved after the whole tree is built
    std::function<bool(Component&, const Json&, const FieldReadContext&, std::string& why)> read;
    std::function<Json(const Component&, const FieldWriteContext&)> write;
    std::function<void(Component&, const CopyMap&)> remap;  // set for reference fields only
};

template <class T>
class FieldList {
public:
    explicit FieldList(std::vector<Field>& fields) : fields_(fields) {}

    template <class V>
    FieldList& add(std::string name, V T::*member) {
        using Codec = FieldCodec<V>;
        Field f;
        f.name = std::move(name);
        f.reference = Codec::REFERENCE;
        f.read = [member](Component& c, const Json& j, const FieldReadContext& ctx,
                          std::string& why) {
            return Codec::read(j, static_cast<T&>(c).*member, ctx, why);
        };
        f.write = [member](const Component& c, const FieldWriteContext& ctx) {
            return Codec::write(static_cast<const T&>(c).*member, ctx);
        };
        if constexpr (Codec::REFERENCE) {
            f.remap = [member](Component& c, const CopyMap& map) {
                Codec::remap(static_cast<T&>(c).*member, map);
            };
        }
        fields_.push_back(std::move(f));
        return *this;
    }

    // A field of a settings struct the component holds: add("loop", &Foo::settings_, &S::loop).
    template <class S, class V>
    FieldList& add(std::string name, S T::*outer, V S::*inner) {
        using Codec = FieldCodec<V>;
        static_assert(!Codec::REFERENCE, "references must be direct members");
        Field f;
        f.name = std::move(name);
        f.read = [outer, inner](Component& c, const Json& j, const FieldReadContext& ctx,
                                std::string& why) {
            return Codec::read(j, (static_cast<T&>(c).*outer).*inner, ctx, why);
        };
        f.write = [outer, inner](const Component& c, const FieldWriteContext& ctx) {
            return Codec::write((static_cast<const T&>(c).*outer).*inner, ctx);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

    // A setting kept behind accessors (in a base class, or in a shared object): get(const T&)
    // gives the value, set(T&, value) stores the value read.
    template <class Get, class Set>
    FieldList& add_property(std::string name, Get get, Set set) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        using Codec = FieldCodec<V>;
        static_assert(!Codec::REFERENCE, "references must be direct members");
        Field f;
        f.name = std::move(name);
        f.read = [get, set](Component& c, const Json& j, const FieldReadContext& ctx,
                            std::string& why) {
            T& t = static_cast<T&>(c);
            V value = get(static_cast<const T&>(t));
            if (!Codec::read(j, value, ctx, why)) return false;
            set(t, std::move(value));
            return true;
        };
        f.write = [get](const Component& c, const FieldWriteContext& ctx) {
            return Codec::write(get(static_cast<const T&>(c)), ctx);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<Field>& fields_;
};

}  // namespace eng
