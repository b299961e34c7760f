// Originals to copies, filled while a tree is copied, so references inside it can follow.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

class GameObject;

class CopyMap {
public:
    void reserve(size_t n) { pairs_.reserve(n); }
    void add(const GameObject* original, GameObject* copy) { pairs_.emplace_back(original, copy); }
    // Call once every pair is in, before lookups.
    void seal() { std::sort(pairs_.begin(), pairs_.end()); }

    // The copy of original, or nullptr when original is outside the copied trees.
    GameObject* copy_of(const GameObject* original) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(),
                                   std::pair<const GameObject*, GameObject*>(original, nullptr));
        return it != pairs_.end() && it->first == original ? it->second : nullptr;
    }

private:
    std::vector<std::pair<const GameObject*, GameObject*>> pairs_;
};

}  // namespace eng
