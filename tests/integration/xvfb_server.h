// A private Xvfb server on a display number it picks itself, stopped with the object, and the
// environment a program needs to draw on it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "child_process.h"

class XvfbServer {
public:
    static bool installed();

    static constexpr const char* DEFAULT_SCREEN = "1280x1024x24";
    // screen: Xvfb's WxHxDEPTH; a window taller than it shrinks to fit.
    explicit XvfbServer(const char* screen = DEFAULT_SCREEN);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start (the reason is in error()).
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

    // For a program drawing on this display with Mesa's software GL and no other video route:
    // changes to the environment in ChildOptions form ("" removes a variable).
    std::map<std::string, std::string> client_environment() const;

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string error_;
};
