// The serialised fields of one component type, declared once in its describe():
//   static void describe(eng::FieldList<Foo>& f) { f.add("speed_", &Foo::speed_); }
// Documents are read and written through it, and copies follow its reference fields.
#pragma once

#include <functional>
#include <string>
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

private:
    std::vector<Field>& fields_;
};

}  // namespace eng
