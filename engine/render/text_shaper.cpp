/*
 * Shapes one line in stages. itemise gives each character a bidi level, a script and a face, then
 * groups neighbours that agree in all three into runs; reorder puts the runs into display order;
 * shape_run appends the glyphs of each run to one output list. Scripts must be settled before
 * faces, because the face lookup takes the script. Runs hold positions in the whole line, so
 * clusters index the line and not the run.
 */
#include "engine/render/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace eng {
namespace {

// A stretch of the line; an odd level reads right to left, an even one left to right.
struct Run {
    size_t start = 0;
    size_t length = 0;
    int level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    int face = FontSet::NONE;
};

bool weak_script(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Joiners, direction marks and variation selectors belong to the characters round them.
bool default_ignorable(char32_t c) {
    return c == 0x00AD || c == 0x034F || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

std::vector<FriBidiLevel> bidi_levels(std::u32string_view line) {
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), 0);
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
    // FriBidi returns 0 on failure; level 0 throughout then makes the line plain left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                            levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
    }
    return levels;
}

// Common and inherited characters (digits, spaces, marks) take the script round them.
std::vector<hb_script_t> scripts_of(std::u32string_view line) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> out(line.size());
    hb_script_t last = HB_SCRIPT_COMMON;
    for (size_t i = 0; i < line.size(); ++i) {
        const hb_script_t s = hb_unicode_script(funcs, line[i]);
        if (!weak_script(s)) last = s;
        out[i] = weak_script(s) ? last : s;
    }
    // The first pass carries a script forward, so only weak characters at the start are left. This
    // pass runs backwards and gives them the first real script after them: in "12 abc" the digits
    // and the space become Latin. A line with no real script stays Common.
    hb_script_t next = HB_SCRIPT_COMMON;
    for (size_t i = line.size(); i-- > 0;) {
        if (weak_script(out[i])) {
            out[i] = next;
        } else {
            next = out[i];
        }
    }
    return out;
}

std::vector<int> faces_of(FontSet& fonts, std::u32string_view line,
                          const std::vector<hb_script_t>& scripts) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    std::vector<int> out(line.size(), FontSet::NONE);
    for (size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        const bool mark =
            hb_unicode_general_category(funcs, c) == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
            hb_unicode_general_category(funcs, c) == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
        // A mark stays with its base's face when that face has it, so the two shape together.
        if (i > 0 && out[i - 1] != FontSet::NONE &&
            (default_ignorable(c) || (mark && fonts.has(out[i - 1], c)))) {
            // An ignorable character takes the face before it even if that face lacks it, so the
            // face does not change in the middle of a word.
            out[i] = out[i - 1];
            continue;
        }
        out[i] = fonts.face_for(c, static_cast<uint32_t>(scripts[i]));
        // Without this, a joiner or direction mark that no face holds would be drawn as a
        // replacement glyph at the start of a line.
        if (out[i] == FontSet::NONE && default_ignorable(c)) out[i] = 0;
    }
    return out;
}

std::vector<Run> itemise(FontSet& fonts, std::u32string_view line) {
    const auto levels = bidi_levels(line);
    const auto scripts = scripts_of(line);
    const auto faces = faces_of(fonts, line, scripts);
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size(); ++i) {
        // Characters without a face never join, so each becomes a run of its own.
        const bool joins = !runs.empty() && runs.back().level == levels[i] &&
                           runs.back().script == scripts[i] && runs.back().face == faces[i] &&
                           faces[i] != FontSet::NONE;
        if (joins) {
            ++runs.back().length;
        } else {
            runs.push_back({i, 1, levels[i], scripts[i], faces[i]});
        }
    }
    return runs;
}

// Runs into display order: from the highest level down to the lowest odd one, every stretch
// at that level or above is reversed.
void reorder(std::vector<Run>& runs) {
    if (runs.empty()) return;
    int highest = 0;
    // Stays 255 when no level is odd, so the loop below does not run and the order is kept.
    int lowest_odd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2 == 1) lowest_odd = std::min(lowest_odd, r.level);
    }
    for (int level = highest; level >= lowest_odd; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < runs.size() && runs[end].level >= level) ++end;
            // For runs A to E with levels 0 1 2 1 0, level 2 reverses C alone and level 1 turns B
            // C D into D C B, giving A D C B E.
            std::reverse(runs.begin() + static_cast<ptrdiff_t>(i),
                         runs.begin() + static_cast<ptrdiff_t>(end));
            i = end;
        }
    }
}

struct BufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

void shape_run(FontSet& fonts, std::u32string_view line, const Run& run, hb_buffer_t* buffer,
               std::vector<ShapedGlyph>& out) {
    const bool rtl = run.level % 2 == 1;
    hb_font_t* font = run.face == FontSet::NONE ? nullptr : fonts.hb_font(run.face);
    if (!font) {
        const size_t first = out.size();
        for (size_t i = 0; i < run.length; ++i) {
            out.push_back({0, fonts.replacement_glyph(), fonts.replacement_advance(), 0.0f, 0.0f,
                           static_cast<unsigned>(run.start + i), true});
        }
        // HarfBuzz emits right-to-left runs in visual order; this path does without it and must
        // reverse by hand.
        if (rtl) std::reverse(out.begin() + static_cast<ptrdiff_t>(first), out.end());
        return;
    }
    // The buffer is shared by the runs. Clearing also drops direction, script and language, so
    // they are set again after the text goes in.
    hb_buffer_clear_contents(buffer);
    // The whole line goes in as context, so Arabic letters join across a face or colour change.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(line.data()),
                        static_cast<int>(line.size()), static_cast<unsigned>(run.start),
                        static_cast<int>(run.length));
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    // Merged characters take the lowest index of their cluster, which TextLayout uses to find the
    // colour run.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // Positions are in 1/64 pixel: an advance of 640 is 10 pixels.
        out.push_back({run.face, info[i].codepoint, static_cast<float>(pos[i].x_advance) / 64.0f,
                       static_cast<float>(pos[i].x_offset) / 64.0f,
                       static_cast<float>(pos[i].y_offset) / 64.0f, info[i].cluster, false});
    }
}

}  // namespace

std::vector<ShapedGlyph> TextShaper::shape_line(FontSet& fonts, std::u32string_view line) {
    std::vector<ShapedGlyph> out;
    // Without an open font there are no glyphs, so the line measures zero wide.
    if (line.empty() || !fonts.is_open()) return out;
    std::vector<Run> runs = itemise(fonts, line);
    reorder(runs);
    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    for (const Run& run : runs) shape_run(fonts, line, run, buffer.get(), out);
    return out;
}

}  // namespace eng
