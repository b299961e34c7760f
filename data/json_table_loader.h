// What every data-table loader shares: the table's resource, its parsed rows and the
// conversion of one cell to the getter's type.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

class JsonTableLoader {
public:
    JsonTableLoader(std::string table_name, std::string resource_path);

    // The text of the table's resource ("" with an error when it is missing).
    std::string LoadJsonText() const;
    // Parses the resource and keeps its rows; a text that is not a JSON array keeps nothing.
    void LoadAndCache();
    // The same from a text in hand (tables from elsewhere, tests).
    void LoadAndCacheText(std::string_view text);

    // Rows of the cached table (0 when nothing is cached).
    int row_count() const;
    const std::string& table_name() const { return table_name_; }

    // The parsed table: an array of row objects, or nothing.
    std::optional<nlohmann::ordered_json> JsonData_;

protected:
    // Cell reads: null gives -1 or ""; a missing row or column, or a value of the wrong kind,
    // is a logged error naming the table, row and column, with the same null result.
    int get_int(int index, std::string_view column) const;
    float get_float(int index, std::string_view column) const;
    std::string get_text(int index, std::string_view column) const;

private:
    const nlohmann::ordered_json* find_cell(const nlohmann::ordered_json& rows, int index,
                                            std::string_view column) const;
    void report(int index, std::string_view column, std::string_view problem) const;
    template <class T, class Convert>
    T read_cell(int index, std::string_view column, T null_value, Convert convert) const;

    std::string table_name_;
    std::string resource_path_;
};
