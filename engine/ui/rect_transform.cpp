/*
 * Turns anchors, pivot, anchored position and size delta into boxes, and carries points from a box
 * up to the reference screen. Sizes are worked out from the parent's rect() downwards, while
 * points travel the other way through local_to_reference; the corners, the bounds and the hit test
 * are built on that. Nothing is cached, so a changed anchor or rotation shows in the next query,
 * at the cost of walking up the parents again.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {

void RectTransform::describe(FieldList<RectTransform>& f) {
    f.add("anchor_min", &RectTransform::anchor_min_)
        .add("anchor_max", &RectTransform::anchor_max_)
        .add("pivot", &RectTransform::pivot_)
        .add("anchored_position", &RectTransform::anchored_position_)
        .add("size_delta", &RectTransform::size_delta_);
}

namespace {

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

UiRect RectTransform::rect_in(const UiRect& parent_rect) const {
    const glm::vec2 parent_size{parent_rect.width, parent_rect.height};
    // Anchors 0 and 1 across a 720 wide parent with a size delta of -40 give 680; with equal
    // anchors the delta alone is the size.
    const glm::vec2 size = (anchor_max_ - anchor_min_) * parent_size + size_delta_;
    // The anchored position is measured from the pivot-weighted point between the anchors.
    const glm::vec2 anchor_ref =
        parent_rect.min() + (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_) * parent_size;
    // With anchors and pivot at 0.5, a 100 wide box in a parent spanning 0..720 is placed from
    // 360, so its left edge is at 310.
    const glm::vec2 origin = anchor_ref + anchored_position_ - pivot_ * size;
    return {origin.x, origin.y, size.x, size.y};
}

RectTransform* RectTransform::parent_rect_transform() const {
    const GameObject* go = game_object();
    return go && go->parent() ? go->parent()->get_component<RectTransform>() : nullptr;
}

UiRect RectTransform::parent_space_rect() const {
    if (const RectTransform* parent = parent_rect_transform()) return parent->rect();
    return {0.0f, 0.0f, REFERENCE_WIDTH, REFERENCE_HEIGHT};
}

glm::vec2 RectTransform::own_size() const {
    const UiRect r = rect_in(parent_space_rect());
    return {r.width, r.height};
}

UiRect RectTransform::rect() const {
    const glm::vec2 size = own_size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::local_to_reference(glm::vec2 local) const {
    const UiRect in_parent = rect_in(parent_space_rect());
    const glm::vec2 pivot_point =
        in_parent.min() + pivot_ * glm::vec2(in_parent.width, in_parent.height);
    glm::vec2 p = local;
    // Scale comes before rotation, so an uneven scale stretches along the box's own axes. Both act
    // about the pivot because it is the origin of local.
    if (const Transform* t = transform()) {
        const glm::vec3 turned =
            t->local_rotation() * glm::vec3(local * glm::vec2(t->local_scale()), 0.0f);
        p = glm::vec2(turned);
    }
    const glm::vec2 in_parent_space = pivot_point + p;
    // This point is already in the parent's own coordinates, since parent_space_rect() gave the
    // parent's rect(), so it can be passed on unchanged.
    if (const RectTransform* parent = parent_rect_transform()) {
        return parent->local_to_reference(in_parent_space);
    }
    return in_parent_space;
}

std::array<glm::vec2, 4> RectTransform::reference_corners() const {
    const UiRect r = rect();
    // The corners go round the box, so neighbours in the array share an edge; the hit test relies
    // on that.
    return {local_to_reference({r.x, r.y}), local_to_reference({r.x, r.y + r.height}),
            local_to_reference({r.x + r.width, r.y + r.height}),
            local_to_reference({r.x + r.width, r.y})};
}

UiRect RectTransform::reference_rect() const {
    const auto corners = reference_corners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::contains_reference_point(glm::vec2 p) const {
    // Inside a convex quad: on the same side of all four edges (either winding, as a mirrored
    // scale flips it).
    const auto c = reference_corners();
    bool any_pos = false;
    bool any_neg = false;
    for (int i = 0; i < 4; ++i) {
        // A point exactly on an edge line gives zero and sets neither flag, so the border counts
        // as inside.
        const float side = cross(c[(i + 1) % 4] - c[i], p - c[i]);
        any_pos = any_pos || side > 0.0f;
        any_neg = any_neg || side < 0.0f;
    }
    const UiRect bounds = reference_rect();
    // A box collapsed to a point gives zero for all four sides, which would otherwise pass as a
    // hit for any p.
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) return false;
    return !(any_pos && any_neg);
}

}  // namespace eng
