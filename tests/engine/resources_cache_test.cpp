// The cache: one load per path and type, missing paths, release of what only the cache holds,
// and loaders for new resource kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/instantiate.h"
#include "engine/resources/text_asset.h"
#include "resources_fixture.h"

using test::Mover;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class CacheTest : public test::ResourcesTest {};

TEST_F(CacheTest, LoadsOncePerPathAndShares) {
    write("Prefab/buoy", R"({"name": "buoy"})");
    write("Json/JSONtable", R"([{"id": 1}])");
    auto first = eng::Resources::load_prefab("Prefab/buoy");
    auto text = eng::Resources::load_text("Json/JSONtable");
    // Later edits on disk do not matter: the cached entry is what every caller gets.
    write("Prefab/buoy", R"({"name": "changed"})");
    write("Json/JSONtable", "[]");
    EXPECT_EQ(eng::Resources::load_prefab("Prefab/buoy"), first);
    EXPECT_EQ(eng::Resources::load_text("Json/JSONtable"), text);
    EXPECT_EQ(first->name(), "buoy");
    EXPECT_EQ(text->text(), R"([{"id": 1}])");
    EXPECT_EQ(text->path(), "Json/JSONtable");
    // The same path as another type is its own entry.
    auto as_text = eng::Resources::load_text("Prefab/buoy");
    ASSERT_TRUE(as_text);
    EXPECT_EQ(as_text->text(), R"({"name": "changed"})");
}

TEST_F(CacheTest, MissingOrUnsafePathGivesNothingAndOneLine) {
    for (const std::string path : {"Prefab/none", "../outside", "/etc/passwd", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(eng::Resources::load_prefab(path));
        EXPECT_FALSE(eng::Resources::load_text(path));
        const auto lines = take_errors();
        ASSERT_THAT(lines, SizeIs(2));
        EXPECT_THAT(lines[0], HasSubstr(path + " not found"));
    }
}

TEST_F(CacheTest, ReleaseUnusedFreesOnlyWhatNobodyElseHolds) {
    write("Prefab/kept", R"({"name": "kept"})");
    write("Prefab/dropped", R"({"name": "dropped", "components": [{"type": "Mover"}]})");
    write("Json/text", "hello");
    auto kept = eng::Resources::load_prefab("Prefab/kept");
    auto text = eng::Resources::load_text("Json/text");
    eng::Ref<eng::GameObject> dropped_template =
        eng::Resources::load_prefab("Prefab/dropped").get();
    eng::GameObject* copy = eng::instantiate(dropped_template.get());

    EXPECT_EQ(eng::Resources::release_unused(), 1);
    EXPECT_TRUE(eng::Resources::is_cached<eng::GameObject>("Prefab/kept"));
    EXPECT_TRUE(eng::Resources::is_cached<eng::TextAsset>("Json/text"));
    EXPECT_FALSE(eng::Resources::is_cached<eng::GameObject>("Prefab/dropped"));
    EXPECT_FALSE(dropped_template);
    // Copies are the scene's own: releasing their template leaves them whole.
    ASSERT_NE(copy->get_component<Mover>(), nullptr);
    frame();

    auto again = eng::Resources::load_prefab("Prefab/dropped");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), "dropped");
    text.reset();
    again.reset();
    EXPECT_EQ(eng::Resources::release_unused(), 2);  // the text and the reload nobody kept
    EXPECT_EQ(kept->name(), "kept");
    EXPECT_THAT(take_errors(), IsEmpty());
}

TEST_F(CacheTest, TemplateHeldOutsideOutlivesClear) {
    write("Prefab/held", R"({"name": "held", "children": [{"name": "c"}]})");
    auto held = eng::Resources::load_prefab("Prefab/held");
    eng::Resources::clear();
    ASSERT_NE(held->find("c"), nullptr);
    eng::Ref<eng::GameObject> child = held->find("c");
    held.reset();
    EXPECT_FALSE(child);
}

// A kind of resource added from outside, the way audio clips and atlases plug in.
struct Blob {
    std::string bytes;
};

TEST_F(CacheTest, NewResourceKindsPlugInWithTheirLoader) {
    EXPECT_FALSE(eng::Resources::load<Blob>("Json/blob"));  // no loader yet
    EXPECT_THAT(take_errors(), SizeIs(1));

    int loads = 0;
    eng::Resources::set_loader<Blob>([&loads](std::string_view path) {
        ++loads;
        auto text = eng::ResourceFiles::read_text(path);
        return text ? std::make_shared<Blob>(Blob{*text}) : nullptr;
    });
    write("Json/blob", "abc");
    auto blob = eng::Resources::load<Blob>("Json/blob");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes, "abc");
    EXPECT_EQ(eng::Resources::load<Blob>("Json/blob"), blob);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(eng::Resources::load<Blob>("Json/nothing"));
    EXPECT_EQ(loads, 1);
    EXPECT_THAT(take_errors(), SizeIs(1));
}

}  // namespace
