#include "engine/resources/json.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

using Members = Json::object_t::Container;  // the ordered map's own list of (key, value)

// Builds the value form from the parser's events. Keys of an object are found through a hash
// index once the object has grown past a few, instead of the ordered map's linear search.
class ValueBuilder {
public:
    Json take() { return std::move(root_); }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(int64_t v) { return put(v); }
    // nlohmann keeps non-negative integers unsigned; the value form has signed ones only.
    bool number_unsigned(uint64_t v) {
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return put(static_cast<int64_t>(v));
        return put(static_cast<double>(v));
    }
    bool number_float(double v, const std::string&) { return put(v); }
    bool string(std::string& v) { return put(std::move(v)); }
    bool binary(Json::binary_t&) { return false; }  // JSON text never holds any

    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Open& o = open_.back();
        Members& members = o.value->get_ref<Json::object_t&>();
        const size_t at = find_or_add(o, members, k);
        next_ = &members[at].second;
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    static constexpr size_t INDEX_FROM = 16;  // keys; smaller objects are searched in order

    struct Open {
        Json* value;
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;  // key -> position
    };

    static size_t find_or_add(Open& o, Members& members, std::string& k) {
        if (!o.index) {
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == k) return i;
            }
            members.emplace_back(std::move(k), nullptr);
            if (members.size() >= INDEX_FROM) {
                o.index = std::make_unique<std::unordered_map<std::string, size_t>>();
                for (size_t i = 0; i < members.size(); ++i) o.index->emplace(members[i].first, i);
            }
            return members.size() - 1;
        }
        const auto [it, added] = o.index->try_emplace(k, members.size());
        if (added) members.emplace_back(std::move(k), nullptr);
        return it->second;
    }

    // Where the next value goes: the root, the end of an open array or an object's member.
    Json* slot() {
        if (open_.empty()) return &root_;
        Json& top = *open_.back().value;
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.emplace_back();
            return &items.back();
        }
        return next_;
    }

    template <class V>
    bool put(V&& v) {
        *slot() = std::forward<V>(v);
        return true;
    }

    // A parent's storage grows only once this child is closed, so the pointer holds meanwhile.
    bool open(Json empty) {
        if (open_.size() >= static_cast<size_t>(JSON_MAX_DEPTH)) return false;
        Json* at = slot();
        *at = std::move(empty);
        open_.push_back({at, nullptr});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Open> open_;
    Json* next_ = nullptr;
};

}  // namespace

const char* json_type_label(const Json& value) {
    if (value.is_number_float()) return "decimal number";
    if (value.is_number()) return "integer";
    return value.type_name();
}

Json parse_json_value(std::string_view text) {
    ValueBuilder builder;
    if (!Json::sax_parse(text, &builder)) return Json();
    return builder.take();
}

}  // namespace eng
