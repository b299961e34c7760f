// The --dump-ui file: every active text label of the loaded scenes as a JSON line
// {"path":"Canvas/Top/txt_gold","text":"1,000"}, and every active, interactable button
// {"path":"Canvas/Lobby/btn_start","button":true} and toggle {"path":…,"toggle":true,"on":false},
// in scene and hierarchy order.
#pragma once

#include <filesystem>

class UiDump {
public:
    // False, with an error line naming the file, when it cannot be written.
    static bool write(const std::filesystem::path& file);
};
