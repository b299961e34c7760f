// The skin window's scrolling grid: one tile per boat-table row, in table order, then the random
// tile. Built once; unlocks and selections update the tiles in place.
#pragma once

#include <vector>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GridLayoutGroup;
class ScrollRect;
}  // namespace eng

class BoatItemUIData;
class BoatRandomUIData;

class BoatScrollUI : public eng::ComponentOf<BoatScrollUI> {
public:
    std::vector<eng::Ref<BoatItemUIData>> item_list_;  // boat-table order
    // Wired in the scene.
    eng::Ref<BoatItemUIData> default_item_;  // the tile template
    eng::Ref<BoatRandomUIData> random_item_;
    eng::Ref<eng::GridLayoutGroup> item_parent_;  // fixed column count

    void create_skin_list(const std::vector<int>& _owned_skins);
    void on_open_view();
    void on_changed_skin(BoatItemUIData* _selected);
    void set_random_skin();
    void on_unlock_skin(int _skin_id);
    void set_hide_new_mark();

    // The vertical scroll position (1 top, 0 bottom) that brings the selected skin's row into view.
    static float scroll_position_for(int selected_skin, int columns, int rows_in_table);

    static void describe(eng::FieldList<BoatScrollUI>& f);
};
