#include "engine/app/headless_backend.h"

#include "engine/platform/application.h"

namespace eng {

bool HeadlessBackend::open(std::string* /*error*/) {
    Application::set_screen(screen_width_, screen_height_, SCREEN_DPI);
    return true;
}

}  // namespace eng
