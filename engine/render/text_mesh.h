// Text in the world (the distance markers' numbers): laid out in the object's xy plane, read
// from the front (a camera looking along +z), with the glyph atlas of the UI.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/ui/text.h"

namespace eng {

class TextMesh : public ComponentOf<TextMesh> {
public:
    static void describe(FieldList<TextMesh>& f);

    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    // Height of an em, world units before the object's scale; not below 0.
    float character_size() const { return character_size_; }
    void set_character_size(float size) { character_size_ = size > 0.0f ? size : 0.0f; }
    const glm::vec4& color() const { return color_; }
    void set_color(const glm::vec4& c) { color_ = c; }
    // Which point of the text block sits at the object's origin.
    TextAnchor anchor() const { return anchor_; }
    void set_anchor(TextAnchor a) { anchor_ = a; }

private:
    std::string text_;
    float character_size_ = 1.0f;  // world units per em
    glm::vec4 color_{1.0f};
    TextAnchor anchor_ = TextAnchor::kMiddleCenter;
};

}  // namespace eng
