// Decorative road particles switch on only within 80 units of the boat, checked every 0.2 s.
#include "sim/road_pariticls_updator.h"

#include "sim/cam_script.h"
#include "sim_fixture.h"

namespace {

using eng::GameObject;

// Places two particle objects on either side of the distance limit, then moves the boat closer and
// steps frames to see when the hidden one appears. The session is disabled and gravity is off, so
// the boat stays where the test puts it.
class RoadParticlesTest : public simtest::SimTest {};

TEST_F(RoadParticlesTest, NearOnesShowFarOnesHide) {
    ObjectMgr* om = make_object_mgr();
    InGameMgr* mgr = make_session(eGameState::kResult);
    mgr->set_enabled(false);
    BoatController* boat = make_boat(mgr);
    boat->rb_->set_use_gravity(false);
    om->cam_script_ = GameObject::create("rig")->add_component<CamScript>();

    GameObject* piece = GameObject::create("road");
    piece->transform()->set_local_position({0, 0, 200});
    GameObject* near_one = GameObject::create("near");
    GameObject* far_one = GameObject::create("far");
    near_one->transform()->set_parent(piece->transform(), false);
    far_one->transform()->set_parent(piece->transform(), false);
    near_one->transform()->set_local_position({0, 0, -130});  // world z 70
    far_one->transform()->set_local_position({0, 0, -120});   // world z 80: not below 80
    // Inactive while the component is added, so that the list is filled before the first check.
    piece->set_active(false);
    auto* up = piece->add_component<RoadPariticlsUpdator>();
    up->list_ = {near_one->transform(), far_one->transform()};
    piece->set_active(true);  // wakes: the first check runs at once
    EXPECT_TRUE(near_one->active_self());
    EXPECT_FALSE(far_one->active_self());

    // Now 40 from the near one and 50 from the far one, both within the limit.
    boat->transform()->set_local_position({0, 0, 30});
    frame();
    EXPECT_FALSE(far_one->active_self()) << "no check before 0.2 s have passed";
    // Eleven frames since the move make 0.22 s, just past the interval.
    frames(10);
    EXPECT_TRUE(far_one->active_self());
    EXPECT_TRUE(near_one->active_self());
}

}  // namespace
