/*
 * Picks one of two built-in strings by the device language, with no need for the data manager.
 * start makes the first fill, and later enables or a refresh repeat it until SetTextDirect takes
 * over.
 */
#include "ui/mini_localize_text.h"

#include "data/language_code.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

void MiniLocalizeText::describe(eng::FieldList<MiniLocalizeText>& f) {
    f.add("ignoreLocalize", &MiniLocalizeText::ignoreLocalize)
        .add("Str_Default", &MiniLocalizeText::Str_Default)
        .add("Str_KR", &MiniLocalizeText::Str_KR);
}

void MiniLocalizeText::awake() {
    TextUi = game_object()->get_component<eng::Text>();
}

void MiniLocalizeText::start() {
    InitView();
    isStart = true;
}

void MiniLocalizeText::on_enable() {
    // The first enable comes before start, which sets the label up itself.
    if (isStart) InitView();
}

void MiniLocalizeText::InitView() {
    if (!TextUi || ignoreLocalize) return;
    if (!Str_KR.empty() && LanguageCode::device_language() == kKorean) {
        TextUi->set_text(Str_KR);
    } else if (!Str_Default.empty()) {
        // Also reached on a Korean device whose Str_KR is empty. With both strings empty the label
        // keeps its text.
        TextUi->set_text(Str_Default);
    }
}

void MiniLocalizeText::SetTextDirect(const std::string& _string) {
    Str_KR.clear();
    Str_Default.clear();
    if (TextUi) TextUi->set_text(_string);
    // From here on InitView returns early, so enabling the object again cannot overwrite this
    // text.
    ignoreLocalize = true;
}

void MiniLocalizeText::RefreshLocalizeText() {
    InitView();
}
