// How each kind of serialised field reads from and writes to a document value, and how a
// reference follows a copied tree. A field type without a codec is a compile error.
//
// Kinds: bool, integers (range-checked), float/double, std::string, glm::vec2/3/4, glm::quat
// (Euler degrees), enums (as their integer), std::optional (null for none), std::vector of any
// of these, Ref<GameObject> and Ref<T> for a component type T (an object path inside the
// document, null for none).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/resources/copy_map.h"
#include "engine/resources/json.h"
#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace eng {

// Handed unchanged through nested codecs down to the Ref codecs, which are the ones that call
// resolve. While resolve is unset, reading a non-empty path fails.
struct FieldReadContext {
    // The object a document path names, or nullptr.
    std::function<GameObject*(std::string_view path)> resolve;
};

// Both callbacks may be left unset: without path_of references are written as null, and without
// warn the value is written silently.
struct FieldWriteContext {
    // The document path of an object, or nothing when it lies outside the document.
    std::function<std::optional<std::string>(const GameObject*)> path_of;
    // Told when the written value will not read back as it stands.
    std::function<void(std::string_view what)> warn;
};

// Each specialisation offers read, write, remap and REFERENCE. When read fails it returns false
// with the reason in why and leaves out as it was, so the component keeps its earlier value. The
// returns of the form (why = "...", false) use the comma operator to do both at once.
template <class V, class Enable = void>
struct FieldCodec {
    // The condition depends on V, so it fires only when a type with no matching specialisation is
    // actually used, not when this header is included.
    static_assert(sizeof(V) == 0, "this field type cannot be serialised");
};

// Scalars and vectors hold no references: nothing to follow when copying.
struct PlainCodec {
    // FieldList copies this flag into Field::reference and sets a remap function only where it is
    // true.
    static constexpr bool REFERENCE = false;
    template <class V>
    static void remap(V&, const CopyMap&) {}
};

template <>
struct FieldCodec<bool> : PlainCodec {
    static bool read(const Json& j, bool& out, const FieldReadContext&, std::string& why) {
        if (!j.is_boolean()) return (why = "expected true or false", false);
        out = j.get<bool>();
        return true;
    }
    static Json write(bool v, const FieldWriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
    : PlainCodec {
    static bool read(const Json& j, V& out, const FieldReadContext&, std::string& why) {
        // The test is on how the number is stored, not on its value: 3.0 is a floating-point
        // number and is refused.
        if (!j.is_number_integer()) return (why = "expected an integer", false);
        // Compare in the widest type of the json's own sign so nothing wraps.
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            // For a uint8_t field 255 passes and 300 is refused before the narrowing cast below
            // could turn it into 44.
            if (u > static_cast<uint64_t>(std::numeric_limits<V>::max())) {
                return (why = "integer out of range", false);
            }
            out = static_cast<V>(u);
            return true;
        }
        const int64_t i = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<V>) {
            // The sign is tested first. Without that, -1 cast to uint64_t becomes
            // 18446744073709551615 and would pass the maximum test of a uint64_t field.
            if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<V>::max()) {
                return (why = "integer out of range", false);
            }
        } else {
            // Both bounds are inclusive: an int8_t field takes -128 and refuses -129.
            if (i < std::numeric_limits<V>::min() || i > std::numeric_limits<V>::max()) {
                return (why = "integer out of range", false);
            }
        }
        out = static_cast<V>(i);
        return true;
    }
    static Json write(V v, const FieldWriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : PlainCodec {
    static bool read(const Json& j, V& out, const FieldReadContext&, std::string& why) {
        // Integers count as numbers too, so 2 reads as 2.0.
        if (!j.is_number()) return (why = "expected a number", false);
        out = j.get<V>();
        return true;
    }
    static Json write(V v, const FieldWriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> : PlainCodec {
    using Int = std::underlying_type_t<V>;
    static bool read(const Json& j, V& out, const FieldReadContext& ctx, std::string& why) {
        Int raw{};
        // Reading goes through the underlying type's codec, so an enum stored as uint8_t takes 0
        // to 255 and fails with the same messages as an integer.
        if (!FieldCodec<Int>::read(j, raw, ctx, why)) return false;
        out = static_cast<V>(raw);
        return true;
    }
    static Json write(V v, const FieldWriteContext&) { return static_cast<Int>(v); }
};

template <>
struct FieldCodec<std::string> : PlainCodec {
    static bool read(const Json& j, std::string& out, const FieldReadContext&, std::string& why) {
        if (!j.is_string()) return (why = "expected a string", false);
        out = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v, const FieldWriteContext&) { return v; }
};

// glm vectors and colours: [x, y(, z(, w))] numbers.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const Json& j, V& out, const FieldReadContext&, std::string& why) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
            return (why = "expected an array of " + std::to_string(N) + " numbers", false);
        }
        // Filled aside and assigned only at the end, so a bad third element does not leave out
        // half changed.
        V v;
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) {
                return (why = "expected an array of " + std::to_string(N) + " numbers", false);
            }
            v[i] = j[i].get<float>();
        }
        out = v;
        return true;
    }
    static Json write(const V& v, const FieldWriteContext&) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are written as Euler degrees in the engine's convention.
template <>
struct FieldCodec<glm::quat> : PlainCodec {
    static bool read(const Json& j, glm::quat& out, const FieldReadContext& ctx, std::string& why) {
        glm::vec3 degrees;
        if (!FieldCodec<glm::vec3>::read(j, degrees, ctx, why)) {
            // Replaces the vec3 codec's message so that the error also tells which unit and order
            // are expected.
            why = "expected Euler degrees [x, y, z]";
            return false;
        }
        out = Transform::euler_to_quat(degrees);
        return true;
    }
    static Json write(const glm::quat& q, const FieldWriteContext& ctx) {
        return FieldCodec<glm::vec3>::write(Transform::quat_to_euler(q), ctx);
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr bool REFERENCE = true;
    static bool read(const Json& j, Ref<GameObject>& out, const FieldReadContext& ctx,
                     std::string& why) {
        // Null and the empty string both clear the reference and count as success, so "no target"
        // is never reported as a bad path.
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return (why = "expected an object path or null", false);
        const std::string& path = j.get_ref<const std::string&>();
        // The target must already exist when this runs, which is why reference fields are read
        // only after the whole tree is built.
        GameObject* target = ctx.resolve ? ctx.resolve(path) : nullptr;
        if (!target) return (why = "'" + path + "' names nothing", false);
        out = target;
        return true;
    }
    static Json write(const Ref<GameObject>& v, const FieldWriteContext& ctx) {
        const GameObject* target = v.get();
        // Null is written in three cases: the reference is empty, the context has no path_of, or
        // path_of finds the target outside the document.
        if (!target || !ctx.path_of) return nullptr;
        auto path = ctx.path_of(target);
        return path ? Json(*path) : Json(nullptr);
    }
    static void remap(Ref<GameObject>& v, const CopyMap& map) {
        // Only a target that was itself copied is replaced. A reference to an object outside the
        // copied tree has no entry in the map and keeps pointing at the original target.
        if (GameObject* copy = map.copy_of(v.get())) v = copy;
    }
};

// A component reference names the object; the target is that object's first component of T.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr bool REFERENCE = true;
    static bool read(const Json& j, Ref<T>& out, const FieldReadContext& ctx, std::string& why) {
        Ref<GameObject> object;
        // The path is resolved to an object first, so bad paths fail with the same messages as for
        // Ref<GameObject>.
        if (!FieldCodec<Ref<GameObject>>::read(j, object, ctx, why)) return false;
        if (!object) {
            out.reset();
            return true;
        }
        T* target = object->get_component<T>();
        if (!target) {
            // j is certain to be a string here: null and "" gave an empty object and returned
            // above, and other kinds failed in the object codec.
            return (why = "'" + j.get<std::string>() + "' has no " +
                          demangle_type_name(typeid(T).name()),
                    false);
        }
        out = target;
        return true;
    }
    static Json write(const Ref<T>& v, const FieldWriteContext& ctx) {
        const T* target = v.get();
        // The document stores only the object's path. With two BoxColliders on one object, a
        // reference to the second is written like one to the first, so the caller is warned.
        if (target && target->game_object()->template get_component<T>() != target && ctx.warn) {
            ctx.warn(
                "names a later component of its type on its object; it reads back as the "
                "first");
        }
        return FieldCodec<Ref<GameObject>>::write(target ? target->game_object() : nullptr, ctx);
    }
    // The copy's component at the same slot of the copied object.
    static void remap(Ref<T>& v, const CopyMap& map) {
        T* target = v.get();
        if (!target) return;
        const GameObject* owner = target->game_object();
        GameObject* copy = map.copy_of(owner);
        if (!copy) return;
        const auto& from = owner->components();
        const auto& to = copy->components();
        // Matches by slot instead of by get_component, which would return the first of its type.
        // If the target is the second BoxCollider, in slot 3 of the original, the reference moves
        // to slot 3 of the copy.
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            if (from[i].get() == target) {
                // The slots hold base Component pointers, so the cast recovers T; it gives null if
                // the copy's slot holds another type.
                v = dynamic_cast<T*>(to[i].get());
                return;
            }
        }
    }
};

// A value that may be absent: null for none.
template <class V>
struct FieldCodec<std::optional<V>> : PlainCodec {
    // With a Ref inside, null could mean either an absent value or an empty reference. The
    // inherited PlainCodec remap would also not follow copies.
    static_assert(!FieldCodec<V>::REFERENCE, "a Ref is already nullable");
    static bool read(const Json& j, std::optional<V>& out, const FieldReadContext& ctx,
                     std::string& why) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        V value{};
        // Read into a local first, so a failure keeps the optional's old value, including whether
        // it had one.
        if (!FieldCodec<V>::read(j, value, ctx, why)) return false;
        out = std::move(value);
        return true;
    }
    static Json write(const std::optional<V>& v, const FieldWriteContext& ctx) {
        return v ? FieldCodec<V>::write(*v, ctx) : Json(nullptr);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    // Taken from the element type, so a list of Refs, or a list of such lists, is resolved late
    // and remapped like a single Ref.
    static constexpr bool REFERENCE = FieldCodec<V>::REFERENCE;
    static bool read(const Json& j, std::vector<V>& out, const FieldReadContext& ctx,
                     std::string& why) {
        if (!j.is_array()) return (why = "expected an array", false);
        // Collected aside so that one bad item rejects the whole list and out keeps its old
        // contents.
        std::vector<V> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            V item{};
            if (!FieldCodec<V>::read(j[i], item, ctx, why)) {
                // Prefixes add up through nested lists: [[1], ["x"]] read as lists of int fails
                // with "item 1: item 0: expected an integer".
                why = "item " + std::to_string(i) + ": " + why;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static Json write(const std::vector<V>& v, const FieldWriteContext& ctx) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(FieldCodec<V>::write(static_cast<V>(item), ctx));
        return a;
    }
    static void remap(std::vector<V>& v, const CopyMap& map) {
        // Besides skipping needless work, this keeps the loop from being compiled for
        // std::vector<bool>, whose elements cannot bind to a bool&.
        if constexpr (REFERENCE) {
            for (V& item : v) FieldCodec<V>::remap(item, map);
        }
    }
};

}  // namespace eng
