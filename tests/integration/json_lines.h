// The JSON-lines files a run writes (events, UI dump) and the track lines a test writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Every non-empty line parsed; a missing file reads as no lines.
inline std::vector<nlohmann::ordered_json> read_json_lines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
    }
    return out;
}

// The keys of an object in their order, as a form sends them.
inline std::vector<std::string> field_names(const nlohmann::ordered_json& fields) {
    std::vector<std::string> out;
    for (auto it = fields.begin(); it != fields.end(); ++it) out.push_back(it.key());
    return out;
}

// A track line that clicks the widget at that path.
inline std::string click_at(int frame, const std::string& path) {
    return nlohmann::ordered_json{{"frame", frame}, {"click", path}}.dump();
}
