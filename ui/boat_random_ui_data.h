// The random tile of the skin window: chosen, every run dresses the boat in a random owned skin.
#pragma once

#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
}  // namespace eng

class BoatScrollUI;

class BoatRandomUIData : public eng::ComponentOf<BoatRandomUIData> {
public:
    static constexpr float CLICK_VOLUME = 0.6f;

    int skin_id_ = -1;  // the game record's "random" selection
    eng::Ref<BoatScrollUI> parent_;
    eng::Ref<eng::Image> btn_image_;
    // Wired in the scene.
    eng::Ref<eng::GameObject> equip_img_;
    std::string selected_sprite_;
    std::string unselected_sprite_;

    void set_item_data(BoatScrollUI* parent);
    void set_selected(bool selected);
    void set_unselected_item();
    bool is_selected() const;
    void on_btn_selected_self();

    static void describe(eng::FieldList<BoatRandomUIData>& f);

    void awake() override;

private:
    bool listener_added_ = false;
};
