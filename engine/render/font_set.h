// The faces text draws with, opened through FreeType at the atlas's pixel size, each with its
// HarfBuzz font for shaping. A character draws with the first face preferred for its script
// that has it, else the first general face that has it, else any face that has it, else a face
// the source finds for it; failing all, with the replacement glyph. Faces open when first
// needed: a CJK collection is tens of megabytes a Latin-only screen never reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/font_source.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace eng {

class FontSet {
public:
    static constexpr int NONE = -1;

    FontSet(std::unique_ptr<FontSource> source, int pixel_size);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Where faces come from; only before opening.
    void use_source(std::unique_ptr<FontSource> source) { source_ = std::move(source); }
    // The leading face from this file and the others from the source; false (logged) when the
    // file cannot be read.
    bool open(const std::string& primary_file);
    // The source's own faces; false (logged) when it has none that can be read.
    bool open_default();
    bool is_open() const { return open_; }

    // The face a character draws with; script is a HarfBuzz script (hb_script_t). NONE when no
    // face has it.
    int face_for(char32_t code, uint32_t script);
    bool has(int face, char32_t code);
    int face_count() const { return static_cast<int>(slots_.size()); }
    const FontFile& file(int face) const { return slots_[static_cast<size_t>(face)].file; }
    // nullptr when the face's file cannot be read.
    FT_FaceRec_* ft_face(int face);
    hb_font_t* hb_font(int face);

    // The glyph drawn for a character no face has: the leading face's U+FFFD, or its
    // missing-glyph box. Its advance in pixels.
    unsigned replacement_glyph();
    float replacement_advance();

    float line_height() const { return line_height_; }  // pixels, from the leading face
    float ascender() const { return ascender_; }

private:
    struct Slot {
        FontFile file;
        std::vector<uint32_t> scripts;  // hb_script_t
        FT_FaceRec_* face = nullptr;
        hb_font_t* font = nullptr;
        bool tried = false;
    };
    bool load(Slot& slot);
    bool start(std::vector<FontFile> files);
    int add_slot(const FontFile& file);
    bool prefers(const Slot& slot, uint32_t script) const;

    std::unique_ptr<FontSource> source_;
    int pixel_size_;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<Slot> slots_;
    std::unordered_map<uint64_t, int> chosen_;  // (script << 32 | code) -> face
    bool open_ = false;
    float line_height_;
    float ascender_;
};

}  // namespace eng
