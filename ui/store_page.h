// The game's page in the app store, from the deployment's store package id.
#pragma once

#include <string>

class StorePage {
public:
    static constexpr const char* URL_PREFIX = "market://details?id=";
    static constexpr const char* PACKAGE_ID_SETTING = "store_package_id";

    static std::string url();
    // Opens it through the application's safe link opener; false when nothing opened.
    static bool open();
};
