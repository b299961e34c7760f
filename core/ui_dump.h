// The --dump-ui file: every active text label of the loaded scenes as a JSON line
// {"path":"Canvas/Top/txt_gold","text":"1,000","box":[x,y,w,h],"clip":[x,y,w,h]}, where box is
// the label's box in reference units (origin bottom-left, y up) and clip the part of it that the
// screen edge and every enclosing mask leave to be seen (zero size when none), so a test can
// tell a row scrolled into view from one hidden below its list; and every active, interactable
// button
// {"path":"Canvas/Lobby/btn_start","button":true} and toggle {"path":…,"toggle":true,"on":false},
// in scene and hierarchy order.
#pragma once

#include <filesystem>

class UiDump {
public:
    // False, with an error line naming the file, when it cannot be written.
    static bool write(const std::filesystem::path& file);
};
