/*
 * Builds the popup's object tree in code and sizes it around the promoted picture. Creation runs
 * the build once and leaves the object hidden. The picture, its layout element and the frame are
 * kept as pointers because later resizing or the caller needs them. Both buttons and the back key
 * go through the service helper, so opening the store page and closing are decided there.
 */
#include "services/more_game_popup.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"

namespace {

constexpr glm::vec4 DIM_COLOR{0.0f, 0.02f, 0.06f, 0.78f};
constexpr glm::vec4 TITLE_COLOR{1.0f, 0.93f, 0.62f, 1.0f};
constexpr glm::vec4 HINT_COLOR{0.80f, 0.90f, 1.0f, 1.0f};

eng::RectTransform* child(eng::Transform* parent, const char* name) {
    auto* go = eng::GameObject::create(name, parent->game_object()->scene());
    go->transform()->set_parent(parent, false);
    return go->add_component<eng::RectTransform>();
}

// A box of the given size whose pivot sits at the top centre, `top` below the parent's top.
void place_top(eng::RectTransform* rt, glm::vec2 size, float top) {
    rt->set_anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->set_pivot({0.5f, 1.0f});
    rt->set_anchored_position({0.0f, -top});
    rt->set_size_delta(size);
}

eng::RectTransform* label(eng::Transform* parent, const char* name, const char* text, int size,
                          glm::vec4 color) {
    eng::RectTransform* rt = child(parent, name);
    auto* t = rt->game_object()->add_component<eng::Text>();
    t->set_text(text);
    t->set_font_size(size);
    t->set_alignment(eng::TextAnchor::kMiddleCenter);
    t->set_color(color);
    return rt;
}

}  // namespace

// The component is added first because build() works on its own game object. The service helper's
// instance must already exist, since build() reads the picture width from it.
MoreGamePopup* MoreGamePopup::create(eng::Transform* parent) {
    auto* root = child(parent, OBJECT_NAME);
    auto* popup = root->game_object()->add_component<MoreGamePopup>();
    popup->build();
    root->game_object()->set_active(false);
    return popup;
}

void MoreGamePopup::build() {
    auto* root = game_object()->get_component<eng::RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the root over its whole parent,
    // whatever the parent's size.
    root->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->set_size_delta({0.0f, 0.0f});
    // The dim layer takes every touch, so nothing under the popup reacts.
    auto* dim = game_object()->add_component<eng::Image>();
    dim->set_color(DIM_COLOR);

    frame_ = child(transform(), "frame");
    frame_->game_object()->add_component<eng::Image>()->set_sprite("moregame_frame");
    place_top(label(frame_->transform(), "txt_title", TITLE, 46, TITLE_COLOR), {560.0f, 80.0f},
              24.0f);

    auto* pic = child(frame_->transform(), "img_MoreGame");
    picture_ = pic->game_object()->add_component<eng::Image>();
    picture_layout_ = pic->game_object()->add_component<eng::LayoutElement>();
    // The listener captures nothing and looks the helper up at each click, so it holds no pointer
    // to this popup.
    pic->game_object()->add_component<eng::Button>()->on_click().add_listener(
        [] { HLY_Helper::Instance()->ClickOpen_MoreGame(); });

    eng::RectTransform* hint = label(frame_->transform(), "txt_hint", HINT, 26, HINT_COLOR);
    // Anchored to the frame's bottom edge, the hint moves with it when the frame's height changes.
    // It covers 36 to 84 units above that edge; the picture ends 116 above it (236 - 120), which
    // leaves a gap of 32.
    hint->set_anchors({0.5f, 0.0f}, {0.5f, 0.0f});
    hint->set_pivot({0.5f, 0.0f});
    hint->set_anchored_position({0.0f, 36.0f});
    hint->set_size_delta({640.0f, 48.0f});

    auto* close = child(frame_->transform(), "btn_close");
    close->set_anchors({1.0f, 1.0f}, {1.0f, 1.0f});
    close->set_pivot({0.5f, 0.5f});
    // The pivot is the button's centre, 30 units in from the corner; with a half size of 42 the
    // button sticks out 12 units past the frame's top and right edges.
    close->set_anchored_position({-30.0f, -30.0f});
    close->set_size_delta({84.0f, 84.0f});
    close->game_object()->add_component<eng::Image>()->set_sprite("moregame_close");
    close->game_object()->add_component<eng::Button>()->on_click().add_listener(
        [] { HLY_Helper::Instance()->Close_MoreGame(); });
    const float width = HLY_Helper::Instance()->width_moreGame;
    // A 2:1 box gives the frame a size before a picture's dimensions are known. It has to come
    // after frame_ and picture_ are set, as fit_picture() uses both.
    fit_picture({width, width * 0.5f});
}

// The height limit works out at 948 units (1280 - 236 - 96). At width 600, a 1000x500 picture is
// shown as 600x300; a 500x1000 one would be 1200 tall, so it becomes 474x948. Sizes below one
// pixel get the 2:1 box, which also keeps the division from meeting a zero.
glm::vec2 MoreGamePopup::shown_size(float width, int pixel_width, int pixel_height) {
    if (pixel_width < 1 || pixel_height < 1) return {width, width * 0.5f};
    const float aspect = static_cast<float>(pixel_height) / static_cast<float>(pixel_width);
    if (width * aspect <= MAX_PICTURE_HEIGHT) return {width, width * aspect};
    return {MAX_PICTURE_HEIGHT / aspect, MAX_PICTURE_HEIGHT};
}

void MoreGamePopup::fit_picture(glm::vec2 size) {
    auto* pic = picture_->game_object()->get_component<eng::RectTransform>();
    place_top(pic, size, PICTURE_TOP);
    // The frame stays centred on the screen whatever the picture's height.
    const float frame_height = size.y + FRAME_EXTRA;
    frame_->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame_->set_pivot({0.5f, 0.5f});
    frame_->set_anchored_position({0.0f, 0.0f});
    frame_->set_size_delta({FRAME_WIDTH, frame_height});
}

// Takes the same path as the close button, so the helper handles both ways of closing alike.
bool MoreGamePopup::close_by_back_press() {
    HLY_Helper::Instance()->Close_MoreGame();
    return true;
}
