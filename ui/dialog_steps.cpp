/*
 * Gives small dialogs one shared way to open, close and click, with no state kept here: whether a
 * dialog is up is read from its object's active flag.
 */
#include "ui/dialog_steps.h"

#include "audio/sound_manager.h"
#include "core/def.h"
#include "core/object_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/ui_menu_sequence.h"

void DialogSteps::play_click() {
    if (!SoundManager::s_Inst || !ObjectMgr::inst_) return;
    SoundManager::s_Inst->PlayEffect(ObjectMgr::inst_->get_cam_pos(), CLICK_SOUND, false,
                                     CLICK_VOLUME);
}

void DialogSteps::register_menu(UIMenuSequence& menu) {
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->set_last_menu_ui(&menu);
}

// The menu is registered even when its dialog is already up, so it becomes the back-key target
// again. The flag is read first because open would change it.
bool DialogSteps::show(UIMenuSequence& menu, eng::Component& dialog) {
    const bool was_shown = is_shown(dialog);
    register_menu(menu);
    if (!was_shown) open(dialog);
    return !was_shown;
}

void DialogSteps::open(eng::Component& dialog) {
    // Activated first, so the bounce plays on a visible object.
    dialog.game_object()->set_active(true);
    Def::set_tween_out_bounce_scale(*dialog.transform());
}

void DialogSteps::close(eng::Component& dialog) {
    dialog.game_object()->set_active(false);
}

bool DialogSteps::is_shown(const eng::Component& dialog) {
    return dialog.game_object()->active_self();
}

bool DialogSteps::is_tween_done(const eng::Component& dialog) {
    return Def::is_tween_complete(*dialog.transform());
}
