// The real binary starts in the device's language, or the one --set language names: the lobby's
// captions come from that table, and the run's event log is the same in every language (text
// is never part of what the game does).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "json_lines.h"
#include "platform/temp_folder.h"

namespace {

using Json = nlohmann::ordered_json;

// Starts the binary under a given locale and settings, then keeps the captions it dumped and its
// event log so that languages can be compared. run_in() plays one fixed session in a temporary
// folder and copies the results into this struct before the folder goes away. The test checks two
// lobby captions per case against the expected words, and the event log against that of an English
// run.
struct LanguageRun {
    std::map<std::string, std::string> labels;  // path -> text
    std::string events;
    std::string err;
    int exit_code = -1;
};

// No input track is given, and frames and seed are fixed, so sessions differ only in language and
// their logs can be compared directly.
LanguageRun run_in(const std::vector<std::string>& settings, const char* device_locale) {
    TempFolder dir;
    std::vector<std::string> args = {"--headless",
                                     "--frames",
                                     "200",
                                     "--seed",
                                     "3",
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--events",
                                     (dir / "events.jsonl").string(),
                                     "--dump-ui",
                                     (dir / "ui.jsonl").string(),
                                     "--set",
                                     "ad_fill=0"};
    for (const std::string& s : settings) {
        args.push_back("--set");
        args.push_back(s);
    }
    // LC_ALL takes precedence over LANG, and gettext lets LANGUAGE override both, so the first two
    // are set alike and the last is blanked to keep the host's own language out.
    const RunResult r =
        run_skiffrun(args, {{"LANG", device_locale}, {"LC_ALL", device_locale}, {"LANGUAGE", ""}});
    LanguageRun out;
    out.exit_code = r.exit_code;
    out.err = r.err;
    for (const Json& l : read_json_lines(dir / "ui.jsonl")) {
        if (l.contains("text")) out.labels[l["path"]] = l["text"];
    }
    // Kept as raw text, so the comparison also covers the order and the formatting of the lines.
    out.events = TempFolder::read(dir / "events.jsonl");
    return out;
}

TEST(LanguageRun, TheLobbySpeaksTheDeviceLanguageOrTheChosenOne) {
    const struct {
        std::vector<std::string> settings;
        const char* locale;
        const char* start;
        const char* upgrade;
    } cases[] = {
        {{}, "en_US.UTF-8", "START", "UPGRADE"},
        {{}, "ru_RU.UTF-8", "СТАРТ", "УЛУЧШИТЬ"},
        {{}, "ko_KR.UTF-8", "시작", "업그레이드"},
        {{"language=ja"}, "en_US.UTF-8", "スタート", "強化"},
        {{"language=zh-TW"}, "ru_RU.UTF-8", "開始", "升級"},
        {{"language=sv"}, "ru_RU.UTF-8", "START", "UPGRADE"},     // no Swedish table: English
        {{"language=xx"}, "de_DE.UTF-8", "START", "VERBESSERN"},  // unknown: the device's
    };
    const LanguageRun english = run_in({}, "en_US.UTF-8");
    ASSERT_EQ(english.exit_code, 0) << english.err;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.settings.empty() ? "" : " " + c.settings[0]));
        // Not const, because operator[] on the map inserts an empty string for a path that was not
        // dumped; the caption check then fails instead of crashing.
        LanguageRun r = run_in(c.settings, c.locale);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.labels["Canvas/Lobby/btn_start/caption"], c.start);
        EXPECT_EQ(r.labels["Canvas/Lobby/upgrade_contents/body/btn_upgrade/txt_up"], c.upgrade);
        EXPECT_EQ(r.events, english.events) << "the language changed what the game did";
    }
}

}  // namespace
