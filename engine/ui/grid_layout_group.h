// Children as equal cells in rows of a fixed column count, filled left to right from the top-left
// corner inside the padding. With fit_height on, the box's own height follows the rows (the
// content of a scroll list).
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component_of.h"
#include "engine/ui/layout_group.h"

namespace eng {

template <class T>
class FieldList;

class GridLayoutGroup : public ComponentOf<GridLayoutGroup>, public LayoutGroup {
public:
    const glm::vec2& cell_size() const { return cell_size_; }
    void set_cell_size(glm::vec2 size) { cell_size_ = size; }
    const glm::vec2& spacing() const { return spacing_; }
    void set_spacing(glm::vec2 spacing) { spacing_ = spacing; }
    // Below 1 reads as 1.
    int column_count() const { return column_count_ < 1 ? 1 : column_count_; }
    void set_column_count(int n) { column_count_ = n; }
    Padding padding() const {
        return {padding_left_, padding_right_, padding_top_, padding_bottom_};
    }
    void set_padding(const Padding& p);
    bool fit_height() const { return fit_height_; }
    void set_fit_height(bool fit) { fit_height_ = fit; }

    int row_count() const;
    void layout() override;
    float preferred_height() const override;
    void late_update() override { layout(); }

    static void describe(FieldList<GridLayoutGroup>& f);

private:
    glm::vec2 cell_size_{100.0f, 100.0f};  // reference units
    glm::vec2 spacing_{0.0f, 0.0f};        // reference units
    int column_count_ = 2;
    // Reference units; four numbers rather than a Padding so documents can name each.
    float padding_left_ = 0.0f;
    float padding_right_ = 0.0f;
    float padding_top_ = 0.0f;
    float padding_bottom_ = 0.0f;
    bool fit_height_ = false;
};

}  // namespace eng
