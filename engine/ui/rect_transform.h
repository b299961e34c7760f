// The layout box of a UI element, laid out in its parent's box: anchors pick a region of the
// parent (fractions, 0..1), the pivot is the point of this box that the anchored position
// places relative to the anchors, and the size delta is what the box adds to the anchored
// region. Without a parent box the parent is the 720x1280 reference screen (origin bottom-left,
// y up). The object's Transform supplies rotation about z and scale, applied about the pivot;
// its position is not used, the anchored position is.
#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/scene/component_of.h"

namespace eng {

template <class T>
class FieldList;

struct UiRect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;    // reference pixels
    static constexpr float REFERENCE_HEIGHT = 1280.0f;  // reference pixels

    const glm::vec2& anchor_min() const { return anchor_min_; }
    const glm::vec2& anchor_max() const { return anchor_max_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchored_position() const { return anchored_position_; }
    const glm::vec2& size_delta() const { return size_delta_; }
    void set_anchor_min(glm::vec2 v) { anchor_min_ = v; }
    void set_anchor_max(glm::vec2 v) { anchor_max_ = v; }
    void set_anchors(glm::vec2 min, glm::vec2 max) {
        anchor_min_ = min;
        anchor_max_ = max;
    }
    void set_pivot(glm::vec2 v) { pivot_ = v; }
    void set_anchored_position(glm::vec2 v) { anchored_position_ = v; }
    void set_size_delta(glm::vec2 v) { size_delta_ = v; }

    // The box in the coordinates of parent_rect, before this element's rotation and scale.
    UiRect rect_in(const UiRect& parent_rect) const;
    // The box in its own coordinates: the pivot is the origin.
    UiRect rect() const;
    // A point of this box (own coordinates) in reference coordinates, through every parent box
    // with their rotations and scales.
    glm::vec2 local_to_reference(glm::vec2 local) const;
    // Corners in reference coordinates: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> reference_corners() const;
    // The axis-aligned bounds of the corners.
    UiRect reference_rect() const;
    // Hit test in reference coordinates; rotated and scaled boxes are tested exactly.
    bool contains_reference_point(glm::vec2 p) const;

    // The nearest ancestor box, or nullptr at the top.
    RectTransform* parent_rect_transform() const;

    static void describe(FieldList<RectTransform>& f);

private:
    // The box of the parent in the parent's own coordinates, or the reference screen.
    UiRect parent_space_rect() const;
    glm::vec2 own_size() const;

    glm::vec2 anchor_min_{0.5f, 0.5f};
    glm::vec2 anchor_max_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchored_position_{0.0f, 0.0f};
    glm::vec2 size_delta_{100.0f, 100.0f};
};

}  // namespace eng
