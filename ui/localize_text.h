// A scene label that shows its Korean or default text by the device language, or the text of a
// key from the active language table.
#pragma once

#include <string>

#include "data/language_code.h"
#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
}

class LocalizeText : public eng::ComponentOf<LocalizeText> {
public:
    eng::Ref<eng::Text> TextUi;  // the label on the same object, found on creation
    std::string Key_Localize;
    int view_lang_ = kEnglish;
    bool ignoreLocalize = false;
    std::string Str_Default;
    std::string Str_KR;
    bool isStart = false;

    void InitView();
    void SetLocalizeStringFromKey(const std::string& _key);
    void SetTextDirect(const std::string& _string);
    void RefreshLocalizeText();

    static void describe(eng::FieldList<LocalizeText>& f);

    void awake() override;
    void start() override;
    void on_enable() override;
};
