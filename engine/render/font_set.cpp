/*
 * Keeps an ordered list of font faces and picks one for each character and script. open() or
 * open_default() registers the files and loads only the first, the lead face, which sets the line
 * metrics; the others load when a lookup first needs them. face_for() searches the list, then asks
 * the font source for one more file, and remembers the answer. Face numbers are indexes into
 * slots_, which only grows, so they stay valid.
 */
#include "engine/render/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

#include "engine/platform/log.h"

namespace eng {

// The height and ascender are estimates that stand until start() reads the lead face: 20 pixels
// give 24 and 18.
FontSet::FontSet(std::unique_ptr<FontSource> source, int pixel_size)
    : source_(std::move(source)),
      pixel_size_(pixel_size),
      line_height_(static_cast<float>(pixel_size) * 1.2f),
      ascender_(static_cast<float>(pixel_size) * 0.9f) {
    if (FT_Init_FreeType(&library_) != 0) {
        Log::error("FreeType did not start; text is not drawn");
        library_ = nullptr;
    }
}

FontSet::~FontSet() {
    for (Slot& slot : slots_) {
        if (slot.font) hb_font_destroy(slot.font);  // holds a reference to the face
        if (slot.face) FT_Done_Face(slot.face);
    }
    // Last, because the faces belong to the library.
    if (library_) FT_Done_FreeType(library_);
}

bool FontSet::load(Slot& slot) {
    // A face gets one attempt, so a file that failed is neither reopened nor logged again.
    if (slot.tried) return slot.face != nullptr;
    slot.tried = true;
    if (!library_) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, slot.file.path.c_str(), slot.file.index, &face) != 0) {
        Log::error("Font {0} cannot be read; its characters draw with other faces", slot.file.path);
        return false;
    }
    // A face of fixed bitmap sizes only (colour emoji) cannot be drawn at our size.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size_)) != 0) {
        Log::warning("Font {0} has no outlines at {1} pixels; not used", slot.file.path,
                     pixel_size_);
        FT_Done_Face(face);
        return false;
    }
    slot.face = face;
    slot.font = hb_ft_font_create_referenced(face);
    return true;
}

int FontSet::add_slot(const FontFile& file) {
    Slot slot;
    slot.file = file;
    for (const std::string& tag : file.scripts) {
        slot.scripts.push_back(hb_script_from_string(tag.c_str(), static_cast<int>(tag.size())));
    }
    // May move the slots, so no Slot reference may be held across a call to this method.
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

bool FontSet::start(std::vector<FontFile> files) {
    for (const FontFile& f : files) {
        // A collection file holds several faces, so path and index together identify one. The
        // earlier entry wins: a primary file that the source lists too stays in front, without
        // scripts.
        const bool known = std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
            return s.file.path == f.path && s.file.index == f.index;
        });
        if (!known) add_slot(f);
    }
    if (slots_.empty() || !load(slots_.front())) return false;
    const FT_Face lead = slots_.front().face;
    // FreeType gives these metrics in 1/64 pixel, so 1536 means 24 pixels.
    line_height_ = static_cast<float>(lead->size->metrics.height) / 64.0f;
    ascender_ = static_cast<float>(lead->size->metrics.ascender) / 64.0f;
    open_ = true;
    return true;
}

bool FontSet::open(const std::string& primary_file) {
    std::vector<FontFile> files{{primary_file, 0, {}}};
    if (source_) {
        for (FontFile& f : source_->faces()) files.push_back(std::move(f));
    }
    return start(std::move(files));
}

bool FontSet::open_default() {
    if (!source_) return false;
    std::vector<FontFile> files = source_->faces();
    if (files.empty()) {
        Log::error("No font found (install fonts-dejavu-core); no text drawn");
        return false;
    }
    return start(std::move(files));
}

FT_FaceRec_* FontSet::ft_face(int face) {
    if (face < 0 || face >= face_count()) return nullptr;
    Slot& slot = slots_[static_cast<size_t>(face)];
    return load(slot) ? slot.face : nullptr;
}

hb_font_t* FontSet::hb_font(int face) {
    // ft_face() runs first because it is what loads the slot and fills in its font.
    return ft_face(face) ? slots_[static_cast<size_t>(face)].font : nullptr;
}

bool FontSet::has(int face, char32_t code) {
    FT_Face f = ft_face(face);
    return f && FT_Get_Char_Index(f, code) != 0;
}

bool FontSet::prefers(const Slot& slot, uint32_t script) const {
    return std::find(slot.scripts.begin(), slot.scripts.end(), script) != slot.scripts.end();
}

int FontSet::face_for(char32_t code, uint32_t script) {
    if (!open_) return NONE;
    // Script in the high 32 bits, character in the low ones: the same character may get a
    // different face in another script.
    const uint64_t key = (static_cast<uint64_t>(script) << 32) | code;
    if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    int found = NONE;
    const auto first = [&](auto wanted) {
        for (int i = 0; i < face_count() && found == NONE; ++i) {
            if (wanted(slots_[static_cast<size_t>(i)]) && has(i, code)) found = i;
        }
    };
    // Faces listing the script come first, then those listing none, then the rest. If face 0 lists
    // none, face 1 lists Arabic and both have the character, Arabic text gets 1 and Latin text 0.
    // Checking wanted() before has() avoids loading faces that the pass would not take.
    first([&](const Slot& s) { return prefers(s, script); });
    first([](const Slot& s) { return s.scripts.empty(); });
    first([](const Slot&) { return true; });
    if (found == NONE && source_) {
        if (auto file = source_->covering(code)) {
            const auto same = [&](const Slot& s) {
                return s.file.path == file->path && s.file.index == file->index;
            };
            if (std::none_of(slots_.begin(), slots_.end(), same)) {
                // Without scripts, the added face joins the second pass of later lookups.
                file->scripts.clear();
                const int added = add_slot(*file);
                if (has(added, code)) found = added;
            }
        }
    }
    // NONE is remembered too, so the source is not searched again for this pair.
    chosen_.emplace(key, found);
    return found;
}

unsigned FontSet::replacement_glyph() {
    FT_Face lead = ft_face(0);
    // 0 is also FreeType's answer when the lead face lacks U+FFFD, and stands for its
    // missing-glyph shape.
    return lead ? FT_Get_Char_Index(lead, 0xFFFD) : 0;
}

float FontSet::replacement_advance() {
    hb_font_t* font = hb_font(0);
    if (!font) return 0.0f;
    return static_cast<float>(hb_font_get_glyph_h_advance(font, replacement_glyph())) / 64.0f;
}

}  // namespace eng
