/*
 * Builds the store link from a fixed prefix and the package id setting, and opens nothing when
 * that setting is empty.
 */
#include "ui/store_page.h"

#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"

std::string StorePage::url() {
    return std::string(URL_PREFIX) + eng::Settings::get(PACKAGE_ID_SETTING);
}

bool StorePage::open() {
    if (eng::Settings::get(PACKAGE_ID_SETTING).empty()) {
        eng::Log::warning("Store page: no {0} setting; nothing opened", PACKAGE_ID_SETTING);
        return false;
    }
    return eng::Application::open_url(url());
}
