// Fresh Input and Application state on a 1080x1920 screen (1.5 screen pixels per reference
// pixel, no bars), so reference and screen coordinates differ.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"

class InputFixture : public testing::Test {
protected:
    void SetUp() override {
        eng::Input::reset_for_tests();
        eng::Application::reset_for_tests();
        eng::Application::set_screen(1080, 1920, 480.0f);
    }
    void TearDown() override {
        eng::Input::reset_for_tests();
        eng::Application::reset_for_tests();
    }
};
