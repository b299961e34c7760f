// Shared pieces of the engine tests: a clean engine per test and a component that writes its
// lifecycle calls into a journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Logs "label:event" for every lifecycle call; on_update lets a test act inside a frame.
class Recorder : public eng::ComponentOf<Recorder> {
public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (on_update) on_update(*this);
    }
    void late_update() override { note("late_update"); }
    void on_disable() override { note("on_disable"); }
    void on_destroy() override { note("on_destroy"); }
    void on_gui() override { note("on_gui"); }

    std::function<void(Recorder&)> on_update;

private:
    void note(const char* event) { journal().push_back(label_ + ":" + event); }
    std::string label_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::reset_for_tests();
        journal().clear();
    }
    void TearDown() override {
        eng::Engine::reset_for_tests();
        journal().clear();
    }

    static void frame() { eng::Frame::run(0.02); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Journal lines since the last call.
    static std::vector<std::string> take() {
        auto lines = std::move(journal());
        journal().clear();
        return lines;
    }
};

}  // namespace test
