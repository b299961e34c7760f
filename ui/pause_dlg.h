// Freezes a run: time stops, the boat's looping sounds and the music go quiet; resume picks the
// run up where it stood, home abandons it unpaid.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
}

class PauseDlg : public UIMenuSequenceOf<PauseDlg> {
public:
    // Wired in the scene.
    eng::Ref<eng::Button> btn_resume_;
    eng::Ref<eng::Button> btn_home_;

    void show_dlg();
    void hide_dlg();
    void on_btn_resume();
    void on_btn_home();
    bool close_by_back_press() override;

    // Whether this dialog holds the game's time stopped.
    bool is_freezing() const { return freezing_; }

    static void describe(eng::FieldList<PauseDlg>& f);

    void awake() override;
    void on_destroy() override;

private:
    void wire_buttons();

    bool freezing_ = false;
    bool wired_ = false;
};
