#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/shake_path.h"
#include "engine/tween/tween_manager.h"

namespace {

using eng::TweenManager;

struct Effect {
    const char* name;
    glm::vec3 strength;
    bool punch;
    int vibrato;
    bool fade_out;
};

// Effects the game plays: a gauge punch, camera and label shakes.
const Effect EFFECTS[] = {
    {"scale punch", {0.3f, 0.3f, 0.0f}, true, 1, false},
    {"long punch", {0.0f, 0.0f, 2.0f}, true, 10, false},
    {"camera shake", {0.2f, 0.2f, 0.2f}, false, 10, true},
    {"label shake", {0.2f, 0.2f, 0.2f}, false, 10, false},
};

class PunchShakeTest : public ::testing::Test {
protected:
    std::shared_ptr<eng::Tween> play(const Effect& e, float duration) {
        auto get = [this] { return pos; };
        auto set = [this](const glm::vec3& v) {
            pos = v;
            trace.push_back(v);
        };
        return e.punch
                   ? mgr.punch(get, set, e.strength, duration, e.vibrato, 1.0f)
                   : mgr.shake(get, set, duration, e.strength, e.vibrato, 90.0f, false, e.fade_out);
    }
    std::vector<glm::vec3> run_effect(const Effect& e, std::uint32_t seed) {
        mgr.reset();
        mgr.set_seed(seed);
        pos = START;
        trace.clear();
        play(e, 1.0f);
        for (int i = 0; i < 60; ++i) mgr.step(1.0f / 50.0f, 1.0f / 50.0f);
        return trace;
    }

    static constexpr glm::vec3 START{1.5f, -2.0f, 7.25f};
    TweenManager mgr;
    glm::vec3 pos{0.0f};
    std::vector<glm::vec3> trace;
};

TEST_F(PunchShakeTest, EndsExactlyAtStartAndStaysWithinStrength) {
    for (const auto& e : EFFECTS) {
        SCOPED_TRACE(e.name);
        const auto path = run_effect(e, 7);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(pos, START);
        float moved = 0.0f;
        for (const auto& p : path) {
            for (int axis = 0; axis < 3; ++axis) {
                const float off = std::abs(p[axis] - START[axis]);
                EXPECT_LE(off, std::abs(e.strength[axis]) + 1e-5f) << "axis " << axis;
                moved = std::max(moved, off);
            }
        }
        EXPECT_GT(moved, 0.0f) << "the effect must actually move";
    }
}

TEST_F(PunchShakeTest, ShakeIsRepeatableForASeedAndVariesWithIt) {
    const Effect& e = EFFECTS[2];
    EXPECT_EQ(run_effect(e, 42), run_effect(e, 42));
    EXPECT_NE(run_effect(e, 42), run_effect(e, 43));
}

TEST_F(PunchShakeTest, FadingShakeShrinksTowardsTheEnd) {
    std::mt19937 rng(3);
    const auto path = eng::ShakePath::shake(glm::vec3{1.0f}, 10, 90.0f, false, true, rng);
    const auto& pts = path.points();
    ASSERT_EQ(pts.size(), 12u);  // start, ten jolts, back to start
    for (size_t i = 2; i + 1 < pts.size(); ++i) {
        EXPECT_LT(glm::length(pts[i]), glm::length(pts[i - 1]));
    }
}

TEST_F(PunchShakeTest, ShakeTurnsBackAndForth) {
    // With no randomness every jolt points straight back from the last.
    std::mt19937 rng(11);
    const auto path = eng::ShakePath::shake(glm::vec3{1.0f}, 6, 0.0f, false, false, rng);
    const auto& pts = path.points();
    for (size_t i = 2; i + 1 < pts.size(); ++i) {
        EXPECT_LT(glm::dot(pts[i], pts[i - 1]),
                  -0.99f * glm::length(pts[i]) * glm::length(pts[i - 1]));
    }
}

TEST_F(PunchShakeTest, SnappingKeepsWholeUnits) {
    std::mt19937 rng(5);
    const auto path = eng::ShakePath::shake(glm::vec3{4.0f}, 8, 90.0f, true, false, rng);
    for (const auto& p : path.points()) {
        EXPECT_EQ(p, glm::round(p));
    }
}

TEST_F(PunchShakeTest, PunchSwingsOutFirstThenBackWithElasticity) {
    const auto path = eng::ShakePath::punch(glm::vec3{0, 0, 1}, 4, 0.5f);
    const auto& pts = path.points();
    ASSERT_EQ(pts.size(), 6u);
    EXPECT_FLOAT_EQ(pts[1].z, 1.0f);
    EXPECT_FLOAT_EQ(pts[2].z, -0.375f);  // three quarters of the size, half elastic
    EXPECT_FLOAT_EQ(pts[3].z, 0.5f);
    EXPECT_EQ(path.sample(1.0f), glm::vec3{0.0f});
}

TEST_F(PunchShakeTest, RotationEffectsReturnToTheStartRotation) {
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3{1, 2, 3}));
    glm::quat q = start;
    float widest = 0.0f;
    auto get = [&] { return q; };
    auto set = [&](const glm::quat& v) {
        q = v;
        widest = std::max(widest, glm::degrees(glm::angle(glm::inverse(start) * v)));
    };
    mgr.punch_rotation(get, set, glm::vec3{0, 0, 20}, 0.5f, 3, 1.0f);
    mgr.shake_rotation(get, set, 0.5f, glm::vec3{0, 15, 0}, 10, 90.0f, true)->set_delay(0.5f);
    for (int i = 0; i < 60; ++i) mgr.step(0.02f, 0.02f);
    EXPECT_EQ(q, start);
    EXPECT_GT(widest, 5.0f);
    EXPECT_LE(widest, 20.0f + 1e-3f);
}

}  // namespace
