/*
 * Pins down the rotation conventions and pose arithmetic of transforms. The first tests work on
 * the conversion between Euler angles and quaternions alone; the rest build small hierarchies and
 * compare world and local values after parenting and moves. Angles are in degrees, forward is +z,
 * right is +x and up is +y. Expected poses use turns of 90 degrees, so they can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine_fixture.h"

namespace {

constexpr float EPS = 1e-4f;

// Compares each component with an absolute tolerance. A failure is reported at these lines, so
// loops add a trace that names the case.
void expect_near(const glm::vec3& a, const glm::vec3& b, float eps = EPS) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation: q and -q are equal.
void expect_same_rotation(const glm::quat& a, const glm::quat& b, float eps = EPS) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the absolute value makes q and -q count as equal. The cosine is flat near 1: a tolerance of
    // 1e-4 lets through about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, eps);
}

}  // namespace

// One rotation in degrees, a direction to turn, and where that direction should end up.
struct EulerCase {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

TEST(TransformEuler, AxisConventionsOfTheCourse) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // yaw turns forward towards +x
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch tilts forward down
        {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // roll turns right towards up
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        // z first, then x, then y: roll 90 takes x to y, pitch 90 takes y to z, yaw 90 to x.
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        // pitch then yaw: forward goes down first and stays down.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {{45, 0, 0}, {0, 0, 1}, {0, -0.70710678f, 0.70710678f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // Quaternion times vector turns the vector, so a swapped sign or a changed axis order
        // shows up as a wrong direction.
        expect_near(eng::Transform::euler_to_quat(c.euler) * c.input, c.expected);
    }
}

// Each row holds the angles put in and the angles expected back, which must lie in [0, 360). The
// tiny negative yaw tests the upper bound: adding 360 to -0.00001 in float rounds to 360 itself,
// which is outside the range.
TEST(TransformEuler, ReadBackLiesInRangeAndMatchesCanonicalAngles) {
    const glm::vec3 cases[][2] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -0.00001f, 0}, {0, 0, 0}},
        {{89, 180, 270}, {89, 180, 270}},
        // Pitch past 90 folds back: the same rotation with yaw and roll turned half a circle.
        {{100, 0, 0}, {80, 180, 180}},
    };
    for (const auto& c : cases) {
        const glm::vec3 got = eng::Transform::quat_to_euler(eng::Transform::euler_to_quat(c[0]));
        SCOPED_TRACE(testing::Message() << "got " << got.x << "," << got.y << "," << got.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // Distance around the circle: 359.995 against an expected 0 differs by 359.995 one way
            // but by only 0.005 the other, which passes.
            const float diff = std::fmod(std::abs(got[i] - c[1][i]), 360.0f);
            EXPECT_LT(std::min(diff, 360.0f - diff), 1e-2f);
        }
    }
}

// Compares rotations, not angles. At a pitch of 90 or -90 yaw and roll turn about the same axis,
// so many angle triples describe one rotation and the one read back may differ from the input. The
// lists include values at these poles, close to them and beyond them.
TEST(TransformEuler, RoundTripsKeepTheRotationIncludingGimbalLock) {
    const float pitches[] = {-90, -89.99f, -60, -1, 0, 0.5f, 45, 89.9f, 90, 135, 270};
    const float others[] = {-170, -90, -33, 0, 12.5f, 90, 179, 260};
    for (float x : pitches) {
        for (float y : others) {
            for (float z : others) {
                const glm::quat q = eng::Transform::euler_to_quat({x, y, z});
                const glm::vec3 back = eng::Transform::quat_to_euler(q);
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z << " -> " << back.x
                                                << "," << back.y << "," << back.z);
                expect_same_rotation(eng::Transform::euler_to_quat(back), q, 2e-4f);
            }
        }
    }
}

class TransformTest : public test::EngineTest {
protected:
    // Creates a root object and sets its local values, which are also its world values until it
    // gets a parent.
    eng::Transform* make(const char* name, glm::vec3 pos = {}, glm::vec3 euler = {},
                         glm::vec3 scale = glm::vec3(1)) {
        auto* t = eng::GameObject::create(name)->transform();
        t->set_local_position(pos);
        t->set_local_euler_angles(euler);
        t->set_local_scale(scale);
        return t;
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughRotatedScaledParents) {
    auto* parent = make("p", {10, 0, 0}, {0, 90, 0}, glm::vec3(2));
    auto* child = make("c", {0, 0, 1}, {0, 90, 0});
    // False keeps the local values, so the child's pose changes with the parent instead of staying
    // where it was.
    child->set_parent(parent, false);

    // Parent forward is +x, scaled 2: local (0,0,1) lands 2 units along +x.
    expect_near(child->position(), {12, 0, 0});
    // The two yaws of 90 add up to 180, which turns forward to -z.
    expect_near(child->forward(), {0, 0, -1});
    expect_near(child->lossy_scale(), glm::vec3(2));
    expect_near(child->euler_angles(), {0, 180, 0});
    expect_near(glm::vec3(child->local_to_world_matrix() * glm::vec4(0, 0, 0, 1)), {12, 0, 0});
    expect_near(child->inverse_transform_point(child->transform_point({1, 2, 3})), {1, 2, 3});

    // The offset from the parent is (0, 4, 0); divided by the scale of 2 it gives a local (0, 2,
    // 0). The parent's yaw leaves the up axis alone.
    child->set_position({10, 4, 0});
    expect_near(child->local_position(), {0, 2, 0});
    // To face world zero under a parent yawed by 90, the local yaw must be -90, read back as 270.
    child->set_euler_angles({0, 0, 0});
    expect_near(child->local_euler_angles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    struct Case {
        bool world_stays;
        glm::vec3 position;
        glm::vec3 forward;
        glm::vec3 scale;
    };
    // In the second row the local (1, 2, 3) is doubled to (2, 4, 6), the yaw turns that to (6, 4,
    // -2), and the parent's 5 is added to x. The yaws add up to 180 and the scales multiply to 3.
    const Case cases[] = {
        {true, {1, 2, 3}, {1, 0, 0}, glm::vec3(1.5f)},
        // Local values kept: local (1,2,3) under parent at (5,0,0) yawed 90 and scaled 2.
        {false, {5 + 6, 4, -2}, {0, 0, -1}, glm::vec3(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world_stays);
        eng::Engine::reset_for_tests();
        auto* parent = make("p", {5, 0, 0}, {0, 90, 0}, glm::vec3(2));
        auto* obj = make("o", {1, 2, 3}, {0, 90, 0}, glm::vec3(1.5f));
        obj->set_parent(parent, c.world_stays);
        expect_near(obj->position(), c.position);
        expect_near(obj->forward(), c.forward);
        expect_near(obj->lossy_scale(), c.scale);
        // Detaching with the world pose kept must leave the object where it was, whichever way it
        // was attached.
        obj->set_parent(nullptr, true);
        expect_near(obj->position(), c.position);
        expect_near(obj->forward(), c.forward);
    }
}

TEST_F(TransformTest, HierarchyQueries) {
    auto* a = make("a");
    auto* b = make("b");
    auto* c = make("c");
    auto* d = make("d");
    b->set_parent(a);
    c->set_parent(b);
    d->set_parent(a);

    EXPECT_EQ(a->find("b/c"), c);
    EXPECT_EQ(a->find("b/x"), nullptr);
    // An empty path finds nothing; it does not mean the transform itself.
    EXPECT_EQ(a->find(""), nullptr);
    // Searches by bare name at any depth, while find() needs the path "b/c" to reach the same
    // object.
    EXPECT_EQ(a->game_object()->find_in_descendants("c"), c->game_object());
    EXPECT_EQ(eng::SceneManager::active_scene()->find("a/b/c"), c->game_object());
    EXPECT_EQ(a->child_count(), 2);
    EXPECT_EQ(d->sibling_index(), 1);
    // Moves d in front of b, so the first child changes although the number of children does not.
    d->set_sibling_index(0);
    EXPECT_EQ(a->child(0), d);
    EXPECT_EQ(c->root(), a);
}

TEST_F(TransformTest, ChangesMarkTheTransformAndItsDescendants) {
    auto* a = make("a");
    auto* b = make("b");
    b->set_parent(a);
    // Cleared after the parenting, so that only the move below can set the flags again.
    a->set_has_changed(false);
    b->set_has_changed(false);
    // Only growth is checked, not by how much, so one change may raise the count by more than one.
    const uint64_t before = b->change_count();

    a->set_local_position({0, 1, 0});
    EXPECT_TRUE(a->has_changed());
    EXPECT_TRUE(b->has_changed());
    EXPECT_GT(b->change_count(), before);
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    auto* t = make("t", {0, 0, 0}, {0, 90, 0});
    t->translate({0, 0, 2});  // own forward is +x
    expect_near(t->position(), {2, 0, 0});
    t->translate({0, 0, 2}, eng::Space::kWorld);
    expect_near(t->position(), {2, 0, 2});

    t->rotate({90, 0, 0});  // pitch about own right (-z after the yaw)
    expect_near(t->forward(), {0, -1, 0});
    // Back to no rotation, so the world-space turn below starts from a known forward of +z.
    t->set_rotation(glm::identity<glm::quat>());
    t->rotate({0, 90, 0}, eng::Space::kWorld);
    expect_near(t->forward(), {1, 0, 0});

    // The object stands at (2, 0, 2), so this target lies straight ahead along +z.
    t->look_at({2, 0, 10});
    expect_near(t->forward(), {0, 0, 1});
    expect_near(t->up(), {0, 1, 0});
    t->look_at({2, 5, 2});  // straight up: forward still right
    expect_near(t->forward(), {0, 1, 0});
    // Looking straight up leaves no sideways direction between forward and world up, so only a
    // right angle between right and forward is required. The single number is spread over three
    // components to fit the helper.
    expect_near(glm::vec3(glm::dot(t->right(), t->forward())), glm::vec3(0));
}
