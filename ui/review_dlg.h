// Asks once for a store review. Yes and no are final answers; later lets the question come back.
#pragma once

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
}

class ReviewDlg : public UIMenuSequenceOf<ReviewDlg> {
public:
    // Wired in the scene.
    eng::Ref<eng::Button> btn_yes_;
    eng::Ref<eng::Button> btn_no_;
    eng::Ref<eng::Button> btn_later_;

    void show_dlg();
    void hide_dlg();
    void on_btn_click_yes();
    void on_btn_click_no();
    void on_btn_click_later();
    bool close_by_back_press() override;

    static void describe(eng::FieldList<ReviewDlg>& f);

    void awake() override;
    void on_destroy() override;

private:
    void wire_buttons();
    // The answer is kept for good; false when the record could not be saved.
    static void store_answered();

    bool wired_ = false;
};
