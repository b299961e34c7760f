/*
 * Draws one skin tile and turns a tap on it into the player's chosen skin. The parent list calls
 * set_item_data() first, which finds the widgets, hooks up the tap and passes on to set_skin() for
 * the icon, text and highlight. A tap stores the choice in the shared JsonDataMgr, gives the boat
 * its new model and reports to the parent through on_changed_skin(). The highlight is not kept in
 * a flag of its own but read back from the background sprite.
 */
#include "ui/boat_item_ui_data.h"

#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sim/boat_controller.h"
#include "ui/boat_scroll_ui.h"
#include "ui/button_click_sound.h"
#include "ui/widget_calls.h"

namespace {

constexpr glm::vec4 LOCKED_FRAME_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

// Falls back to skin 0 when no data manager exists.
int selected_skin() {
    return JsonDataMgr::inst_ ? JsonDataMgr::inst_->game_.select_skin() : 0;
}

}  // namespace

// Binds the scene's field names to members. The parent, button and background image are not listed
// because set_item_data() fills them in.
void BoatItemUIData::describe(eng::FieldList<BoatItemUIData>& f) {
    f.add("item_icon_", &BoatItemUIData::item_icon_)
        .add("item_icon_frame_", &BoatItemUIData::item_icon_frame_)
        .add("txt_desc_", &BoatItemUIData::txt_desc_)
        .add("equip_img_", &BoatItemUIData::equip_img_)
        .add("new_boat_marker_", &BoatItemUIData::new_boat_marker_)
        .add("selected_sprite_", &BoatItemUIData::selected_sprite_)
        .add("unselected_sprite_", &BoatItemUIData::unselected_sprite_);
}

// set_item_data() calls this directly, so it can run more than once; the flag keeps a tap from
// being handled twice. It stays false when no button is found, so a later call tries again.
void BoatItemUIData::awake() {
    // The template is never tapped; its copies wake when the grid shows them.
    if (listener_added_) return;
    if (auto* button = get_component<eng::Button>()) {
        button->on_click().add_listener([this] { on_btn_selected_self(); });
        listener_added_ = true;
    }
}

void BoatItemUIData::set_item_data(BoatScrollUI* parent, int skin, bool owned, int count) {
    parent_ = parent;
    self_btn_ = get_component<eng::Button>();
    btn_image_ = get_component<eng::Image>();
    game_object()->set_active(true);
    awake();
    set_visible(new_boat_marker_, false);
    // Must be read before set_skin(), which paints a locked tile's frame with LOCKED_FRAME_COLOR
    // and would lose the scene's colour.
    if (item_icon_frame_) owned_frame_color_ = item_icon_frame_->color();
    set_skin(skin, owned, count);
}

void BoatItemUIData::set_skin(int skin, bool owned, int unlock_counter_lv) {
    skin_id_ = skin;
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (owned) {
        is_enabled_ = true;
        if (data) set_icon(data->get_boat_skin_icon(skin, false));
        if (item_icon_frame_) item_icon_frame_->set_color(owned_frame_color_);
        if (txt_desc_ && data) txt_desc_->set_text(data->get_boat_skin_name(skin));
    } else {
        if (data) set_icon(data->get_boat_skin_icon(skin, true));
        if (item_icon_frame_) item_icon_frame_->set_color(LOCKED_FRAME_COLOR);
        if (txt_desc_) {
            // The counter is zero-based: 4 is shown as "LEVEL 5".
            txt_desc_->set_text(eng::Log::compose(UNLOCK_STR_FORMAT, unlock_counter_lv + 1));
        }
    }
    if (self_btn_) self_btn_->set_interactable(is_enabled_);
    if (item_icon_) item_icon_->game_object()->set_active(true);
    set_selected(selected_skin() == skin_id_);
}

void BoatItemUIData::set_icon(const std::string& sprite_name) {
    if (!item_icon_) return;
    const ObjectMgr* objects = ObjectMgr::inst_;
    // A missing icon is only logged; the sprite name is set regardless.
    if (objects && objects->map_item_icon_.count(sprite_name) == 0) {
        eng::Log::warning("Skin {0}: no icon \"{1}\" in {2}", skin_id_, sprite_name,
                          InGameMgr::BOAT_SKIN_ATLAS);
    }
    item_icon_->set_sprite(sprite_name);
}

// Passing true for owned means the count is not shown. The highlight is then forced on, whatever
// skin is saved as selected; this method does not change the saved choice.
void BoatItemUIData::set_unlock_skin(int skin, int count) {
    set_skin(skin, true, count);
    set_visible(new_boat_marker_, true);
    set_selected(true);
    if (parent_) parent_->on_changed_skin(this);
}

void BoatItemUIData::set_selected(bool selected) {
    if (btn_image_) btn_image_->set_sprite(selected ? selected_sprite_ : unselected_sprite_);
    set_visible(equip_img_, selected);
    if (txt_desc_) txt_desc_->set_color(selected ? SELECT_FONT_COLOR : UN_SELECT_FONT_COLOR);
}

// Relies on the two sprite names being different; without a background image the tile counts as
// unselected.
bool BoatItemUIData::is_selected() const {
    return btn_image_ && btn_image_->sprite() == selected_sprite_;
}

void BoatItemUIData::set_unselected_item() {
    if (is_selected()) set_selected(false);
}

void BoatItemUIData::on_btn_selected_self() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    // Tapping the skin already in use ends here, so it causes no save and no sound.
    if (!data || !is_enabled_ || data->game_.select_skin() == skin_id_) return;
    data->game_.set_select_skin(skin_id_);
    data->game_.save_game_info();
    std::string prefab;
    glm::vec3 centre(0.0f);
    glm::vec2 size(0.0f);
    float height_offset = 0.0f;
    if (!data->get_boat_skin_data(skin_id_, prefab, centre, size, height_offset)) {
        eng::Log::error("Skin Data Not Found!! - ID:{0}", skin_id_);
        return;
    }
    if (InGameMgr::inst_ && InGameMgr::inst_->boat()) {
        InGameMgr::inst_->boat()->set_boat(prefab, centre, size, height_offset);
    }
    set_selected(true);
    if (parent_) parent_->on_changed_skin(this);
    play_button_click(CLICK_VOLUME);
}
