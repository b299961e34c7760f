// Loaded clips keyed by resource path, so every caller shares one decoded copy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class AudioClip;

class AudioClipCache {
public:
    // The cached clip, or a fresh load; failures are not cached so a fixed file loads later.
    static std::shared_ptr<AudioClip> get(std::string_view resource_path);
    // Frees clips that only the cache still holds.
    static void release_unused();
    static void clear();
    static size_t size();
};

}  // namespace eng
