/*
 * Registers the fields of a world text component; character_size goes through its setter, so a
 * negative size becomes 0.
 */
#include "engine/render/text_mesh.h"

namespace eng {

void TextMesh::describe(FieldList<TextMesh>& f) {
    f.add("text", &TextMesh::text_)
        .add_property(
            "character_size", [](const TextMesh& t) { return t.character_size(); },
            [](TextMesh& t, float size) { t.set_character_size(size); })
        .add("color", &TextMesh::color_)
        .add("anchor", &TextMesh::anchor_);
}

}  // namespace eng
