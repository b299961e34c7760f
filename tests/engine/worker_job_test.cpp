// Work off the main thread: a look never waits in a window run and the result is taken once it
// is done; a headless run's first look waits, so its frames do not depend on the machine.
#include "engine/platform/worker_job.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

namespace {

struct WorkerJobTest : ::testing::Test {
    void TearDown() override { eng::WorkerJobs::set_wait_on_look(false); }
};

TEST_F(WorkerJobTest, ALookDoesNotWaitAndTheResultComesOnceTheWorkIsDone) {
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    eng::WorkerJob<std::string> job([gate] {
        gate.wait();
        return std::string("decoded");
    });
    EXPECT_FALSE(job.done()) << "the work is held back, and the look came straight back";
    go.set_value();
    while (!job.done()) {
    }
    EXPECT_EQ(job.take(), "decoded");
}

TEST_F(WorkerJobTest, HeadlessTheFirstLookWaitsForTheWork) {
    eng::WorkerJobs::set_wait_on_look(true);
    eng::WorkerJob<int> job([] { return 42; });
    EXPECT_TRUE(job.done());
    EXPECT_EQ(job.take(), 42);
}

}  // namespace
