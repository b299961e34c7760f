#include "engine/app/frame.h"

#include <array>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct HookEntry {
    int id;
    Frame::Hook hook;
};

struct Hooks {
    std::array<std::vector<HookEntry>, static_cast<size_t>(FrameStage::kCount)> by_stage;
    int next_id = 1;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

void run_stage(FrameStage stage) {
    // Copy: a hook may add or remove hooks while it runs.
    const auto entries = hooks().by_stage[static_cast<size_t>(stage)];
    for (const auto& e : entries) e.hook();
}

}  // namespace

int Frame::add_hook(FrameStage stage, Hook hook) {
    const int id = hooks().next_id++;
    hooks().by_stage[static_cast<size_t>(stage)].push_back({id, std::move(hook)});
    return id;
}

void Frame::remove_hook(int id) {
    for (auto& stage : hooks().by_stage) {
        std::erase_if(stage, [id](const HookEntry& e) { return e.id == id; });
    }
}

void Frame::run(double /*real_dt*/) {
    for (size_t s = 0; s < static_cast<size_t>(FrameStage::kCount); ++s) {
        run_stage(static_cast<FrameStage>(s));
    }
}

}  // namespace eng
