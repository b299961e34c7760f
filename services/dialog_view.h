// The ad manager's popup host: it starts the ad manager on its first frame and shows the notice
// popup (a copy of its template) when a rewarded video is not available.
#pragma once

#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/ref.h"
#include "services/y_singleton.h"

class DialogView : public YSingleton<DialogView> {
public:
    static constexpr const char* OBJECT_NAME = "DialogView";
    static constexpr const char* NOTICE_NAME = "notice";  // each shown copy of the template

    eng::Ref<eng::GameObject> bg;  // the popup template, wired in the scene

    // The title is not displayed; the template carries its own text and close control.
    void ShowDialog(const std::string& title);
    void HideDialog();

    void start() override;

    static void describe(eng::FieldList<DialogView>& f);
};
