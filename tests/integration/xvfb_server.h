// A private Xvfb server on a display number it picks itself, stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbServer {
public:
    static bool installed();

    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start (the reason is in error()).
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};
