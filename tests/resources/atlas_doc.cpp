/*
 * Turns an atlas description into an AtlasDoc and gathers its faults as text instead of stopping
 * at the first one. The image size is read before the sprites, because each rect is checked
 * against the size already stored in the output. A named sprite is stored even when faulty, so a
 * filled document is sound only if the fault list is empty. Sprites are appended without clearing,
 * so callers pass a fresh AtlasDoc.
 */
#include "resources/atlas_doc.h"

#include <set>

#include "engine/resources/json.h"

namespace {

using eng::Json;

bool power_of_two(int v) {
    // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 100 & 99
    // is 96. Zero would pass that test too, hence v > 0.
    return v > 0 && (v & (v - 1)) == 0;
}

// Four integers, or false.
bool read_quad(const Json& j, std::array<int, 4>& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        // Text such as "0" and fractions are refused, not converted. Values before the bad one
        // have already been written to out.
        if (!j[i].is_number_integer()) return false;
        out[i] = j[i].get<int>();
    }
    return true;
}

void check_sprite(const AtlasSprite& s, const AtlasDoc& doc, std::vector<std::string>& faults) {
    const auto [x, y, w, h] = s.rect;
    // A rect may touch the edge: in a 64-wide image x 56 with w 8 ends at 64 and fits, while x 60
    // ends at 68 and does not.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > doc.width || y + h > doc.height)
        faults.push_back(s.name + ": rect outside the image");
    const auto [left, bottom, right, top] = s.border;
    if (left < 0 || bottom < 0 || right < 0 || top < 0 || left + right > w || bottom + top > h)
        faults.push_back(s.name + ": border does not fit the rect");
}

}  // namespace

const AtlasSprite* AtlasDoc::find(std::string_view name) const {
    // With a repeated name the first sprite wins. The pointer leads into the sprites vector, so it
    // dies when that vector grows or the document goes away.
    for (const auto& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> AtlasDoc::parse(std::string_view text, AtlasDoc& out) {
    std::vector<std::string> faults;
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next line reports.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {"not a JSON object"};
    if (!doc.contains("image") || !doc["image"].is_string())
        faults.push_back("no image name");
    else
        out.image = doc["image"].get<std::string>();
    for (const char* key : {"width", "height"}) {
        if (!doc.contains(key) || !doc[key].is_number_integer()) {
            faults.push_back(std::string("no integer ") + key);
            // The size stays at its default 0 here, so in a fresh document every sprite is then
            // reported as outside the image too.
            continue;
        }
        const int v = doc[key].get<int>();
        (std::string_view(key) == "width" ? out.width : out.height) = v;
        // Power-of-two rows keep texel addressing cheap; the height only needs whole 64-texel
        // blocks, so an atlas does not pay for an empty lower half.
        const bool width = std::string_view(key) == "width";
        if (width && !power_of_two(v)) faults.push_back("width is not a power of two");
        if (!width && (v <= 0 || v % 64 != 0)) faults.push_back("height is not a multiple of 64");
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
        faults.push_back("no sprites list");
        return faults;
    }
    std::set<std::string> names;
    for (const Json& e : doc["sprites"]) {
        AtlasSprite s;
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            e["name"].get<std::string>().empty()) {
            faults.push_back("a sprite without a name");
            continue;
        }
        s.name = e["name"].get<std::string>();
        if (!names.insert(s.name).second) faults.push_back(s.name + ": name used twice");
        // After a failed read the width or height is still 0, so check_sprite adds its own "rect
        // outside the image" fault.
        if (!e.contains("rect") || !read_quad(e["rect"], s.rect))
            faults.push_back(s.name + ": rect is not four integers");
        // The border is optional; without one the insets stay zero.
        if (e.contains("border") && !read_quad(e["border"], s.border))
            faults.push_back(s.name + ": border is not four integers");
        check_sprite(s, out, faults);
        out.sprites.push_back(std::move(s));
    }
    return faults;
}
