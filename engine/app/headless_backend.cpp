#include "engine/app/headless_backend.h"

#include "engine/audio/audio.h"
#include "engine/platform/application.h"

namespace eng {

bool HeadlessBackend::open(std::string* /*error*/) {
    Application::set_screen(screen_width_, screen_height_, SCREEN_DPI);
    Audio::init(false);
    return true;
}

void HeadlessBackend::close() {
    Audio::shutdown();
}

}  // namespace eng
