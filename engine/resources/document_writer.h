// Writes object trees back as documents (the format docs/resource-format.md describes), so
// tools and tests can save what the reader loads. Components whose type is not registered are
// left out, with a warning.
#pragma once

#include <vector>

#include "engine/resources/json.h"

namespace eng {

class GameObject;

class DocumentWriter {
public:
    static Json write_prefab(const GameObject& root);
    static Json write_scene(const std::vector<GameObject*>& roots);

private:
    explicit DocumentWriter(std::vector<const GameObject*> tops) : tops_(std::move(tops)) {}
    Json write_node(const GameObject& object) const;
    std::optional<std::string> path_of(const GameObject* object) const;

    std::vector<const GameObject*> tops_;
};

}  // namespace eng
