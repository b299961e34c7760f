// The property set the game initialises the publisher SDK with, read back from its JSON text:
// every key must be there with the right type, so a typo in the game's side is caught at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct PublisherProperties {
    int64_t app_id = 0;
    std::string app_key;
    std::string app_secret;
    int64_t target_server = 0;
    int64_t log_level = 0;
    std::string android_gcm_sender_id;
    bool share_udid = false;
    bool use_imei = false;
    bool use_analytics = false;
    std::string android_target_market;
    std::string android_screen_orientation;
    std::string android_csboard_orientation;

    // Nothing, with `*error` naming the property and what is wrong, when the text is not a JSON
    // object, a property is missing or has another type, or a setting is out of its range.
    static std::optional<PublisherProperties> parse(const std::string& text, std::string* error);
};
