// The packaged sprite atlases: descriptions the engine can read, images that match them, every
// sprite the game asks for present and drawn, and the generator remaking them byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/json.h"
#include "engine/resources/resource_files.h"
#include "platform/temp_folder.h"
#include "resources/atlas_doc.h"
#include "resources/run_tool.h"

#include <stb_image.h>  // the decoder comes from Debian's libstb, linked by the engine

namespace {

namespace fs = std::filesystem;

// Resource paths without extension: load() reads the description under this name, and the
// generator test appends .json and .png.
const char* const ATLASES[] = {"Atlas/ui_hud", "Atlas/atlas_boat_icon"};

// The HUD sprites the game's screens name.
const char* const HUD_SPRITES[] = {"gauge_bg",         "gauge_fill",       "gauge_perfect",
                                   "gauge_crazy",      "gauge_needle",     "limit_particle",
                                   "dist_bar_bg",      "dist_bar_cur",     "dist_bar_best",
                                   "dist_marker_cur",  "dist_marker_best", "gold_counter_bg",
                                   "icon_coin",        "btn_start",        "btn_collect",
                                   "btn_double",       "btn_upgrade",      "btn_upgrade_disabled",
                                   "btn_blue",         "btn_settings",     "btn_pause",
                                   "btn_close",        "btn_ranking",      "btn_boat_select",
                                   "btn_play",         "icon_video",       "icon_check",
                                   "icon_random",      "icon_lock",        "icon_sound_on",
                                   "icon_sound_off",   "icon_vibrate",     "icon_upgrade_arrow",
                                   "icon_speed",       "icon_boost",       "icon_bounce",
                                   "icon_offline",     "toggle_on",        "toggle_off",
                                   "panel_white",      "panel_navy",       "panel_dialog",
                                   "tile_selected",    "tile_unselected",  "tab_selected",
                                   "tab_unselected",   "overlay_dim",      "popup_ok",
                                   "popup_good",       "popup_perfect",    "popup_crazy",
                                   "badge_new_record", "badge_new",        "badge_in_use"};

// Stretched by the game, so they carry 9-slice borders.
const char* const NINE_SLICED[] = {
    "panel_white", "panel_navy",  "panel_dialog", "tile_selected", "tile_unselected", "btn_collect",
    "btn_double",  "btn_upgrade", "dist_bar_bg",  "dist_bar_cur",  "dist_bar_best"};

// A 64 by 32 sprite has 2048 pixels, so at least 103 of them must be visible.
constexpr double MIN_COVERAGE = 0.05;  // share of a sprite's pixels that must be visible

// Decoded pixels, four bytes each, rows from the top down. A null rgba means the image could not
// be loaded, and the tests check for that before calling at().
struct Image {
    int width = 0;
    int height = 0;
    // The buffer is allocated by stb_image, so it must go back through stbi_image_free, not
    // delete.
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
    // Points at the red byte of a pixel; alpha is at offset 3. In a 64-wide image (2, 1) starts at
    // byte (64 + 2) * 4 = 264. There is no bounds check, so callers keep x and y inside the image.
    const unsigned char* at(int x, int y) const { return rgba.get() + (y * width + x) * 4; }
};

struct LoadedAtlas {
    AtlasDoc doc;
    Image image;
};

// The atlas and its image as the game finds them; test failures name what is wrong.
LoadedAtlas load(const std::string& path) {
    LoadedAtlas a;
    const auto text = eng::ResourceFiles::read_text(path);
    if (!text) {
        // ADD_FAILURE records the failure without leaving the function, so the caller gets an
        // atlas with no sprites and a null image and must cope with both.
        ADD_FAILURE() << path << ": no description under " << eng::ResourceFiles::root();
        return a;
    }
    for (const auto& fault : AtlasDoc::parse(*text, a.doc)) ADD_FAILURE() << path << ": " << fault;
    // The image name is relative to the description's folder: "Atlas/ui_hud" with image "a.png"
    // gives Atlas/a.png under the resource root.
    const fs::path image = eng::ResourceFiles::root() / fs::path(path).parent_path() / a.doc.image;
    // A missing image reads as an empty string, which the decoder refuses, so it is reported by
    // the same check as a damaged one.
    const std::string png = TempFolder::read(image);
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores, which at() relies on. The file's own
    // channel count lands in channels and is not needed.
    a.image.rgba.reset(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                             static_cast<int>(png.size()), &a.image.width,
                                             &a.image.height, &channels, 4));
    if (!a.image.rgba) ADD_FAILURE() << image << ": " << stbi_failure_reason();
    return a;
}

// Each case breaks one rule of the description and names the exact line parse must return for it;
// a correct description must then give no faults at all.
TEST(AtlasDoc, ReportsEachFaultOfABadDescription) {
    struct Case {
        const char* what;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"not JSON", "{\"image\": ", "not a JSON object"},
        {"odd size", R"({"image":"a.png","width":100,"height":64,"sprites":[]})",
         "width is not a power of two"},
        {"height off the grid", R"({"image":"a.png","width":64,"height":100,"sprites":[]})",
         "height is not a multiple of 64"},
        {"twice", R"({"image":"a.png","width":64,"height":64,"sprites":[
            {"name":"a","rect":[0,0,8,8]},{"name":"a","rect":[8,0,8,8]}]})",
         "a: name used twice"},
        {"past the edge", R"({"image":"a.png","width":64,"height":64,"sprites":[
            {"name":"a","rect":[60,0,8,8]}]})",
         "a: rect outside the image"},
        {"empty rect", R"({"image":"a.png","width":64,"height":64,"sprites":[
            {"name":"a","rect":[0,0,0,8]}]})",
         "a: rect outside the image"},
        {"wide border", R"({"image":"a.png","width":64,"height":64,"sprites":[
            {"name":"a","rect":[0,0,16,16],"border":[10,0,10,0]}]})",
         "a: border does not fit the rect"},
        {"rect of text", R"({"image":"a.png","width":64,"height":64,"sprites":[
            {"name":"a","rect":["0",0,8,8]}]})",
         "a: rect is not four integers"},
        {"nameless", R"({"image":"a.png","width":64,"height":64,"sprites":[{"rect":[0,0,8,8]}]})",
         "a sprite without a name"},
    };
    for (const auto& c : cases) {
        AtlasDoc doc;
        const auto faults = AtlasDoc::parse(c.text, doc);
        // Looks for the expected line among all the faults, because one mistake can cause several:
        // the rect of text is also reported as outside the image, its width having stayed 0.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.what << ": expected \"" << c.fault << "\"";
    }
    // Sits right on the limits: the rect spans the full width of 64, so a check that refused
    // touching the edge would fail here.
    AtlasDoc good;
    EXPECT_TRUE(AtlasDoc::parse(R"({"image":"a.png","width":64,"height":64,"sprites":[
        {"name":"a","rect":[0,0,64,32],"border":[8,8,8,8]}]})",
                                good)
                    .empty());
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(good.find("a"), nullptr);
    EXPECT_EQ(good.find("a")->border[0], 8);
}

TEST(Atlases, ImagesMatchTheirDescriptions) {
    for (const char* path : ATLASES) {
        const LoadedAtlas a = load(path);
        // load() has already recorded the failure, so skipping here hides nothing, and the other
        // atlas still gets its turn.
        if (!a.image.rgba) continue;
        EXPECT_EQ(a.image.width, a.doc.width) << path;
        EXPECT_EQ(a.image.height, a.doc.height) << path;
        EXPECT_FALSE(a.doc.sprites.empty()) << path;
    }
}

// A sprite that is all transparent, or mostly, is a drawing that went wrong or off its rect.
TEST(Atlases, EverySpriteIsDrawn) {
    for (const char* path : ATLASES) {
        const LoadedAtlas a = load(path);
        // The rects were checked against the described size, not the real one; with a smaller
        // image at() would read past the pixels. The mismatch itself is reported by
        // ImagesMatchTheirDescriptions.
        if (!a.image.rgba || a.image.width != a.doc.width || a.image.height != a.doc.height)
            continue;
        for (const auto& s : a.doc.sprites) {
            const auto [x0, y0, w, h] = s.rect;
            long visible = 0;
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) visible += a.image.at(x, y)[3] > 16 ? 1 : 0;
            EXPECT_GE(static_cast<double>(visible) / (static_cast<double>(w) * h), MIN_COVERAGE)
                << path << " " << s.name;
        }
    }
}

// Filtering samples past a sprite's edge; the padding repeats the edge so nothing bleeds in.
TEST(Atlases, PaddingRepeatsEachSpritesEdge) {
    for (const char* path : ATLASES) {
        const LoadedAtlas a = load(path);
        if (!a.image.rgba || a.image.width != a.doc.width || a.image.height != a.doc.height)
            continue;
        // Compares all four bytes, alpha included, so padding with the right colour but another
        // opacity still counts as different.
        const auto same = [&](int x0, int y0, int x1, int y1) {
            return std::equal(a.image.at(x0, y0), a.image.at(x0, y0) + 4, a.image.at(x1, y1));
        };
        for (const auto& s : a.doc.sprites) {
            const auto [x, y, w, h] = s.rect;
            // Mismatches are counted and reported once per sprite, not once per pixel.
            int bad = 0;
            for (int yy = y; yy < y + h; ++yy) {
                // Compares the pixel just outside each side with the edge pixel next to it. For x
                // 8 and w 8, column 7 must equal column 8, and column 16 must equal column 15. A
                // side lying on the image border has no padding and is skipped. Only one pixel of
                // padding is checked, and the diagonal corners are not.
                if (x > 0 && !same(x - 1, yy, x, yy)) ++bad;
                if (x + w < a.image.width && !same(x + w, yy, x + w - 1, yy)) ++bad;
            }
            for (int xx = x; xx < x + w; ++xx) {
                if (y > 0 && !same(xx, y - 1, xx, y)) ++bad;
                if (y + h < a.image.height && !same(xx, y + h, xx, y + h - 1)) ++bad;
            }
            EXPECT_EQ(bad, 0) << path << " " << s.name << ": edge pixels not repeated";
        }
    }
}

TEST(Atlases, HoldEverySpriteTheGameNames) {
    const LoadedAtlas hud = load("Atlas/ui_hud");
    // EXPECT lets the loop go on, so one run lists every missing sprite.
    for (const char* name : HUD_SPRITES) EXPECT_NE(hud.doc.find(name), nullptr) << name;
    for (const char* name : NINE_SLICED) {
        const AtlasSprite* s = hud.doc.find(name);
        ASSERT_NE(s, nullptr) << name;
        // parse reports negative insets as faults, so a positive sum means at least one side has
        // an inset; it does not require all four.
        EXPECT_GT(s->border[0] + s->border[1] + s->border[2] + s->border[3], 0) << name;
    }

    const LoadedAtlas boats = load("Atlas/atlas_boat_icon");
    const auto list = eng::ResourceFiles::read_text("Json/JSONboat_list");
    // The list is dereferenced next, so the test has to stop here if the file is missing.
    ASSERT_TRUE(list);
    // Malformed text gives a discarded value instead of an exception, and the is_array check below
    // catches it.
    const eng::Json rows = eng::Json::parse(*list, nullptr, false);
    ASSERT_TRUE(rows.is_array());
    for (const auto& row : rows) {
        for (const char* column : {"icon", "unlock_icon"}) {
            // A row without the column gives an empty name. parse never stores a nameless sprite,
            // so the lookup fails and the message tells which boat and column to mend.
            const std::string name = row.value(column, std::string());
            EXPECT_NE(boats.doc.find(name), nullptr)
                << "boat " << row.value("id", 0) << " " << column << " \"" << name << "\"";
        }
    }
}

// The committed atlases are exactly what the generator makes from the committed documents:
// nobody edited a file by hand or forgot to regenerate after a boat model changed, and the
// generator has no hidden source of randomness.
TEST(SpriteGenerator, RemakesTheCommittedAtlasesByteForByte) {
    const fs::path tool = fs::path(SKIFFRUN_TEST_DIR).parent_path() / "tools" / "gen_sprites.py";
    // The generator writes into a temporary folder, so the committed files stay untouched and the
    // results vanish with the test.
    const TempFolder out;
    // A non-zero result ends the test, since there would be no complete output to compare.
    ASSERT_EQ(run_tool({"python3", tool.string(), "--resources",
                        eng::ResourceFiles::root().string(), "--out", out.path().string()}),
              0)
        << tool;
    for (const char* path : ATLASES) {
        for (const char* ext : {".json", ".png"}) {
            const fs::path committed = eng::ResourceFiles::root() / (std::string(path) + ext);
            const fs::path made = out.path() / (fs::path(path).filename().string() + ext);
            // Checked first because TempFolder::read gives an empty string for a missing file,
            // which would show up as a mere difference.
            ASSERT_TRUE(fs::exists(made)) << made;
            // Comparing inside EXPECT_TRUE keeps a failure message short; EXPECT_EQ would print
            // the contents of both files, PNG bytes included.
            EXPECT_TRUE(TempFolder::read(made) == TempFolder::read(committed))
                << committed << " differs from " << made;
        }
    }
}

}  // namespace
