// The publisher account's deployment settings, read from the settings file and command line;
// none has a built-in value.
#pragma once

#include <cstdint>
#include <string>

struct PublisherSettings {
    static constexpr int TARGET_DEVELOPMENT = 0;
    static constexpr int TARGET_PRODUCTION = 4;
    static constexpr int LOG_DEBUG = 0;
    static constexpr int LOG_ERROR = 1;

    int app_id = 0;
    std::string app_key;
    std::string app_secret;
    int target_server = TARGET_DEVELOPMENT;
    int log_level = LOG_DEBUG;
    std::string push_sender_id;
    std::string android_market;
    std::string android_screen_orientation;
    std::string android_csboard_orientation;
    // Development aid: every login answers with a failure.
    bool login_fail = false;

    // The numeric settings with their ranges, for the start-up check.
    static void declare_numbers();
    // From the settings; a number that does not read is logged and left at its default.
    static PublisherSettings from_settings();
};
