/*
 * Sets up a run without a window: open() publishes the screen size given at construction, and
 * close() undoes the audio and worker-job set-up.
 */
#include "engine/app/headless_backend.h"

#include "engine/audio/audio.h"
#include "engine/platform/application.h"
#include "engine/platform/worker_job.h"

namespace eng {

bool HeadlessBackend::open(std::string* /*error*/) {
    Application::set_screen(screen_width_, screen_height_, SCREEN_DPI);
    Audio::init(false);
    WorkerJobs::set_wait_on_look(true);
    return true;
}

void HeadlessBackend::close() {
    Audio::shutdown();
    WorkerJobs::set_wait_on_look(false);
}

}  // namespace eng
