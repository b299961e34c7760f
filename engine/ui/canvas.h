// The root of a UI tree. Its widgets lay out on the 720x1280 reference screen, which the
// letterbox scales onto the real screen; canvases with a higher sort order draw (and take
// pointer hits) above lower ones, and of equal ones the later in scene order is on top.
// A canvas inside another canvas belongs to the outer one's tree.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component_of.h"

namespace eng {

template <class T>
class FieldList;

class Canvas final : public ComponentOf<Canvas> {
public:
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }

    // Screen pixels per reference unit.
    static float scale_factor();
    // Screen pixels to reference units, both with origin bottom-left and y up.
    static glm::vec2 screen_to_canvas(glm::vec2 screen);
    static glm::vec2 canvas_to_screen(glm::vec2 canvas);

    // Active, enabled root canvases of every loaded scene, bottom first (the draw order).
    static std::vector<Canvas*> root_canvases_in_draw_order();

    static void describe(FieldList<Canvas>& f);

    void on_enable() override;
    void on_disable() override;

private:
    int sort_order_ = 0;
};

}  // namespace eng
