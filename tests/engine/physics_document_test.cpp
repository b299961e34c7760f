// Physics components written in prefab documents: fields read, copies simulated, bad values
// replaced with a logged error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wedge_collider.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/instantiate.h"
#include "resources_fixture.h"

using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class PhysicsDocumentTest : public test::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        // Done before a test loads anything, since documents name their components by type string.
        eng::register_engine_components();
    }
};

TEST_F(PhysicsDocumentTest, FieldsComeFromTheDocumentAndCopiesJoinTheWorld) {
    write("Prefab/board", R"({"name": "board", "components": [
        {"type": "WedgeCollider", "size": [6, 2, 8], "center": [0, 1, 0]}],
      "children": [{"name": "finish", "tag": "Finish", "components": [
        {"type": "BoxCollider", "size": [6, 4, 2], "is_trigger": true}]}]})");
    write("Prefab/boat", R"({"name": "boat", "components": [
        {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "angular_drag": 0.1,
         "use_gravity": false, "is_kinematic": false, "constraints": 56},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 3, "direction": 2,
         "center": [0, 0.5, 0]}]})");
    auto board_template = eng::Resources::load_prefab("Prefab/board");
    auto boat_template = eng::Resources::load_prefab("Prefab/boat");
    ASSERT_TRUE(board_template && boat_template);
    EXPECT_THAT(take_errors(), IsEmpty());

    // The boat is copied without a pose and the board at z = 20, so the two stand apart when the
    // world is stepped.
    eng::GameObject* boat = eng::instantiate(boat_template);
    eng::instantiate(board_template, glm::vec3(0, 0, 20), glm::identity<glm::quat>());
    auto* rb = boat->get_component<eng::Rigidbody>();
    auto* capsule = boat->get_component<eng::CapsuleCollider>();
    ASSERT_TRUE(rb && capsule);
    EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
    EXPECT_FLOAT_EQ(rb->angular_drag(), 0.1f);
    EXPECT_FALSE(rb->use_gravity());
    // The document's 56 is 8 + 16 + 32, three bits that must equal kFreezeRotation. Renumbering
    // the flags would change what stored prefabs freeze.
    EXPECT_EQ(rb->constraints(), static_cast<uint32_t>(eng::kFreezeRotation));
    EXPECT_FLOAT_EQ(capsule->radius(), 0.4f);
    EXPECT_EQ(capsule->direction(), eng::CapsuleCollider::AXIS_Z);
    EXPECT_EQ(capsule->center(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(rb->in_world());
    EXPECT_EQ(capsule->attached_rigidbody(), rb);

    // The copy's wedge and trigger are in the world where the copy stands.
    frame();
    // The ramp is 8 long around z = 20 and runs from 16 to 24. At z = 23 it has risen 7/8 of its
    // height of 2, to 0.75 above the wedge's centre, which sits at y = 1.
    const auto hit = eng::PhysicsWorld::raycast({0, 10, 23}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f + 0.75f, 0.05f);  // 3/4 up a 2-high ramp, lifted by 1
    // The boat's capsule, the board's wedge and the finish trigger. Colliders of the two templates
    // would raise the count.
    EXPECT_THAT(eng::PhysicsWorld::collider_poses(), SizeIs(3));
    EXPECT_EQ(board_template->get_component<eng::WedgeCollider>()->in_world(), false)
        << "templates stay out of the world";
}

TEST_F(PhysicsDocumentTest, BadValuesAreReplacedWithAnErrorEach) {
    write("Prefab/bad", R"({"name": "bad", "components": [
        {"type": "Rigidbody", "mass": -3, "drag": -1},
        {"type": "CapsuleCollider", "radius": -0.5, "height": 2, "direction": 7}]})");
    auto bad = eng::Resources::load_prefab("Prefab/bad");
    ASSERT_TRUE(bad);
    eng::GameObject* copy = eng::instantiate(bad);
    // Covers loading and copying together: one error each for mass, drag, radius and direction.
    // The height of 2 is valid.
    EXPECT_THAT(take_errors(), SizeIs(4));
    auto* rb = copy->get_component<eng::Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.0f);
    EXPECT_EQ(copy->get_component<eng::CapsuleCollider>()->direction(),
              eng::CapsuleCollider::AXIS_Y);
    frames(10);
    // The plain fall of -1.962 shows that the replaced values are the ones simulated. A drag of -1
    // would make the damping factor 1 / 0.98, above 1, and speed the body up.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * eng::PhysicsWorld::STEP_SECONDS, 1e-3f);
}

}  // namespace
