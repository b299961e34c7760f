/*
 * Fills the label on the same object from a language key or from two built-in strings. awake finds
 * the label, start fills it, and later enables fill it again through InitView. SetTextDirect
 * switches this off until a key is set.
 */
#include "ui/localize_text.h"

#include "data/json_data_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

void LocalizeText::describe(eng::FieldList<LocalizeText>& f) {
    f.add("Key_Localize", &LocalizeText::Key_Localize)
        .add("ignoreLocalize", &LocalizeText::ignoreLocalize)
        .add("Str_Default", &LocalizeText::Str_Default)
        .add("Str_KR", &LocalizeText::Str_KR);
}

void LocalizeText::awake() {
    TextUi = game_object()->get_component<eng::Text>();
}

void LocalizeText::start() {
    InitView();
    isStart = true;
}

void LocalizeText::on_enable() {
    // The first enable comes before start, which sets the label up itself.
    if (isStart) InitView();
}

void LocalizeText::InitView() {
    if (!TextUi || ignoreLocalize) return;
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    if (Key_Localize.empty() || !data) {
        view_lang_ = LanguageCode::device_language();
    } else {
        // This value is only recorded: the Korean test below is reached only without a key, where
        // the device language was taken.
        view_lang_ = data->game_.langage();
    }
    if (!Key_Localize.empty()) {
        SetLocalizeStringFromKey(Key_Localize);
    } else if (!Str_KR.empty() && view_lang_ == kKorean) {
        TextUi->set_text(Str_KR);
    } else if (!Str_Default.empty()) {
        TextUi->set_text(Str_Default);
    }
}

void LocalizeText::SetLocalizeStringFromKey(const std::string& _key) {
    const JsonDataMgr* data = JsonDataMgr::inst_.get();
    // With no data manager the raw key is shown.
    if (TextUi) TextUi->set_text(data ? data->get_localize_str(_key, "") : _key);
    // Keeping the key lets later refreshes look it up again. InitView passes this same member,
    // which makes a harmless self-assignment.
    Key_Localize = _key;
    ignoreLocalize = false;
}

void LocalizeText::SetTextDirect(const std::string& _string) {
    Str_KR.clear();
    Str_Default.clear();
    if (TextUi) TextUi->set_text(_string);
    ignoreLocalize = true;
}

void LocalizeText::RefreshLocalizeText() {
    InitView();
}
