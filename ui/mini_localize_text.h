// A scene label that shows its Korean text on a Korean device and its default text elsewhere.
#pragma once

#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
}

class MiniLocalizeText : public eng::ComponentOf<MiniLocalizeText> {
public:
    eng::Ref<eng::Text> TextUi;  // the label on the same object, found on creation
    bool ignoreLocalize = false;
    std::string Str_Default;
    std::string Str_KR;
    bool isStart = false;

    void InitView();
    void SetTextDirect(const std::string& _string);
    void RefreshLocalizeText();

    static void describe(eng::FieldList<MiniLocalizeText>& f);

    void awake() override;
    void start() override;
    void on_enable() override;
};
