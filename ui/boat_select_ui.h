// The lobby's skin window: slides down over the screen from its open button, shows the grid of
// skins and the player's level, and hands the camera to the boat viewpoint while open.
#pragma once

#include <cstdint>

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace eng

class BoatScrollUI;

class BoatSelectUI : public UIMenuSequenceOf<BoatSelectUI> {
public:
    static constexpr float Y_MOVE_VALUE = -1200.0f;  // reference units the window slides
    static constexpr float TWEEN_DURATION = 0.3f;    // s
    static constexpr float CLICK_VOLUME = 0.6f;

    // Wired in the scene.
    eng::Ref<eng::Transform> select_window_;
    eng::Ref<eng::GameObject> new_btn_mark_;
    eng::Ref<eng::GameObject> level_info_;
    eng::Ref<eng::Text> txt_level_;
    eng::Ref<eng::Text> txt_currency_;
    eng::Ref<eng::Button> btn_open_;    // the lobby's skin button
    eng::Ref<eng::Button> btn_close_;   // the window's own close control
    eng::Ref<BoatScrollUI> scroll_ui_;  // taken from the window at set-up
    int32_t new_marked_play_cnt_ = 0;
    float window_start_y_ = 0.0f;
    bool is_open_ = false;

    void initialize_skin_list();
    void on_btn_open_ui();
    bool is_opened() const { return is_open_; }
    void on_unlock_skin(int _skin_id);
    void on_reset_game();
    bool close_by_back_press() override;

    static void describe(eng::FieldList<BoatSelectUI>& f);

    void awake() override;
    void on_destroy() override;

private:
    void close_window();
    void open_window();
    void slide_window_to(float y, bool hide_at_end);
    bool listeners_added_ = false;
};
