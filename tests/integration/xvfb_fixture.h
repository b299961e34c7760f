// Tests that draw in a real window: each gets its own Xvfb server, or is skipped where Xvfb is
// not installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "xvfb_server.h"

class XvfbFixture : public testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<XvfbServer>(screen_);
        ASSERT_FALSE(server_->display().empty()) << server_->error();
    }

    // The skiffrun binary to its end, drawing on this test's server.
    RunResult run_on_display(const std::vector<std::string>& args) const {
        return run_skiffrun(args, server_->client_environment());
    }

    const char* screen_ = XvfbServer::DEFAULT_SCREEN;  // a test may ask for more before SetUp
    std::unique_ptr<XvfbServer> server_;
};
