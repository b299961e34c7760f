// The policy agreement as both panels send it: nothing until both boxes are on, then the
// preference, the game record, the SDK and the analytics event, each once; the boot's panel and
// the lobby's card go through the same step, so an agreement on record is never sent again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/json_data_mgr.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"
#include "services/hly_helper.h"
#include "services/hly_policy.h"
#include "services/logo_mgr.h"
#include "services/sdk/local_publisher_sdk.h"
#include "tests/services/services_fixture.h"

namespace {

struct Boxes {
    eng::Toggle* first;
    eng::Toggle* second;
};

class PolicyTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        JsonDataMgr::create_instance();
        HLY_Helper::set_event_listener([this](const std::string& name, const auto&) {
            if (name == HLY_Policy::AGREE_EVENT) ++agree_events_;
        });
    }

    static eng::Toggle* box(const char* name) {
        return eng::GameObject::create(name)->add_component<eng::Toggle>();
    }
    // A panel as a scene wires it: its boxes are set before it wakes, so it hears them change.
    template <class Panel, class Wire>
    static Boxes panel(Wire wire) {
        eng::GameObject* holder = eng::GameObject::create("panel");
        holder->set_active(false);
        Panel* p = holder->add_component<Panel>();
        const Boxes b{box("agree1"), box("agree2")};
        wire(*p, b);
        holder->set_active(true);
        return b;
    }
    static Boxes lobby_card() {
        return panel<HLY_Policy>([](HLY_Policy& p, const Boxes& b) {
            p.TG_agree1 = b.first;
            p.TG_agree2 = b.second;
        });
    }
    static Boxes boot_panel() {
        return panel<LogoMgr>([](LogoMgr& p, const Boxes& b) {
            p.tgl_agree1_ = b.first;
            p.tgl_agree2_ = b.second;
        });
    }
    // The game record as the next start reads it.
    static bool record_agreed() {
        JsonDataMgr::release_instance();
        JsonDataMgr::create_instance();
        return JsonDataMgr::inst_->game_.is_eula_agree();
    }
    static bool sdk_told() { return eng::PlayerPrefs::get_int(LocalPublisherSdk::POLICY_KEY) == 1; }

    int agree_events_ = 0;
};

TEST_F(PolicyTest, OneBoxStoresNothingTheSecondStoresTheAgreementOnceAndLocksBoth) {
    const Boxes card = lobby_card();
    card.first->set_is_on(true);
    EXPECT_FALSE(HLY_Policy::is_agreed());
    EXPECT_FALSE(eng::PlayerPrefs::has_key(HLY_Helper::POLICY_KEY));
    EXPECT_FALSE(sdk_told());
    EXPECT_EQ(agree_events_, 0);
    EXPECT_TRUE(card.first->can_click()) << "one box alone locks nothing";

    card.second->set_is_on(true);
    EXPECT_EQ(eng::PlayerPrefs::get_int(HLY_Helper::POLICY_KEY), 1);
    EXPECT_FALSE(eng::PlayerPrefs::dirty()) << "the agreement is written at once";
    EXPECT_TRUE(sdk_told());
    EXPECT_EQ(agree_events_, 1);
    EXPECT_FALSE(card.first->can_click());
    EXPECT_FALSE(card.second->can_click());

    // Switched by code after the lock, the boxes send nothing again.
    card.second->set_is_on(false);
    card.second->set_is_on(true);
    EXPECT_EQ(agree_events_, 1);
    EXPECT_TRUE(record_agreed());
}

TEST_F(PolicyTest, AnAgreementOnRecordIsNotSentAgainByEitherPanel) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, Boxes (*)()>> panels;  // ticked in this order
        void (*on_record)();                                      // agreed before the panels
        int events;
    } cases[] = {
        {"the boot panel, then the card", {{"boot", boot_panel}, {"card", lobby_card}}, nullptr, 1},
        {"the card, then the boot panel", {{"card", lobby_card}, {"boot", boot_panel}}, nullptr, 1},
        {"the game record only",
         {{"card", lobby_card}},
         [] { JsonDataMgr::inst_->game_.set_is_eula_agree(true); },
         0},
        {"the preference only",
         {{"card", lobby_card}},
         [] { eng::PlayerPrefs::set_int(HLY_Helper::POLICY_KEY, 1); },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PlayerPrefs::delete_all();
        JsonDataMgr::inst_->game_.set_is_eula_agree(false);
        agree_events_ = 0;
        if (c.on_record) c.on_record();
        for (const auto& [name, make] : c.panels) {
            SCOPED_TRACE(name);
            const Boxes b = make();
            b.first->set_is_on(true);
            b.second->set_is_on(true);
            EXPECT_FALSE(b.first->can_click() || b.second->can_click()) << "locked either way";
        }
        EXPECT_EQ(agree_events_, c.events);
        EXPECT_EQ(sdk_told(), c.events > 0);
        EXPECT_TRUE(HLY_Policy::is_agreed());
    }
}

}  // namespace
