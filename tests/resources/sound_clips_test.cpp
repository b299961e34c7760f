// The packaged sound clips: present, in the one format the mixer is given, of sensible length
// and level, and - for loops - joining their start without a click.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/resource_files.h"
#include "platform/temp_folder.h"
#include "resources/clip_stats.h"
#include "resources/run_tool.h"
#include "resources/wav_clip.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t SAMPLE_RATE = 44100;
constexpr double MIN_PEAK_DBFS = -6.0;
constexpr double MAX_PEAK_DBFS = -1.0;
constexpr double MIN_RMS_DBFS = -40.0;  // below this a clip is as good as silent
constexpr int QUIET_END = 64;           // |sample| at a one-shot's ends, about -54 dBFS
constexpr double MAX_SEAM_RATIO = 4.0;
constexpr double MIN_EDGE_LEVEL = 0.3;
constexpr uintmax_t MAX_TOTAL_BYTES = 6u * 1024u * 1024u;

struct ClipCase {
    const char* id;
    double min_seconds;
    double max_seconds;
    bool loop;
};

const ClipCase CLIPS[] = {
    {"Sound/Lobby_Seaside", 12.0, 20.0, true}, {"Sound/Start", 1.2, 1.8, false},
    {"Sound/Acceleration", 1.5, 2.5, true},    {"Sound/Turbo", 1.0, 2.0, true},
    {"Sound/Change_gear", 0.2, 0.4, false},    {"Sound/Jump", 0.45, 0.75, false},
    {"Sound/Air_wind", 2.5, 3.5, true},        {"Sound/Bounce", 0.35, 0.65, false},
    {"Sound/Bounce_coin", 0.35, 0.65, false},  {"Sound/Button_click", 0.04, 0.12, false},
    {"Sound/Upgrade", 0.6, 1.0, false},        {"Sound/Collect_button", 0.8, 1.2, false},
    {"Sound/Drop_box", 0.3, 0.5, false},       {"Sound/Level_up", 1.2, 1.8, false},
    {"Sound/Break", 0.8, 1.2, false},
};

// Loads a clip by its sound id the way the game finds it; fails the test with the reason.
std::optional<WavClip> load(const ClipCase& c) {
    const auto file = eng::ResourceFiles::find(c.id);
    if (!file) {
        ADD_FAILURE() << c.id << ": no file under " << eng::ResourceFiles::root();
        return std::nullopt;
    }
    EXPECT_EQ(file->extension(), ".wav") << c.id;
    WavParse r = WavClip::load(*file);
    if (!r.clip) ADD_FAILURE() << c.id << ": " << r.error;
    return std::move(r.clip);
}

TEST(SoundClips, EachIsMono16BitPcmOfItsLength) {
    for (const auto& c : CLIPS) {
        const auto clip = load(c);
        if (!clip) continue;
        EXPECT_EQ(clip->channels, 1) << c.id;
        EXPECT_EQ(clip->sample_rate, SAMPLE_RATE) << c.id;
        EXPECT_GE(clip->seconds(), c.min_seconds) << c.id;
        EXPECT_LE(clip->seconds(), c.max_seconds) << c.id;
    }
}

TEST(SoundClips, PeakNormalisedWithoutClipping) {
    for (const auto& c : CLIPS) {
        const auto clip = load(c);
        if (!clip) continue;
        const ClipStats s = ClipStats::of(clip->samples, clip->sample_rate);
        EXPECT_EQ(s.clipped, 0) << c.id;
        EXPECT_GE(s.peak_dbfs, MIN_PEAK_DBFS) << c.id;
        EXPECT_LE(s.peak_dbfs, MAX_PEAK_DBFS) << c.id;
        EXPECT_GE(s.rms_dbfs, MIN_RMS_DBFS) << c.id;
    }
}

TEST(SoundClips, OneShotsStartAndEndInSilence) {
    for (const auto& c : CLIPS) {
        if (c.loop) continue;
        const auto clip = load(c);
        if (!clip) continue;
        const ClipStats s = ClipStats::of(clip->samples, clip->sample_rate);
        EXPECT_LE(s.head, QUIET_END) << c.id;
        EXPECT_LE(s.tail, QUIET_END) << c.id;
    }
}

TEST(SoundClips, LoopsJoinWithoutClickOrDip) {
    for (const auto& c : CLIPS) {
        if (!c.loop) continue;
        const auto clip = load(c);
        if (!clip) continue;
        const ClipStats s = ClipStats::of(clip->samples, clip->sample_rate);
        EXPECT_LE(s.seam_ratio, MAX_SEAM_RATIO) << c.id;
        EXPECT_GE(s.edge_level, MIN_EDGE_LEVEL) << c.id;
    }
}

TEST(SoundClips, FolderFitsTheDownloadBudget) {
    uintmax_t total = 0;
    for (const auto& c : CLIPS) {
        if (const auto file = eng::ResourceFiles::find(c.id)) total += fs::file_size(*file);
    }
    EXPECT_LE(total, MAX_TOTAL_BYTES);
}

// The committed clips are exactly what the generator makes: nobody edited a file by hand or
// forgot to regenerate, and the generator has no hidden source of randomness.
TEST(SoundGenerator, RemakesTheCommittedClipsByteForByte) {
    const fs::path tool = fs::path(SKIFFRUN_TEST_DIR).parent_path() / "tools" / "gen_sounds.py";
    const TempFolder out;
    ASSERT_EQ(run_tool({"python3", tool.string(), "--out", out.path().string()}), 0) << tool;
    for (const auto& c : CLIPS) {
        const auto committed = eng::ResourceFiles::find(c.id);
        ASSERT_TRUE(committed) << c.id;
        const fs::path made = out.path() / committed->filename();
        ASSERT_TRUE(fs::exists(made)) << made;
        EXPECT_TRUE(TempFolder::read(made) == TempFolder::read(*committed))
            << c.id << " differs from " << made;
    }
}

}  // namespace
