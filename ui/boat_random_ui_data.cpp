/*
 * Drives the skin grid's random tile, whose choice is kept as a skin id in the saved game record.
 * The grid calls set_item_data, which links the tile back to it, finds the image and draws the
 * state the record holds. A tap stores and saves the id, then has the grid clear the boat tiles;
 * the grid's on_changed_skin clears this tile in turn.
 */
#include "ui/boat_random_ui_data.h"

#include "data/json_data_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/boat_scroll_ui.h"
#include "ui/button_click_sound.h"

void BoatRandomUIData::describe(eng::FieldList<BoatRandomUIData>& f) {
    f.add("equip_img_", &BoatRandomUIData::equip_img_)
        .add("selected_sprite_", &BoatRandomUIData::selected_sprite_)
        .add("unselected_sprite_", &BoatRandomUIData::unselected_sprite_);
}

void BoatRandomUIData::awake() {
    // set_item_data also calls this, so the flag keeps one tap from running the handler twice.
    if (listener_added_) return;
    if (auto* button = get_component<eng::Button>()) {
        button->on_click().add_listener([this] { on_btn_selected_self(); });
        listener_added_ = true;
    }
}

void BoatRandomUIData::set_item_data(BoatScrollUI* parent) {
    parent_ = parent;
    btn_image_ = get_component<eng::Image>();
    awake();
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    set_selected(data && data->game_.select_skin() == skin_id_);
}

void BoatRandomUIData::set_selected(bool selected) {
    if (btn_image_) btn_image_->set_sprite(selected ? selected_sprite_ : unselected_sprite_);
    if (equip_img_) equip_img_->set_active(selected);
}

// Read back from the sprite on the image, so it is false until set_item_data has found an image.
bool BoatRandomUIData::is_selected() const {
    return btn_image_ && btn_image_->sprite() == selected_sprite_;
}

void BoatRandomUIData::set_unselected_item() {
    if (is_selected()) set_selected(false);
}

void BoatRandomUIData::on_btn_selected_self() {
    JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!data || data->game_.select_skin() == skin_id_) return;
    // The boat keeps its look; the next lobby entry draws the random skin.
    data->game_.set_select_skin(skin_id_);
    data->game_.save_game_info();
    set_selected(true);
    if (parent_) parent_->set_random_skin();
    play_button_click(CLICK_VOLUME);
}
