// One skin tile of the skin window: the owned skin's icon and name, or the locked icon with the
// level that unlocks it; a tap on an owned tile makes that skin the boat's.
#pragma once

#include <glm/vec4.hpp>

#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class BoatScrollUI;

class BoatItemUIData : public eng::ComponentOf<BoatItemUIData> {
public:
    static constexpr const char* UNLOCK_STR_FORMAT = "LEVEL {0}";
    static constexpr glm::vec4 SELECT_FONT_COLOR{1.0f, 0.843f, 0.415f, 1.0f};
    static constexpr glm::vec4 UN_SELECT_FONT_COLOR{0.325f, 0.776f, 1.0f, 1.0f};
    static constexpr float CLICK_VOLUME = 0.6f;

    int skin_id_ = -1;
    bool is_enabled_ = false;  // owned: the tile can be tapped
    eng::Ref<BoatScrollUI> parent_;
    eng::Ref<eng::Button> self_btn_;
    eng::Ref<eng::Image> btn_image_;  // tile background
    // Wired in the scene.
    eng::Ref<eng::Image> item_icon_;
    eng::Ref<eng::Image> item_icon_frame_;
    eng::Ref<eng::Text> txt_desc_;
    eng::Ref<eng::GameObject> equip_img_;        // "in use" badge
    eng::Ref<eng::GameObject> new_boat_marker_;  // "new" badge
    std::string selected_sprite_;
    std::string unselected_sprite_;
    glm::vec4 owned_frame_color_{1.0f};  // taken from the scene at set-up

    void set_item_data(BoatScrollUI* parent, int skin, bool owned, int count);
    void set_skin(int skin, bool owned, int unlock_counter_lv);
    void set_unlock_skin(int skin, int count);
    void set_selected(bool selected);
    void set_unselected_item();
    bool is_enabled() const { return is_enabled_; }
    bool is_selected() const;
    eng::GameObject* new_boat_marker() const { return new_boat_marker_.get(); }
    void on_btn_selected_self();

    static void describe(eng::FieldList<BoatItemUIData>& f);

    void awake() override;

private:
    void set_icon(const std::string& sprite_name);
    bool listener_added_ = false;
};
