// Asks before the application ends; yes saves both records and quits at once.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
}

class QuitDlg : public UIMenuSequenceOf<QuitDlg> {
public:
    // Wired in the scene.
    eng::Ref<eng::Button> btn_yes_;
    eng::Ref<eng::Button> btn_close_;

    void show_dlg();
    void hide_dlg();
    void on_btn_close();
    void on_btn_yes();
    bool close_by_back_press() override;

    static void describe(eng::FieldList<QuitDlg>& f);

    void awake() override;
    void on_destroy() override;

private:
    void wire_buttons();

    bool wired_ = false;
};
