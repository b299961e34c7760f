/*
 * Builds the skin tiles from the boat table and keeps their owned, selected and new states in step
 * with later events. create_skin_list has to run first, because it fills item_list_, which the
 * selection, unlock and marker calls walk. It appends without clearing, so it is meant to run once
 * per grid. Selection is exclusive across both kinds of tile: choosing a boat clears the random
 * tile and the other boats, and choosing random clears the boats.
 */
#include "ui/boat_scroll_ui.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/resources/instantiate.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui/boat_item_ui_data.h"
#include "ui/boat_random_ui_data.h"

void BoatScrollUI::describe(eng::FieldList<BoatScrollUI>& f) {
    f.add("default_item_", &BoatScrollUI::default_item_)
        .add("random_item_", &BoatScrollUI::random_item_)
        .add("item_parent_", &BoatScrollUI::item_parent_);
}

void BoatScrollUI::create_skin_list(const std::vector<int>& _owned_skins) {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (!default_item_ || !item_parent_ || !data) {
        eng::Log::error("BoatScrollUI: no tile template, grid or data; the skin list stays empty");
        return;
    }
    // The template leaves the grid so the layout counts only real tiles.
    eng::GameObject* tmpl = default_item_->game_object();
    tmpl->transform()->set_parent(transform(), false);
    tmpl->set_active(false);
    const auto& boats = data->boat_;
    if (boats.row_count() == 0) {
        eng::Log::error("BoatScrollUI: the boat table has no rows; only the random tile is shown");
    }
    item_list_.reserve(static_cast<size_t>(boats.row_count()));
    for (int i = 0; i < boats.row_count(); ++i) {
        eng::GameObject* copy = eng::instantiate(tmpl, item_parent_->transform(), false);
        auto* item = copy ? copy->get_component<BoatItemUIData>() : nullptr;
        // A row whose copy fails or has no item component is skipped, so an index in item_list_
        // need not equal the table row; look tiles up by skin_id_.
        if (!item) continue;
        const int skin = boats.Getid(i);
        // Named by skin, so a scripted tap or a UI dump can tell the tiles apart.
        copy->set_name(fmt::format("boat_{}", skin));
        const bool owned =
            std::find(_owned_skins.begin(), _owned_skins.end(), skin) != _owned_skins.end();
        item->set_item_data(this, skin, owned, i);
        item_list_.emplace_back(item);
    }
    // A saved skin without a name in the table is only reported and stays in the saved list. -1
    // passes silently because it is the random tile's default id.
    for (int skin : _owned_skins) {
        if (data->get_boat_skin_name(skin).empty() && skin != -1) {
            eng::Log::warning("Saved skin {0} is not in the boat table; it has no tile", skin);
        }
    }
    if (random_item_) {
        // Last in the grid, after every skin.
        random_item_->transform()->set_sibling_index(std::numeric_limits<int>::max());
        random_item_->set_item_data(this);
    }
}

// Treats the skin id as a place in the table counted from 1. With skin 8, 3 columns and 12 rows,
// last_row is 3 and row is 7 / 3 = 2, giving 1 - 2/3, about 0.33. With 13 rows last_row is still
// 3, so skin 13 on row 4 would give -0.33, and the clamp makes it 0. A negative id, such as the
// random tile's, opens at the top.
float BoatScrollUI::scroll_position_for(int selected_skin, int columns, int rows_in_table) {
    const int c = std::max(columns, 1);
    const int last_row = rows_in_table / c - 1;
    // Fewer than two full rows: everything fits, the top is the place.
    if (last_row <= 0 || selected_skin < 0) return 1.0f;
    const int row = (selected_skin - 1) / c;
    return std::clamp(1.0f - static_cast<float>(row) / static_cast<float>(last_row), 0.0f, 1.0f);
}

void BoatScrollUI::on_open_view() {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    auto* scroll = get_component<eng::ScrollRect>();
    if (!data || !scroll || !item_parent_) return;
    scroll->set_vertical_normalized_position(scroll_position_for(
        data->game_.select_skin(), item_parent_->column_count(), data->boat_.row_count()));
}

void BoatScrollUI::on_changed_skin(BoatItemUIData* _selected) {
    if (random_item_) random_item_->set_unselected_item();
    for (const auto& item : item_list_) {
        // The chosen tile is left out so that its own selection is not undone.
        if (item && item.get() != _selected && item->is_enabled()) item->set_unselected_item();
    }
}

void BoatScrollUI::set_random_skin() {
    for (const auto& item : item_list_) {
        if (item) item->set_unselected_item();
    }
}

void BoatScrollUI::on_unlock_skin(int _skin_id) {
    // The skin's own tile: another tile relabelled would show one skin twice and select it.
    for (const auto& item : item_list_) {
        if (!item || item->skin_id_ != _skin_id) continue;
        // A tile that is already enabled is left alone, so repeating an unlock changes nothing and
        // logs no warning.
        if (!item->is_enabled()) item->set_unlock_skin(_skin_id, 0);
        return;
    }
    eng::Log::warning("Skin {0} won, but it has no tile", _skin_id);
}

void BoatScrollUI::set_hide_new_mark() {
    for (const auto& item : item_list_) {
        if (item && item->new_boat_marker()) item->new_boat_marker()->set_active(false);
    }
}
