// get_component finds final component types by their type key and every other type by cast; both
// must give the same answers, copies included.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

class Sealed final : public eng::ComponentOf<Sealed> {};
class OtherSealed final : public eng::ComponentOf<OtherSealed> {};
class Open : public eng::ComponentOf<Open> {};
class Kind : public eng::Component {};
class OfKind final : public eng::ComponentOf<OfKind, Kind> {};

class ComponentLookupTest : public test::EngineTest {};

TEST_F(ComponentLookupTest, FinalAndOpenTypesAreFoundAlike) {
    auto* go = eng::GameObject::create("a");
    auto* open = go->add_component<Open>();
    auto* other = go->add_component<OtherSealed>();
    auto* of_kind = go->add_component<OfKind>();
    EXPECT_EQ(go->get_component<Sealed>(), nullptr);
    auto* sealed = go->add_component<Sealed>();

    EXPECT_EQ(go->get_component<Sealed>(), sealed);
    EXPECT_EQ(go->get_component<OtherSealed>(), other);
    EXPECT_EQ(go->get_component<Open>(), open);
    EXPECT_EQ(go->get_component<OfKind>(), of_kind);
    EXPECT_EQ(go->get_component<Kind>(), of_kind);

    // A template copy is found the same way.
    auto* copy = eng::GameObject::create("b");
    copy->add_component(sealed->clone());
    EXPECT_NE(copy->get_component<Sealed>(), nullptr);
    EXPECT_EQ(copy->get_component<OtherSealed>(), nullptr);

    eng::destroy(sealed);
    frame();
    EXPECT_EQ(go->get_component<Sealed>(), nullptr);
    EXPECT_EQ(go->get_component<OtherSealed>(), other);
}

}  // namespace
