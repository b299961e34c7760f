/*
 * Starts the ad manager from this component's first frame and puts up notices by cloning a popup
 * template under its own object.
 */
#include "services/dialog_view.h"

#include "engine/platform/log.h"
#include "engine/resources/instantiate.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "services/y_ads_manager.h"

void DialogView::describe(eng::FieldList<DialogView>& f) {
    f.add("bg", &DialogView::bg);
}

void DialogView::start() {
    if (YAdsManager* ads = YAdsManager::Instance()) ads->Init();
}

void DialogView::ShowDialog(const std::string& title) {
    const eng::GameObject* popup = bg.get();
    if (!popup) {
        eng::Log::warning("DialogView has no popup template; notice \"{0}\" not shown", title);
        return;
    }
    // Each call makes a fresh copy, so two notices in a row give two objects with the same name.
    eng::GameObject* copy = eng::instantiate(popup, transform());
    if (!copy) return;
    // Its own name, so a path finds the shown copy and not the hidden template.
    copy->set_name(NOTICE_NAME);
    copy->set_active(true);
    // The copy is shown at full size, whatever scale the template carries.
    copy->transform()->set_local_scale(glm::vec3(1.0f));
    eng::Log::info("DialogView notice: {0}", title);
}

void DialogView::HideDialog() {
    eng::Log::info("HideDialog");
}
