#include "xvfb_server.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr const char* XVFB = "/usr/bin/Xvfb";
constexpr std::chrono::seconds XVFB_START_TIMEOUT{20};  // for Xvfb to report its display

}  // namespace

bool XvfbServer::installed() {
    return access(XVFB, X_OK) == 0;
}

XvfbServer::XvfbServer(const char* screen) {
    // Xvfb writes the display number it chose to its stdout once it accepts clients.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        XVFB, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    const auto line_ended = [&] { return server_->out().find('\n') != std::string::npos; };
    if (!server_->wait_until(line_ended, XVFB_START_TIMEOUT)) {
        error_ = "Xvfb reported no display\n" + server_->kill_now().err;
        return;
    }
    const std::string out = server_->out();
    display_ = ":" + out.substr(0, out.find('\n'));
}

XvfbServer::~XvfbServer() {
    server_->send(SIGTERM);
    server_->wait();
}

std::map<std::string, std::string> XvfbServer::client_environment() const {
    return {{"DISPLAY", display_},
            {"LIBGL_ALWAYS_SOFTWARE", "1"},
            {"WAYLAND_DISPLAY", ""},
            {"SDL_VIDEODRIVER", ""},
            // Mesa and X keep allocations until exit.
            {"ASAN_OPTIONS", "detect_leaks=0"}};
}
