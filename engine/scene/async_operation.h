// Progress of a scene operation that completes at the end of a frame.
#pragma once

namespace eng {

class AsyncOperation {
public:
    bool is_done() const { return done_; }
    // False when the operation was refused (unknown scene, ...); it is then done at once.
    bool succeeded() const { return succeeded_; }

    void finish(bool succeeded) {
        done_ = true;
        succeeded_ = succeeded;
    }

private:
    bool done_ = false;
    bool succeeded_ = false;
};

}  // namespace eng
