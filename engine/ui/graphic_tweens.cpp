/*
 * Builds each tween from small closures that read, write and check the widget through a Ref, so a
 * tween that outlives its widget touches nothing. The widget's address goes along as the key, and
 * the closures for colour are templates shared by Image and Text.
 */
#include "engine/ui/graphic_tweens.h"

#include "engine/scene/ref.h"
#include "engine/tween/property_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

template <class W>
ColorGetter getter(Ref<W> w) {
    // A destroyed widget reads as transparent black instead of being dereferenced.
    return [w] { return w ? w->color() : glm::vec4(0.0f); };
}
template <class W>
ColorSetter setter(Ref<W> w) {
    return [w](const glm::vec4& c) {
        if (w) w->set_color(c);
    };
}
template <class W>
TweenBase::Liveness alive(Ref<W> w) {
    return [w] { return static_cast<bool>(w); };
}

}  // namespace

std::shared_ptr<Tween> do_color(Image& image, const glm::vec4& to, float duration) {
    Ref<Image> w(&image);
    // The argument types pick the overload that takes closures, so this does not call itself.
    return eng::do_color(getter(w), setter(w), to, duration, &image, alive(w));
}

std::shared_ptr<Tween> do_fade(Image& image, float to_alpha, float duration) {
    Ref<Image> w(&image);
    return eng::do_fade(getter(w), setter(w), to_alpha, duration, &image, alive(w));
}

std::shared_ptr<Tween> do_fill_amount(Image& image, float to, float duration) {
    Ref<Image> w(&image);
    return do_float([w] { return w ? w->fill_amount() : 0.0f; },
                    [w](float v) {
                        // The setter clamps, so a value that overshoots to 1.1 is stored as 1.
                        if (w) w->set_fill_amount(v);
                    },
                    to, duration, &image, alive(w));
}

std::shared_ptr<Tween> do_color(Text& text, const glm::vec4& to, float duration) {
    Ref<Text> w(&text);
    return eng::do_color(getter(w), setter(w), to, duration, &text, alive(w));
}

std::shared_ptr<Tween> do_fade(Text& text, float to_alpha, float duration) {
    Ref<Text> w(&text);
    return eng::do_fade(getter(w), setter(w), to_alpha, duration, &text, alive(w));
}

}  // namespace eng
