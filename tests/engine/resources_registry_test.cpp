// Every field kind survives write -> read, and every kind refuses a wrong value on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/document_writer.h"
#include "resources_fixture.h"

using test::Everything;
using test::Mood;
using test::Mover;
using ::testing::HasSubstr;
using ::testing::SizeIs;

namespace {

// Builds the source tree for the round-trip and reference tests. Paths in the written document
// start at the tree's own root, so the second Mover's object is named "root/arm" and the hand
// "root/arm/hand".
class RegistryTest : public test::ResourcesTest {
protected:
    // root (Everything) / arm (Mover, Mover) / hand
    eng::GameObject* build_source() {
        auto* root = eng::GameObject::create("root");
        auto* arm = eng::GameObject::create("arm");
        auto* hand = eng::GameObject::create("hand");
        arm->transform()->set_parent(root->transform());
        hand->transform()->set_parent(arm->transform());
        arm->add_component<Mover>()->speed_ = 2.5f;
        // Two components of one type on one object. Only the first gets a speed and only the
        // second a target, so the loaded pair shows whether the slots kept their order.
        Mover* second = arm->add_component<Mover>();
        second->target_ = hand;

        auto* e = root->add_component<Everything>();
        e->flag_ = true;
        // Spelled as a subtraction because 2147483648 does not fit a 32-bit int, so a plain
        // negative literal would have a wider type. This is the lowest value the field can hold.
        e->small_ = -2147483647 - 1;
        // 2^53 + 1: a trip through a double would come back as 9007199254740992.
        e->big_ = 9007199254740993LL;  // not representable as a double
        e->ratio_ = 0.25f;
        e->precise_ = 1.0 / 3.0;
        e->text_ = "Offline - Last:{0} \"quoted\" \u00e9";
        e->size_ = {1.5f, -2.0f};
        e->point_ = {1.0f, 2.0f, 3.0f};
        e->colour_ = {0.1f, 0.2f, 0.3f, 1.0f};
        e->turn_ = eng::Transform::euler_to_quat({10.0f, 90.0f, 30.0f});
        e->mood_ = Mood::kAngry;
        e->ints_ = {3, -1, 0};
        // The empty string has to survive as an item of its own; a list that dropped it would come
        // back with one entry.
        e->words_ = {"a", ""};
        e->points_ = {{1, 1, 1}, {0, -1, 2}};
        e->target_ = hand;
        e->mover_ = arm->get_component<Mover>();
        e->targets_ = {root, hand};
        e->movers_ = {arm->get_component<Mover>()};
        return root;
    }
};

// Writes the source tree to a prefab document, loads it, compares field by field, then writes the
// loaded tree again. The second write catches a difference that the field checks would miss.
TEST_F(RegistryTest, EveryFieldKindRoundTripsThroughADocument) {
    eng::GameObject* source = build_source();
    const eng::Json written = eng::DocumentWriter::write_prefab(*source);
    write("Prefab/all", written.dump(2));

    auto loaded = eng::Resources::load_prefab("Prefab/all");
    ASSERT_TRUE(loaded);
    EXPECT_THAT(take_errors(), SizeIs(0));
    auto* e = loaded->get_component<Everything>();
    ASSERT_NE(e, nullptr);
    eng::GameObject* arm = loaded->find("arm");
    eng::GameObject* hand = loaded->find("arm/hand");
    // Stops the test here if a path did not resolve, since the pointers are used below.
    ASSERT_TRUE(arm && hand);
    auto movers = arm->get_components<Mover>();
    ASSERT_THAT(movers, SizeIs(2));

    EXPECT_TRUE(e->flag_);
    EXPECT_EQ(e->small_, -2147483647 - 1);
    EXPECT_EQ(e->big_, 9007199254740993LL);
    EXPECT_FLOAT_EQ(e->ratio_, 0.25f);
    EXPECT_DOUBLE_EQ(e->precise_, 1.0 / 3.0);
    EXPECT_EQ(e->text_, "Offline - Last:{0} \"quoted\" \u00e9");
    EXPECT_EQ(e->size_, glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(e->point_, glm::vec3(1, 2, 3));
    EXPECT_EQ(e->colour_, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // Compared as angles because q and -q are the same rotation. A pitch of 10 is far from 90, so
    // the three angles have one canonical reading and come back as they were set.
    const glm::vec3 euler = eng::Transform::quat_to_euler(e->turn_);
    EXPECT_NEAR(euler.x, 10.0f, 1e-3);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3);
    EXPECT_NEAR(euler.z, 30.0f, 1e-3);
    EXPECT_EQ(e->mood_, Mood::kAngry);
    EXPECT_EQ(e->ints_, (std::vector<int32_t>{3, -1, 0}));
    EXPECT_EQ(e->words_, (std::vector<std::string>{"a", ""}));
    ASSERT_THAT(e->points_, SizeIs(2));
    EXPECT_EQ(e->points_[1], glm::vec3(0, -1, 2));
    // References land in the loaded tree, on the same component slot.
    EXPECT_EQ(e->target_.get(), hand);
    // Compared by pointer: the reference must lead to the loaded arm's first Mover, not to an
    // equal component in the source tree, which still exists.
    EXPECT_EQ(e->mover_.get(), movers[0]);
    ASSERT_THAT(e->targets_, SizeIs(2));
    EXPECT_EQ(e->targets_[0].get(), loaded.get());
    EXPECT_EQ(e->targets_[1].get(), hand);
    ASSERT_THAT(e->movers_, SizeIs(1));
    EXPECT_EQ(e->movers_[0].get(), movers[0]);
    EXPECT_FLOAT_EQ(movers[0]->speed_, 2.5f);
    EXPECT_EQ(movers[1]->target_.get(), hand);

    // Writing what was read gives the same document (the rotation, through Euler angles and
    // back, only up to float noise: checked above).
    eng::Json again = eng::DocumentWriter::write_prefab(*loaded);
    // A copy, because the field is erased below and the written document is const. Everything is
    // the root's only component, hence index 0.
    eng::Json first = written;
    again["components"][0].erase("turn_");
    first["components"][0].erase("turn_");
    EXPECT_EQ(again, first);
}

// A component reference names an object; reading it back gives that object's first T.
TEST_F(RegistryTest, ReferenceToALaterComponentOfItsTypeIsWrittenWithAWarning) {
    eng::GameObject* source = build_source();
    std::vector<std::string> warnings;
    // Keeps warnings only, so lines of other levels cannot disturb the count of one below.
    eng::Log::set_sink([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::kWarning) warnings.emplace_back(line);
    });
    // Index 1 is the arm's second Mover. The document can only say "root/arm", which reads back as
    // the first one, so the write changes the meaning and has to warn.
    source->get_component<Everything>()->mover_ = source->find("arm")->get_components<Mover>()[1];
    const eng::Json written = eng::DocumentWriter::write_prefab(*source);
    EXPECT_EQ(written["components"][0]["mover_"], "root/arm");
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr("mover_"));
}

// The stranger is a separate root, so no path inside the document leads to it. The field is
// written as null instead of a path that would not resolve on load.
TEST_F(RegistryTest, ReferenceToAnObjectOutsideTheDocumentIsWrittenAsNull) {
    eng::GameObject* source = build_source();
    auto* stranger = eng::GameObject::create("stranger");
    source->get_component<Everything>()->target_ = stranger;
    const eng::Json written = eng::DocumentWriter::write_prefab(*source);
    EXPECT_TRUE(written["components"][0]["target_"].is_null());
}

// One row of the table below: the field to spoil, its value as raw JSON text, and a fragment the
// error line must contain. The value is pasted unquoted, so a JSON string needs its own escaped
// quotes.
struct BadField {
    const char* field;
    const char* value;
    const char* says;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BadField.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const BadField& c, std::ostream* os) {
    *os << c.field << " = " << c.value;
}

// Takes the parameter through the interface class because the fixture already brings the
// GoogleTest base; TestWithParam would add a second one.
class BadFieldTest : public test::ResourcesTest, public ::testing::WithParamInterface<BadField> {};

// A wrong value drops that field alone: one line naming the file and the field, the default
// stays, the neighbouring field still loads.
TEST_P(BadFieldTest, OneLineAndTheRestLoads) {
    const BadField& c = GetParam();
    // The kid with a Mover gives the list case one good reference, so only its second item fails,
    // while the root has no Mover of its own. The precise_ field follows the bad one, which shows
    // that reading went on after the error.
    write("Prefab/bad",
          std::string(
              R"({"name": "root", "children": [{"name": "kid", "components": [{"type": "Mover"}]}],
                          "components": [{"type": "Everything", ")") +
              c.field + "\": " + c.value + R"(, "precise_": 2.5}]})");
    auto loaded = eng::Resources::load_prefab("Prefab/bad");
    ASSERT_TRUE(loaded);
    const auto lines = take_errors();
    // Exactly one line: a bad field must not set off further errors, for example when the
    // references are resolved.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("Prefab/bad"));
    EXPECT_THAT(lines[0], HasSubstr(std::string("Everything.") + c.field));
    EXPECT_THAT(lines[0], HasSubstr(c.says));
    auto* e = loaded->get_component<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->precise_, 2.5);
    // An untouched component supplies the default, so no row has to state it. Both trees are
    // written out and only the spoiled field is compared, which works alike for numbers, lists and
    // references.
    auto* blank = eng::GameObject::create("blank");
    blank->add_component<Everything>();
    EXPECT_EQ(eng::DocumentWriter::write_prefab(*loaded)["components"][0][c.field],
              eng::DocumentWriter::write_prefab(*blank)["components"][0][c.field]);
}

// Covers a wrong type, a wrong length, a value out of range and a reference that does not resolve.
// 3000000000 is above the 32-bit limit of 2147483647, and 18446744073709551615 is above the signed
// 64-bit one. Items are counted from zero, so "item 1" is the second entry. The index is added to
// each test name because names must be unique and some fields have several rows: small_1, small_2,
// small_3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFieldTest,
    ::testing::Values(
        BadField{"flag_", "1", "true or false"}, BadField{"small_", "3000000000", "out of range"},
        BadField{"small_", "-3000000000", "out of range"}, BadField{"small_", "1.5", "integer"},
        BadField{"big_", "18446744073709551615", "out of range"},
        BadField{"ratio_", "\"fast\"", "number"}, BadField{"text_", "5", "string"},
        BadField{"point_", "[1, 2]", "3 numbers"},
        BadField{"colour_", "[1, 2, \"x\", 4]", "4 numbers"}, BadField{"turn_", "{}", "Euler"},
        BadField{"mood_", "true", "integer"}, BadField{"ints_", "[1, \"two\"]", "item 1"},
        BadField{"target_", "7", "object path"},
        BadField{"target_", "\"root/nobody\"", "names nothing"},
        BadField{"mover_", "\"root\"", "has no"},
        BadField{"movers_", "[\"root/kid\", \"root/ghost\"]", "item 1"}),
    [](const auto& info) { return std::string(info.param.field) + std::to_string(info.index); });

// A type name in a document must mean one class. Relies on Mover already holding its name when the
// test starts; the refusal is a null result plus one error line.
TEST_F(RegistryTest, SecondTypeUnderATakenNameIsRefused) {
    class Impostor : public eng::ComponentOf<Impostor> {};
    EXPECT_EQ(eng::ComponentRegistry::register_type<Impostor>("Mover"), nullptr);
    EXPECT_THAT(take_errors(), SizeIs(1));
    // The first registration keeps the name; registering it again is harmless.
    const eng::ComponentType* mover = eng::ComponentRegistry::register_type<Mover>("Mover");
    ASSERT_NE(mover, nullptr);
    // The lookup by name gives the same entry as the repeated registration, so the refused class
    // left no trace under the name.
    EXPECT_EQ(eng::ComponentRegistry::find("Mover"), mover);
    EXPECT_THAT(take_errors(), SizeIs(0));
}

}  // namespace
