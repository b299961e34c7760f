// Prefab documents: references by path, nested prefabs, and damaged input of every sort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/resources/document_reader.h"
#include "engine/resources/instantiate.h"
#include "resources_fixture.h"

using test::Everything;
using test::Mover;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace {

// Checks how prefab documents turn into object trees, and what is left of a tree when its document
// is damaged. Tests write JSON under the fixture's temp root, load it through
// eng::Resources::load_prefab, then inspect the returned template and the captured error lines.
// Nested prefabs are found by path during the load, so their files have to be written first.
// take_errors() empties the list it returns, so a count covers just the lines logged after the
// previous call.
class DocumentTest : public test::ResourcesTest {};

// The Mover's path begins with this document's own root name. It has to resolve even where an
// outer document gives the nested root another name.
constexpr const char* INNER = R"({
  "name": "inner", "position": [0, 0, 5], "scale": [2, 2, 2],
  "components": [{"type": "Mover", "speed_": 3, "target_": "inner/tip"}],
  "children": [{"name": "tip", "tag": "Tip"}]
})";

// Reference paths begin at the root's name and go down by child names, into nested prefabs too:
// outer/slot/wheel/tip passes through outer's own slot into the copy of inner that is renamed
// wheel.
TEST_F(DocumentTest, ReferencesReachIntoTheTreeAndIntoNestedPrefabs) {
    write("Prefab/inner", INNER);
    write("Prefab/outer", R"({
      "name": "outer", "tag": "Boat", "active": false, "rotation": [0, 90, 0],
      "components": [{"type": "Everything", "target_": "outer/slot/wheel/tip",
                      "mover_": "outer/slot/wheel", "targets_": ["outer", "outer/slot"]}],
      "children": [{"name": "slot", "children": [
          {"prefab": "Prefab/inner", "name": "wheel", "position": [1, 2, 3], "active": false}]}]
    })");
    auto outer = eng::Resources::load_prefab("Prefab/outer");
    ASSERT_TRUE(outer);
    // A path that names nothing would log a line, so an empty list shows that the references
    // resolved.
    EXPECT_THAT(take_errors(), IsEmpty());
    EXPECT_EQ(outer->name(), "outer");
    EXPECT_EQ(outer->tag(), "Boat");
    EXPECT_FALSE(outer->active_self());
    EXPECT_NEAR(outer->transform()->local_euler_angles().y, 90.0f, 1e-3);

    eng::GameObject* wheel = outer->find("slot/wheel");
    ASSERT_NE(wheel, nullptr);
    // Overrides replace the nested root's values; what is not overridden stays.
    EXPECT_EQ(wheel->transform()->local_position(), glm::vec3(1, 2, 3));
    // The entry in outer sets no scale, so the (2, 2, 2) from INNER must come through.
    EXPECT_EQ(wheel->transform()->local_scale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(wheel->active_self());
    eng::GameObject* tip = wheel->find("tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->tag(), "Tip");

    auto* e = outer->get_component<Everything>();
    EXPECT_EQ(e->target_.get(), tip);
    // The document gives an object path even for a component field; the loader stores the Mover it
    // finds on that object.
    EXPECT_EQ(e->mover_.get(), wheel->get_component<Mover>());
    ASSERT_THAT(e->targets_, SizeIs(2));
    EXPECT_EQ(e->targets_[0].get(), outer.get());
    EXPECT_EQ(e->targets_[1].get(), outer->find("slot"));
    // The nested copy's own reference follows the copy, not the inner template.
    EXPECT_EQ(wheel->get_component<Mover>()->target_.get(), tip);
    EXPECT_FLOAT_EQ(wheel->get_component<Mover>()->speed_, 3.0f);

    // Loaded by itself, inner must refer to its own tip and not to the one inside outer's tree.
    auto inner = eng::Resources::load_prefab("Prefab/inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->get_component<Mover>()->target_.get(), inner->find("tip"));
}

// The fallback name of a root is the last part of its path. An unnamed child has no path to borrow
// from and is called GameObject.
TEST_F(DocumentTest, UnnamedRootTakesTheFileName) {
    write("Prefab/boat/boat_root", R"({"children": [{}]})");
    auto root = eng::Resources::load_prefab("Prefab/boat/boat_root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "boat_root");
    EXPECT_EQ(root->transform()->child(0)->game_object()->name(), "GameObject");
}

// One damaged child node and the message it must cause. The label becomes the test name suffix,
// and says is matched as a substring of the error line.
struct BadNode {
    const char* label;
    const char* node;  // placed beside a good sibling under the root
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// the raw bytes of the struct.
void PrintTo(const BadNode& c, std::ostream* os) {
    *os << c.label;
}

// ResourcesTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadNodeTest : public test::ResourcesTest, public ::testing::WithParamInterface<BadNode> {};

TEST_P(BadNodeTest, OneLineNamingTheFileAndTheRestLoads) {
    // Needed by the nested_extra_key case, which names this prefab.
    write("Prefab/inner", INNER);
    // The bad node is child 0, hence the children[0] in one expected message. The good sibling
    // comes after it, so the reader must carry on past the damage to reach it.
    write("Prefab/doc", std::string(R"({"name": "root", "children": [)") + GetParam().node +
                            R"(, {"name": "good", "components": [{"type": "Mover",
                                  "speed_": 4, "target_": "root/good"}]}]})");
    auto root = eng::Resources::load_prefab("Prefab/doc");
    ASSERT_TRUE(root);
    const auto lines = take_errors();
    // Exactly one line: a missing nested prefab, for example, must not be reported again by the
    // document that nests it.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], StartsWith("Prefab/doc: "));
    EXPECT_THAT(lines[0], HasSubstr(GetParam().says));
    eng::GameObject* good = root->find("good");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(good->get_component<Mover>(), nullptr);
    EXPECT_FLOAT_EQ(good->get_component<Mover>()->speed_, 4.0f);
    EXPECT_EQ(good->get_component<Mover>()->target_.get(), good);
}

// Labels must be unique and made of letters, digits and underscores to be valid test names. A new
// node should hold a single fault, because the test body accepts one error line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadNodeTest,
    ::testing::Values(
        BadNode{"unknown_type", R"({"name": "a", "components": [{"type": "Nope"}]})",
                "unknown component type 'Nope'"},
        BadNode{"type_missing", R"({"name": "a", "components": [{"speed_": 1}]})",
                "has no type name"},
        BadNode{"unknown_field", R"({"name": "a", "components": [{"type": "Mover", "spd": 1}]})",
                "Mover has no field 'spd'"},
        BadNode{"enabled_not_bool",
                R"({"name": "a", "components": [{"type": "Mover", "enabled": "no"}]})",
                "Mover.enabled"},
        BadNode{"components_not_list", R"({"name": "a", "components": {"type": "Mover"}})",
                "'components' is not an array"},
        BadNode{"component_not_object", R"({"name": "a", "components": [3]})",
                "components[0] is not an object"},
        BadNode{"children_not_list", R"({"name": "a", "children": 3})",
                "'children' is not an array"},
        BadNode{"child_not_object", R"("just a string")", "children[0] is not an object"},
        BadNode{"unknown_key", R"({"name": "a", "colour": "red"})", "unknown key 'colour'"},
        BadNode{"name_not_string", R"({"name": 12})", "name is not a string"},
        BadNode{"tag_not_string", R"({"name": "a", "tag": 1})", "tag: expected a string"},
        BadNode{"active_not_bool", R"({"name": "a", "active": 1})", "active: expected"},
        BadNode{"position_short", R"({"name": "a", "position": [1, 2]})", "position: expected"},
        BadNode{"reference_missing",
                R"({"name": "a", "components": [{"type": "Mover", "target_": "root/zz"}]})",
                "'root/zz' names nothing"},
        BadNode{"nested_missing", R"({"prefab": "Prefab/none"})", "Prefab/none not found"},
        BadNode{"nested_not_path", R"({"prefab": 5})", "'prefab' is not a resource path"},
        BadNode{"nested_unsafe_path", R"({"prefab": "../../etc/passwd"})", "not found"},
        BadNode{"nested_extra_key", R"({"prefab": "Prefab/inner", "children": []})",
                "a nested prefab takes no 'children'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DocumentTest, DocumentsThatDoNotParseLoadNothingWithOneLine) {
    // Some texts are broken JSON, while [1, 2], null and the bare string parse but are not
    // objects. The length 10 keeps the zero byte and what follows it, where a plain literal would
    // stop at the zero. The last text fails on 0xC3 0x28, which is not valid UTF-8.
    const std::vector<std::string> texts = {"",
                                            "{",
                                            "{\"name\": \"x\",}",
                                            "[1, 2]",
                                            "null",
                                            "\"text\"",
                                            std::string("\xff\xfe\x00garbage", 10),
                                            "{\"name\": \"\xc3\x28\"}"};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // A separate path per text, so that no earlier load can answer for this one.
        const std::string path = "Prefab/broken" + std::to_string(i);
        write(path, texts[i]);
        EXPECT_FALSE(eng::Resources::load_prefab(path));
        const auto lines = take_errors();
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], StartsWith(path + ": "));
        // A failed load must not leave a cache entry under its path.
        EXPECT_FALSE(eng::Resources::is_cached<eng::GameObject>(path));
    }
}

// The nested entry asks for the document that is still being loaded. It is dropped with one line,
// and the sibling after it still loads, so the root has one child.
TEST_F(DocumentTest, PrefabThatNestsItselfLoadsOnceWithOneLine) {
    write("Prefab/loop",
          R"({"name": "loop", "children": [{"prefab": "Prefab/loop"}, {"name": "ok"}]})");
    auto loop = eng::Resources::load_prefab("Prefab/loop");
    ASSERT_TRUE(loop);
    EXPECT_THAT(take_errors(), SizeIs(1));
    EXPECT_EQ(loop->transform()->child_count(), 1);
    EXPECT_NE(loop->find("ok"), nullptr);
}

TEST_F(DocumentTest, NestingTooDeepIsCutWithOneLine) {
    std::string doc;
    // Well past the limit, so a reader that logged once per surplus level would fail the one-line
    // check below.
    const int depth = eng::DocumentReader::MAX_DEPTH + 40;
    for (int i = 0; i < depth; ++i) doc += R"({"name": "n", "children": [)";
    doc += "{}";
    for (int i = 0; i < depth; ++i) doc += "]}";
    write("Prefab/deep", doc);
    auto deep = eng::Resources::load_prefab("Prefab/deep");
    ASSERT_TRUE(deep);
    EXPECT_THAT(take_errors(), SizeIs(1));
    int levels = 0;
    // Counts steps down through first children, with the root as level 0. The node at level
    // MAX_DEPTH is therefore kept, but without children.
    for (const eng::GameObject* at = deep.get(); at->transform()->child_count() > 0; ++levels) {
        at = at->transform()->child(0)->game_object();
    }
    EXPECT_EQ(levels, eng::DocumentReader::MAX_DEPTH);
}

// Random bytes and random damage to a good document: every load ends, nothing crashes, and a
// template that does load can be copied into the scene.
TEST_F(DocumentTest, GarbageNeverCrashes) {
    write("Prefab/inner", INNER);
    const std::string good = R"({"name": "g", "components": [{"type": "Everything", "ints_": [1],
        "target_": "g/c", "movers_": ["g/n"], "turn_": [1, 2, 3]}],
        "children": [{"name": "c"}, {"prefab": "Prefab/inner", "name": "n"}]})";
    // Mostly JSON punctuation, digits and the letters of true, false and null, so that an edit
    // often leaves text that is nearly valid.
    const std::string alphabet = "{}[]\",:0123456789.-eE truefalsnul\\/\x01\xff";
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        // A quarter of the rounds, 100 of 400, use 0 to 199 random bytes; the others make 1 to 6
        // edits to the good document.
        if (round % 4 == 0) {
            text.assign(rng() % 200, ' ');
            for (char& ch : text) ch = static_cast<char>(rng() % 256);
        } else {
            for (int hits = 1 + static_cast<int>(rng() % 6); hits > 0; --hits) {
                const size_t at = rng() % text.size();
                switch (rng() % 3) {
                    case 0:
                        text[at] = alphabet[rng() % alphabet.size()];
                        break;
                    case 1:
                        text.erase(at, 1 + rng() % 8);
                        break;
                    default:
                        text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                        break;
                }
                // The next edit takes a remainder by text.size(), which must not be zero after an
                // erase has removed the last characters.
                if (text.empty()) text = "{";
            }
        }
        const std::string path = "Prefab/fuzz" + std::to_string(round);
        write(path, text);
        // Damage may still leave a loadable document, so both outcomes are accepted; what loads
        // must also survive copying and destruction.
        if (auto loaded = eng::Resources::load_prefab(path)) {
            eng::GameObject* copy = eng::instantiate(loaded);
            ASSERT_NE(copy, nullptr);
            eng::destroy(copy);
        }
        frame();
    }
    eng::Resources::release_unused();
}

}  // namespace
