/*
 * Checks a camera's projection on a 720 by 1280 screen and the choice of the main camera. Expected
 * pixels come from simple geometry, and a ray made from a pixel is projected back to show that
 * both directions agree. The main camera tests depend on the order in which tagged cameras were
 * enabled, with the fixture's camera first.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/application.h"
#include "engine_fixture.h"

namespace {

using eng::Camera;
using eng::GameObject;

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen must be set before pixels are compared: it fixes the centre at (360, 640) and
        // the aspect at 720 / 1280. It is static state, so TearDown resets it.
        eng::Application::set_screen(720, 1280, 160.0f);
        GameObject* go = GameObject::create("Main Camera");
        go->set_tag("MainCamera");
        camera = go->add_component<Camera>();
    }
    void TearDown() override {
        eng::Application::reset_for_tests();
        EngineTest::TearDown();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointsAheadLandAtTheCentreWhereverTheCameraFaces) {
    struct Pose {
        glm::vec3 position, euler;
    };
    // The last pose looks straight along the vertical axis, where a view built from a fixed up
    // vector would break down.
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}}, {{3, 5, -20}, {12, -104, 3.7f}}, {{0, 2, 0}, {90, 0, 0}}};
    for (const Pose& p : poses) {
        camera->transform()->set_position(p.position);
        camera->transform()->set_euler_angles(p.euler);
        const glm::vec3 ahead = p.position + camera->transform()->forward() * 20.0f;
        const glm::vec3 s = camera->world_to_screen_point(ahead);
        EXPECT_NEAR(s.x, 360.0f, 1e-2f);
        EXPECT_NEAR(s.y, 640.0f, 1e-2f);
        // The z of a screen point is the distance ahead of the camera in world units, not a 0 to 1
        // depth.
        EXPECT_NEAR(s.z, 20.0f, 1e-3f);
    }
}

TEST_F(CameraTest, FieldOfViewSetsTheVerticalSpanAndRaysInvertTheProjection) {
    // With a 90 degree vertical field, a point one unit up at one unit ahead is the top edge.
    camera->set_field_of_view(90.0f);
    EXPECT_NEAR(camera->world_to_screen_point({0, 1, 1}).y, 1280.0f, 1e-2f);
    // Right is +x on screen (left-handed): half the aspect of the height at that distance.
    EXPECT_NEAR(camera->world_to_screen_point({720.0f / 1280.0f, 0, 1}).x, 720.0f, 1e-2f);
    camera->set_field_of_view(60.0f);
    // Half of the 60 degree field is 30 degrees, so at distance 10 the top edge lies tan(30°) *
    // 10, about 5.77, above the axis.
    const float top = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_NEAR(camera->world_to_screen_point({0, top, 10}).y, 1280.0f, 1e-2f);

    camera->transform()->set_position({1, 2, 3});
    camera->transform()->set_euler_angles({10, 30, 0});
    const eng::Ray ray = camera->screen_point_to_ray({100, 900});
    // Any point along the ray must project to the pixel it came from; 50 units is an arbitrary
    // choice.
    const glm::vec3 back = camera->world_to_screen_point(ray.point_at(50.0f));
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 900.0f, 1e-2f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);

    // Near 5 lies beyond far 1, so the pair is rejected and the near plane keeps its 0.3.
    camera->set_clip_planes(5.0f, 1.0f);  // refused
    EXPECT_FLOAT_EQ(camera->near_clip_plane(), 0.3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    GameObject* ui = GameObject::create("UI Camera");
    // This camera has no tag, so it is not picked even when no tagged one is left at the end.
    ui->add_component<Camera>();
    GameObject* second = GameObject::create("Second");
    second->set_tag("MainCamera");
    auto* other = second->add_component<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->set_enabled(false);
    EXPECT_EQ(Camera::main(), other);
    camera->set_enabled(true);  // enabled again, it now comes after the other one
    EXPECT_EQ(Camera::main(), other);
    eng::destroy(second);
    // Destruction takes effect with the frame, so main is read after one has run.
    frame();
    EXPECT_EQ(Camera::main(), camera);
    camera->game_object()->set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
