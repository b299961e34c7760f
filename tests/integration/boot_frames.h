// The game scene starts after the boot scene: 1 s of title, the helper's first frame and 0.5 s
// of loading wait, at 50 frames a second. Tracks written against the game scene's first frame
// move by this much.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

constexpr int BOOT_FRAMES = 78;

// The track's lines with every frame moved past the boot.
inline std::vector<std::string> after_boot(const std::vector<std::string>& track) {
    std::vector<std::string> out;
    for (const std::string& line : track) {
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("frame") && j["frame"].is_number_integer()) {
            j["frame"] = j["frame"].get<int64_t>() + BOOT_FRAMES;
            out.push_back(j.dump());
        } else {
            out.push_back(line);
        }
    }
    return out;
}

// A track file's text: the lines moved past the boot, one a line.
inline std::string track_after_boot(const std::vector<std::string>& track) {
    std::string out;
    for (const std::string& l : after_boot(track)) out += l + "\n";
    return out;
}
