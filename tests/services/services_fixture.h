// A clean world per services test: a fresh data folder and preference store, no settings, no
// helper, and the error and info lines of the run collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/frame.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "tests/platform/temp_data_dir.h"
#include "tests/support/game_world.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_world();
        eng::Settings::clear();
        eng::PlayerPrefs::reset_for_tests();
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            lines_.emplace_back(line);
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Log::set_sink({});
        reset_game_world();
        eng::Settings::clear();
        eng::PlayerPrefs::reset_for_tests();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Frame::run(0.02);
    }
    std::string all_lines() const {
        std::string s;
        for (const auto& l : lines_) s += l + "\n";
        return s;
    }

    TempDataDir data_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};
