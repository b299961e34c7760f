// The more-games popup: a dimmed screen, a frame with a title, the promoted game's picture (a
// button that opens its store page) and a close button. Built in code under the service
// helper's object; the helper moves it onto the scene's canvas to show it. The back key closes
// it through the hub's menu chain.
#pragma once

#include <glm/vec2.hpp>

#include "ui/ui_menu_sequence.h"

namespace eng {
class Button;
class Image;
class LayoutElement;
class RectTransform;
class Transform;
}  // namespace eng

class MoreGamePopup : public UIMenuSequenceOf<MoreGamePopup> {
public:
    static constexpr const char* OBJECT_NAME = "PopupMoreGame";
    static constexpr const char* TITLE = "More games";
    static constexpr const char* HINT = "Tap the picture to open its store page";
    static constexpr float FRAME_WIDTH = 712.0f;     // reference units
    static constexpr float FRAME_EXTRA = 236.0f;     // frame height above the picture's height
    static constexpr float PICTURE_TOP = 120.0f;     // from the frame's top edge
    static constexpr float SCREEN_HEIGHT = 1280.0f;  // reference units
    static constexpr float SCREEN_MARGIN = 48.0f;    // above and below the frame, units
    // The tallest picture whose frame (title, close button, hint) stays on the screen.
    static constexpr float MAX_PICTURE_HEIGHT = SCREEN_HEIGHT - FRAME_EXTRA - 2 * SCREEN_MARGIN;

    // A hidden popup under `parent`, its buttons wired to the helper's more-games calls.
    static MoreGamePopup* create(eng::Transform* parent);

    eng::Image* picture() const { return picture_; }
    eng::LayoutElement* picture_layout() const { return picture_layout_; }
    // The shown size of a picture of pixel_width x pixel_height: `width` wide, or less when
    // that would make it taller than MAX_PICTURE_HEIGHT; always in the picture's aspect.
    static glm::vec2 shown_size(float width, int pixel_width, int pixel_height);
    // Fits the frame and the picture's box to the picture's shown size.
    void fit_picture(glm::vec2 size);

    bool close_by_back_press() override;

private:
    void build();

    eng::Image* picture_ = nullptr;
    eng::LayoutElement* picture_layout_ = nullptr;
    eng::RectTransform* frame_ = nullptr;
};
