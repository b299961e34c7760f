/*
 * Builds a full-screen ad out of engine UI objects and runs its countdown. The constructor creates
 * the whole object tree with the close control hidden; after that the owner drives it through
 * advance(), which updates the text and finally reveals the control. A click goes back to the
 * owner through a shared callback, and destroying the overlay cuts that callback off before it
 * removes the tree.
 */
#include "services/sdk/house_ad_overlay.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ads {
namespace {

constexpr glm::vec4 DIM{0.02f, 0.04f, 0.1f, 0.92f};
constexpr glm::vec4 OVERLAY_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec2 POSTER_SIZE{640.0f, 960.0f};  // reference units
constexpr int COUNT_FONT = 34;

// Both anchors sit on the same point, so size is the child's full size and pos is its offset from
// that point of the parent.
eng::GameObject* make_child(const char* name, eng::GameObject* parent, glm::vec2 anchor,
                            glm::vec2 pos, glm::vec2 size) {
    eng::GameObject* go = eng::GameObject::create(name);
    go->transform()->set_parent(parent->transform(), false);
    auto* rt = go->add_component<eng::RectTransform>();
    rt->set_anchors(anchor, anchor);
    rt->set_anchored_position(pos);
    rt->set_size_delta(size);
    return go;
}

// Reuses a RectTransform the object already has, such as one that came with its canvas. With the
// anchors on opposite corners, a zero size delta makes the rectangle match its parent.
void stretch(eng::GameObject* go) {
    auto* rt = go->get_component<eng::RectTransform>();
    if (!rt) rt = go->add_component<eng::RectTransform>();
    rt->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->set_size_delta({0.0f, 0.0f});
}

}  // namespace

// seconds must be above 0: advance() does nothing once ended() holds, so a countdown that starts
// at 0 would not reveal the close control. build() has to run before show_count(), which writes to
// the text it creates.
HouseAdOverlay::HouseAdOverlay(eStyle style, float seconds, std::function<void()> on_close_clicked)
    : style_(style),
      left_(seconds),
      on_close_clicked_(std::make_shared<std::function<void()>>(std::move(on_close_clicked))) {
    build();
    show_count();
}

HouseAdOverlay::~HouseAdOverlay() {
    // Dropped first, so a click that reaches the button before the objects are gone finds the
    // callback expired.
    on_close_clicked_.reset();
    if (eng::GameObject* root = root_.get()) eng::destroy(root);
}

const char* HouseAdOverlay::poster_sprite(eStyle style) {
    switch (style) {
        case eStyle::kSplash:
            return "house_ad_splash";
        case eStyle::kInterstitial:
            return "house_ad_interstitial";
        case eStyle::kRewardVideo:
            return "house_ad_reward";
    }
    return "";
}

void HouseAdOverlay::build() {
    eng::GameObject* root = eng::GameObject::create(OBJECT_NAME);
    eng::dont_destroy_on_load(root);
    root->add_component<eng::Canvas>()->set_sort_order(SORT_ORDER);
    stretch(root);
    root_ = eng::Ref<eng::GameObject>(root);

    // The dim layer catches every touch, so nothing under the ad reacts.
    eng::GameObject* dim = eng::GameObject::create("dim");
    dim->transform()->set_parent(root->transform(), false);
    stretch(dim);
    auto* shade = dim->add_component<eng::Image>();
    shade->set_color(DIM);
    shade->set_raycast_target(true);

    eng::GameObject* poster = make_child("poster", root, {0.5f, 0.5f}, {0.0f, 0.0f}, POSTER_SIZE);
    poster->add_component<eng::Image>()->set_sprite(poster_sprite(style_));

    eng::GameObject* count =
        make_child("countdown", root, {0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 60.0f});
    auto* text = count->add_component<eng::Text>();
    text->set_font_size(COUNT_FONT);
    text->set_alignment(eng::TextAnchor::kMiddleCenter);
    text->set_color(OVERLAY_WHITE);
    countdown_ = eng::Ref<eng::Text>(text);

    eng::GameObject* close =
        make_child("btn_close", root, {1.0f, 1.0f}, {-70.0f, -70.0f}, {88.0f, 88.0f});
    auto* face = close->add_component<eng::Image>();
    face->set_sprite("house_ad_close");
    face->set_raycast_target(true);
    // The button holds the callback weakly, so it cannot keep it alive past the overlay. While a
    // click runs, the locked pointer does keep it alive, because the callback may destroy this
    // very overlay.
    std::weak_ptr<std::function<void()>> action = on_close_clicked_;
    close->add_component<eng::Button>()->on_click().add_listener([action] {
        if (auto clicked = action.lock(); clicked && *clicked) (*clicked)();
    });
    close->set_active(false);
    close_ = eng::Ref<eng::GameObject>(close);
}

bool HouseAdOverlay::advance(float dt) {
    // The negated test turns away NaN as well as zero and negative steps. The ended() test makes
    // the end be reported once.
    if (ended() || !(dt > 0.0f)) return false;
    left_ -= dt;
    if (left_ > 0.0f) {
        show_count();
        return false;
    }
    left_ = 0.0f;
    show_count();
    if (eng::GameObject* close = close_.get()) close->set_active(true);
    return true;
}

void HouseAdOverlay::show_count() {
    eng::Text* text = countdown_.get();
    if (!text) return;
    // Rounded up, so 4.2 s left reads as 5 and the closing text does not appear before the time
    // has run out.
    const int whole = static_cast<int>(std::ceil(left_));
    if (style_ == eStyle::kRewardVideo) {
        text->set_text(whole > 0 ? fmt::format("Reward in {0} s", whole) : "Reward earned");
    } else {
        text->set_text(whole > 0 ? fmt::format("Ad ends in {0} s", whole) : "Ad");
    }
}

}  // namespace ads
