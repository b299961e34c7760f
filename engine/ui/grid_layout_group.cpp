/*
 * Derives each child's cell from its index among the laid-out children. The box height comes from
 * the same list and column count, so it matches the rows placed. The box is fitted before the
 * cells are set.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/resources/field_list.h"

namespace eng {

void GridLayoutGroup::set_padding(const Padding& p) {
    padding_left_ = p.left;
    padding_right_ = p.right;
    padding_top_ = p.top;
    padding_bottom_ = p.bottom;
}

int GridLayoutGroup::row_count() const {
    const int n = static_cast<int>(laid_out_children(*this).size());
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 2 / 3 = 0.
    return (n + column_count() - 1) / column_count();
}

float GridLayoutGroup::preferred_height() const {
    const int rows = row_count();
    // Gaps lie only between rows: 3 rows of 100 with spacing 10 take 320. Without the test, zero
    // rows would subtract one spacing.
    const float cells = rows > 0 ? rows * cell_size_.y + (rows - 1) * spacing_.y : 0.0f;
    return padding_top_ + cells + padding_bottom_;
}

void GridLayoutGroup::layout() {
    auto* own = get_component<RectTransform>();
    if (!own) return;
    if (fit_height_) fit_box_height(*own, preferred_height());
    const auto children = laid_out_children(*this);
    const int columns = column_count();
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        // With 3 columns, index 5 lands in column 2 of row 1, both counted from 0.
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Cells hang from the top-left corner of the box: anchors there, y downwards.
        const float left = padding_left_ + col * (cell_size_.x + spacing_.x);
        const float top = padding_top_ + row * (cell_size_.y + spacing_.y);
        const glm::vec2 pivot = child.pivot();
        // Both anchors on one point make the size delta below the cell's full size.
        child.set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.set_size_delta(cell_size_);
        // The position is that of the pivot: top 110, height 100 and pivot.y 0.5 give y = -(110 +
        // 50) = -160.
        child.set_anchored_position(
            {left + pivot.x * cell_size_.x, -(top + (1.0f - pivot.y) * cell_size_.y)});
    }
}

void GridLayoutGroup::describe(FieldList<GridLayoutGroup>& f) {
    f.add("cell_size", &GridLayoutGroup::cell_size_)
        .add("spacing", &GridLayoutGroup::spacing_)
        .add("column_count", &GridLayoutGroup::column_count_)
        .add("padding_left", &GridLayoutGroup::padding_left_)
        .add("padding_right", &GridLayoutGroup::padding_right_)
        .add("padding_top", &GridLayoutGroup::padding_top_)
        .add("padding_bottom", &GridLayoutGroup::padding_bottom_)
        .add("fit_height", &GridLayoutGroup::fit_height_);
}

}  // namespace eng
