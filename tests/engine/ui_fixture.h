// A UI scene for the widget tests: a canvas on a 1080x1920 screen (1.5 screen pixels per
// reference unit), an event system, boxes placed by their bottom-left corner in reference
// units, and a finger driven through Input frame by frame.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine_fixture.h"

namespace test {

class UiTest : public EngineTest {
protected:
    static constexpr int64_t FINGER = 1;

    void SetUp() override {
        EngineTest::SetUp();
        eng::Input::reset_for_tests();
        eng::Application::reset_for_tests();
        eng::Application::set_screen(1080, 1920, 440.0f);
        events_ = eng::GameObject::create("EventSystem")->add_component<eng::EventSystem>();
        canvas_ = make_canvas("Canvas", 0);
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Log::set_sink(nullptr);
        eng::Input::reset_for_tests();
        eng::Application::reset_for_tests();
        EngineTest::TearDown();
    }

    static eng::GameObject* make_canvas(const std::string& name, int sort_order) {
        eng::GameObject* go = eng::GameObject::create(name);
        go->add_component<eng::Canvas>()->set_sort_order(sort_order);
        auto* rt = go->add_component<eng::RectTransform>();
        rt->set_anchors({0, 0}, {1, 1});
        rt->set_size_delta({0, 0});
        return go;
    }

    // A box at (x, y) with size (w, h) inside its parent's box, with an image unless told not.
    static eng::GameObject* make_box(const std::string& name, eng::GameObject* parent, float x,
                                     float y, float w, float h, bool image = true) {
        eng::GameObject* go = eng::GameObject::create(name);
        go->transform()->set_parent(parent->transform(), false);
        auto* rt = go->add_component<eng::RectTransform>();
        rt->set_anchors({0, 0}, {0, 0});
        rt->set_pivot({0, 0});
        rt->set_anchored_position({x, y});
        rt->set_size_delta({w, h});
        if (image) go->add_component<eng::Image>();
        return go;
    }

    // A full-screen, invisible tap area that writes its events into the journal as "name:event".
    static eng::EventTrigger* make_recorder(eng::GameObject* go) {
        auto* trigger = go->add_component<eng::EventTrigger>();
        const std::string name = go->name();
        trigger->add_pointer_down([name](auto&) { journal().push_back(name + ":down"); });
        trigger->add_pointer_up([name](auto&) { journal().push_back(name + ":up"); });
        trigger->add_pointer_click([name](auto&) { journal().push_back(name + ":click"); });
        trigger->add_begin_drag([name](auto&) { journal().push_back(name + ":begin_drag"); });
        trigger->add_drag([name](auto&) { journal().push_back(name + ":drag"); });
        trigger->add_end_drag([name](auto&) { journal().push_back(name + ":end_drag"); });
        return trigger;
    }

    // The finger, in reference units; each call runs one frame.
    static void down(glm::vec2 p) {
        step_with([&] { eng::Input::pointer_down(FINGER, screen(p)); });
    }
    static void move_to(glm::vec2 p) {
        step_with([&] { eng::Input::pointer_move(FINGER, screen(p)); });
    }
    static void up(glm::vec2 p) {
        step_with([&] { eng::Input::pointer_up(FINGER, screen(p)); });
    }
    static void tap(glm::vec2 p) {
        down(p);
        up(p);
    }
    static void step() {
        step_with([] {});
    }

    static glm::vec2 screen(glm::vec2 reference) {
        return eng::Canvas::canvas_to_screen(reference);
    }

    eng::EventSystem* events_ = nullptr;
    eng::GameObject* canvas_ = nullptr;
    std::vector<std::string> errors_;

private:
    template <class F>
    static void step_with(F&& raw) {
        raw();
        eng::Input::begin_frame();
        frame();
    }
};

}  // namespace test
