/*
 * Builds UI image shapes as flat lists of triangle corners, keeping no state between calls. Plain,
 * sliced and linear shapes are put together from rectangles, while a partial radial fill is a fan
 * round the box's centre. Fills take each corner's uv from its place in the full box, so a cut
 * hides part of the sprite instead of squeezing it. A fill amount of zero or less gives an empty
 * list.
 */
#include "engine/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

// Maps p to the uv at the same relative place in the box. A side without length would divide by
// zero, so it takes the left or bottom edge of the region.
UiPoint at(const UiRect& box, const glm::vec4& uv, glm::vec2 p) {
    const glm::vec2 t{box.width > 0.0f ? (p.x - box.x) / box.width : 0.0f,
                      box.height > 0.0f ? (p.y - box.y) / box.height : 0.0f};
    return {p, {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}};
}

void add_rect(std::vector<UiPoint>& out, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv_lo,
              glm::vec2 uv_hi) {
    const UiPoint a{lo, uv_lo}, b{{lo.x, hi.y}, {uv_lo.x, uv_hi.y}}, c{hi, uv_hi},
        d{{hi.x, lo.y}, {uv_hi.x, uv_lo.y}};
    // The two triangles share the diagonal from lo to hi and wind the same way. A radial fan's
    // winding follows its fill direction instead, so drawing must not depend on one winding.
    out.insert(out.end(), {a, b, c, a, c, d});
}

glm::vec2 start_direction(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::kRight:
            return {1.0f, 0.0f};
        case Image::FillOrigin::kTop:
            return {0.0f, 1.0f};
        case Image::FillOrigin::kLeft:
            return {-1.0f, 0.0f};
        case Image::FillOrigin::kBottom:
            break;
    }
    return {0.0f, -1.0f};
}

// Where the ray from the centre at this angle leaves the box.
glm::vec2 edge_point(const UiRect& box, float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    const glm::vec2 half{box.width * 0.5f, box.height * 0.5f};
    // The nearer of the two edge distances wins. A direction almost parallel to an axis gets a
    // huge distance there instead of a division by zero: in a 200x100 box, angle 0 gives sx 100
    // and sy 1e30, so the point is the middle of the right edge.
    const float sx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float sy = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return box.center() + d * std::min(sx, sy);
}

}  // namespace

glm::vec2 UiGeometry::reference_to_screen(const Letterbox& letterbox, glm::vec2 reference) {
    // Flips y before the letterbox mapping: a reference y of 0, the bottom, becomes
    // REFERENCE_HEIGHT.
    return letterbox.reference_to_screen({reference.x, Letterbox::REFERENCE_HEIGHT - reference.y});
}

std::vector<UiPoint> UiGeometry::plain(const UiRect& box, const glm::vec4& uv) {
    std::vector<UiPoint> out;
    add_rect(out, box.min(), box.max(), {uv.x, uv.y}, {uv.z, uv.w});
    return out;
}

std::vector<UiPoint> UiGeometry::sliced(const UiRect& box, const glm::vec4& uv,
                                        const glm::vec4& border, glm::vec2 sprite_size) {
    if (sprite_size.x <= 0.0f || sprite_size.y <= 0.0f || border == glm::vec4(0.0f)) {
        return plain(box, uv);
    }
    // Corners never overlap: both sides of an axis shrink together when the box is too small.
    const float fit_x = std::min(1.0f, box.width / std::max(border.x + border.z, 1e-6f));
    // With borders of 30 and 30 in a box 40 high the factor is 40 / 60, so each border becomes 20
    // and the middle row vanishes. The 1e-6 floor keeps zero borders from dividing by zero.
    const float fit_y = std::min(1.0f, box.height / std::max(border.y + border.w, 1e-6f));
    const float xs[4] = {box.x, box.x + border.x * fit_x, box.x + box.width - border.z * fit_x,
                         box.x + box.width};
    const float ys[4] = {box.y, box.y + border.y * fit_y, box.y + box.height - border.w * fit_y,
                         box.y + box.height};
    const float du = (uv.z - uv.x) / sprite_size.x;
    const float dv = (uv.w - uv.y) / sprite_size.y;
    // The uv cuts use the full borders, not the fitted ones, so a shrunken corner still shows its
    // whole piece of the sprite.
    const float us[4] = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    const float vs[4] = {uv.y, uv.y + border.y * dv, uv.w - border.w * dv, uv.w};
    std::vector<UiPoint> out;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Cells without area are left out, as with a border of zero or a middle squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            add_rect(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                     {us[i + 1], vs[j + 1]});
        }
    }
    return out;
}

std::vector<UiPoint> UiGeometry::linear_fill(const UiRect& box, const glm::vec4& uv,
                                             Image::FillMethod method, Image::FillOrigin origin,
                                             float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    glm::vec2 lo = box.min(), hi = box.max();
    if (method == Image::FillMethod::kHorizontal) {
        if (origin == Image::FillOrigin::kRight) {
            // The edge opposite the origin moves: a box from x 0 to 200 filled 0.25 from the right
            // starts at x 150, and its left u lies three quarters along the region.
            lo.x = hi.x - box.width * amount;
        } else {
            hi.x = lo.x + box.width * amount;
        }
    } else if (method == Image::FillMethod::kVertical) {
        if (origin == Image::FillOrigin::kTop) {
            lo.y = hi.y - box.height * amount;
        } else {
            hi.y = lo.y + box.height * amount;
        }
    }
    std::vector<UiPoint> out;
    add_rect(out, lo, hi, at(box, uv, lo).uv, at(box, uv, hi).uv);
    return out;
}

std::vector<UiPoint> UiGeometry::radial_fill(const UiRect& box, const glm::vec4& uv,
                                             Image::FillOrigin origin, bool clockwise,
                                             float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || box.width <= 0.0f || box.height <= 0.0f) return {};
    if (amount >= 1.0f) return plain(box, uv);
    const glm::vec2 s = start_direction(origin);
    const float start = std::atan2(s.y, s.x);
    const float sign = clockwise ? -1.0f : 1.0f;  // y up: clockwise turns the angle down
    const float sweep = amount * glm::two_pi<float>();

    // The sweep bends at every corner it passes, so those go between its two ends.
    std::vector<float> stops{0.0f};
    const glm::vec2 half{box.width * 0.5f, box.height * 0.5f};
    for (const glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                                   glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float along = sign * (std::atan2(corner.y, corner.x) - start);
        // Two added turns make the angle positive before fmod, which keeps the sign of its input.
        // Clockwise from the bottom of a square, the top-right corner gives -135 degrees, then
        // 585, then 225.
        along = std::fmod(along + 2.0f * glm::two_pi<float>(), glm::two_pi<float>());
        if (along > 0.0f && along < sweep) stops.push_back(along);
    }
    std::sort(stops.begin(), stops.end());
    // Each kept corner lies strictly inside the sweep, so the end can follow the sort without
    // breaking the order.
    stops.push_back(sweep);

    std::vector<UiPoint> out;
    const UiPoint centre = at(box, uv, box.center());
    // One triangle per pair of neighbouring stops. Half a square from the bottom has stops at 0,
    // 45, 135 and 180 degrees, so three triangles.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        out.push_back(centre);
        out.push_back(at(box, uv, edge_point(box, start + sign * stops[i])));
        out.push_back(at(box, uv, edge_point(box, start + sign * stops[i + 1])));
    }
    return out;
}

}  // namespace eng
