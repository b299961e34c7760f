/*
 * Turns a JSON array of row objects into typed cell reads. Loading parses the text once into
 * JsonData_; a getter hands its null result and a converter to read_cell, which picks the cached
 * rows or a fresh parse, has find_cell locate the cell and then converts it. Failures go through
 * report and come back as the getter's null result. Call LoadAndCache before reading many cells,
 * because without it a getter parses the whole resource on each call.
 */
#include "data/json_table_loader.h"

#include <cmath>
#include <limits>

#include "data/invariant_number.h"
#include "data/json_value_text.h"
#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"

using nlohmann::ordered_json;

namespace {

// Exceptions are off in the parse, so malformed or empty text gives a discarded value, which fails
// the array test. An empty array passes: "[]" is a table of 0 rows, not a failed one.
std::optional<ordered_json> parse_rows(std::string_view text) {
    ordered_json parsed = ordered_json::parse(text, nullptr, false);
    if (!parsed.is_array()) return std::nullopt;
    return parsed;
}

std::optional<int> to_int(const ordered_json& v) {
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and a
    // huge one read as int64_t would wrap before the range test.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // Halves go to the even neighbour (the default rounding mode).
        const double r = std::nearbyint(v.get<double>());
        // Tested after rounding and before the cast, which is undefined for a double outside int.
        // The negated form also refuses NaN. 2147483647.4 rounds to 2147483647 and passes;
        // 2147483647.5 rounds to 2147483648 and is refused.
        if (!(r >= std::numeric_limits<int32_t>::min() &&
              r <= std::numeric_limits<int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(r);
    }
    if (v.is_string()) return InvariantNumber::parse_int32(v.get_ref<const std::string&>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return std::nullopt;
}

std::optional<float> to_float(const ordered_json& v) {
    if (v.is_number_unsigned()) return static_cast<float>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<float>(v.get<int64_t>());
    if (v.is_number_float()) return static_cast<float>(v.get<double>());
    if (v.is_string()) return InvariantNumber::parse_float(v.get_ref<const std::string&>());
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    return std::nullopt;
}

}  // namespace

JsonTableLoader::JsonTableLoader(std::string table_name, std::string resource_path)
    : table_name_(std::move(table_name)), resource_path_(std::move(resource_path)) {}

std::string JsonTableLoader::LoadJsonText() const {
    return eng::ResourceFiles::read_text(resource_path_).value_or("");
}

void JsonTableLoader::LoadAndCache() {
    LoadAndCacheText(LoadJsonText());
}

void JsonTableLoader::LoadAndCacheText(std::string_view text) {
    // Assigned even when the parse fails, so a bad text also drops the table cached before it.
    JsonData_ = parse_rows(text);
    if (!JsonData_)
        eng::Log::error("{0}: the table is not a JSON array; it has no rows", table_name_);
}

int JsonTableLoader::row_count() const {
    return JsonData_ ? static_cast<int>(JsonData_->size()) : 0;
}

void JsonTableLoader::report(int index, std::string_view column, std::string_view problem) const {
    eng::Log::error("{0} row {1} column \"{2}\": {3}", table_name_, index, column, problem);
}

const ordered_json* JsonTableLoader::find_cell(const ordered_json& rows, int index,
                                               std::string_view column) const {
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        report(index, column, "row outside the table of " + std::to_string(rows.size()) + " rows");
        return nullptr;
    }
    const ordered_json& row = rows[static_cast<size_t>(index)];
    if (!row.is_object()) {
        report(index, column, "the row is not an object");
        return nullptr;
    }
    const auto it = row.find(column);
    if (it == row.end()) {
        report(index, column, "column missing");
        return nullptr;
    }
    // Points into rows, so it is valid only while that document lives unchanged.
    return &*it;
}

template <class T, class Convert>
T JsonTableLoader::read_cell(int index, std::string_view column, T null_value,
                             Convert convert) const {
    // Without a cached table, read the resource again for this one call.
    std::optional<ordered_json> reread;
    if (!JsonData_) reread = parse_rows(LoadJsonText());
    // rows may point into reread, which therefore has to outlive the cell pointer used below.
    const ordered_json* rows = JsonData_ ? &*JsonData_ : (reread ? &*reread : nullptr);
    if (!rows) {
        report(index, column, "the table has no rows");
        return null_value;
    }
    const ordered_json* cell = find_cell(*rows, index, column);
    // find_cell has already logged a missing row or column; a null cell is legitimate and stays
    // silent.
    if (!cell || cell->is_null()) return null_value;
    auto value = convert(*cell);
    if (!value) {
        report(index, column, "cannot convert " + cell->dump());
        return null_value;
    }
    return *value;
}

// A stored -1 reads the same as a null cell or a failed read; the result alone does not tell them
// apart.
int JsonTableLoader::get_int(int index, std::string_view column) const {
    return read_cell<int>(index, column, -1, to_int);
}

float JsonTableLoader::get_float(int index, std::string_view column) const {
    return read_cell<float>(index, column, -1.0f, to_float);
}

std::string JsonTableLoader::get_text(int index, std::string_view column) const {
    return read_cell<std::string>(index, column, "", [](const ordered_json& v) {
        return std::optional<std::string>(JsonValueText::text_of(v));
    });
}
