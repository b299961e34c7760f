// A sprite drawn in its RectTransform's box, optionally filled only in part: along x, along y
// or as a clockwise (or anticlockwise) sweep round the centre from a chosen origin.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component_of.h"
#include "engine/ui/graphic.h"

namespace eng {

template <class T>
class FieldList;
struct SpriteImage;

class Image : public ComponentOf<Image>, public Graphic {
public:
    enum class FillMethod { kNone, kHorizontal, kVertical, kRadial360 };
    // Where the fill starts. Horizontal: kLeft / kRight; vertical: kBottom / kTop;
    // radial: the edge the sweep starts from (kBottom, kRight, kTop, kLeft).
    enum class FillOrigin { kBottom = 0, kRight = 1, kTop = 2, kLeft = 3 };

    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name) { sprite_ = std::move(name); }
    // Pixels made at run time (a downloaded picture); shown instead of the named sprite.
    const std::shared_ptr<const SpriteImage>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<const SpriteImage> texture) { texture_ = std::move(texture); }

    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { fill_method_ = m; }
    FillOrigin fill_origin() const { return fill_origin_; }
    void set_fill_origin(FillOrigin o) { fill_origin_ = o; }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool cw) { fill_clockwise_ = cw; }

    // Always in 0..1; anything outside (or not a number) is clamped (NaN reads as 0).
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);

    // For drawing: the fill methods sweep this many degrees of a full turn.
    float fill_degrees() const {
        return fill_method_ == FillMethod::kRadial360 ? fill_amount_ * 360.0f : 0.0f;
    }

    static void describe(FieldList<Image>& f);

private:
    std::string sprite_;
    std::shared_ptr<const SpriteImage> texture_;  // not serialised
    FillMethod fill_method_ = FillMethod::kNone;
    FillOrigin fill_origin_ = FillOrigin::kBottom;
    bool fill_clockwise_ = true;
    float fill_amount_ = 1.0f;
};

}  // namespace eng
