// The committed scenes and templates are exactly what their generators make: the scene patchers
// run in their order on the committed game scene change nothing, the boot scene and the template
// documents are remade byte for byte. Nobody edited a generated file by hand, and no patcher
// depends on another's leftovers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/resource_files.h"
#include "platform/temp_folder.h"
#include "resources/run_tool.h"

namespace fs = std::filesystem;

namespace {

fs::path tool(const char* name) {
    return fs::path(SKIFFRUN_TEST_DIR).parent_path() / "tools" / name;
}

TEST(SceneGenerators, PatchersLeaveTheCommittedGameSceneAsItIs) {
    const fs::path committed = eng::ResourceFiles::root() / "Scene" / "in_game.json";
    const TempFolder out;
    const fs::path scene = out.write("in_game.json", TempFolder::read(committed));
    for (const char* patcher : {"scene_dialogs.py", "scene_ranking.py", "scene_policy.py",
                                "scene_ads.py", "scene_hud.py"}) {
        ASSERT_EQ(run_tool({"python3", tool(patcher).string(), "--scene", scene.string()}), 0)
            << patcher;
    }
    EXPECT_TRUE(TempFolder::read(scene) == TempFolder::read(committed))
        << "a scene patcher changes " << committed << "; run it and commit the scene";
}

TEST(SceneGenerators, RemakesTheBootSceneByteForByte) {
    const fs::path committed = eng::ResourceFiles::root() / "Scene" / "logo_intro.json";
    const TempFolder out;
    const fs::path scene = out / "logo_intro.json";
    ASSERT_EQ(run_tool({"python3", tool("scene_boot.py").string(), "--scene", scene.string()}), 0);
    EXPECT_TRUE(TempFolder::read(scene) == TempFolder::read(committed)) << committed;
}

TEST(PrefabGenerator, RemakesTheCommittedTemplatesByteForByte) {
    const fs::path root = eng::ResourceFiles::root();
    const TempFolder out;
    // It reads the boat and course lists from the folder it writes into.
    fs::create_directories(out / "Json");
    for (const char* list : {"JSONboat_list.json", "JSONroad_list.json"}) {
        fs::copy_file(root / "Json" / list, out / "Json" / list);
    }
    ASSERT_EQ(run_tool({"python3", tool("gen_prefabs.py").string(), out.path().string()}), 0);
    int remade = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.path())) {
        const fs::path relative = fs::relative(entry.path(), out.path());
        if (!entry.is_regular_file() || *relative.begin() == "Json") continue;
        ++remade;
        EXPECT_TRUE(TempFolder::read(entry.path()) == TempFolder::read(root / relative))
            << relative << " differs from what gen_prefabs.py makes";
    }
    EXPECT_GT(remade, 0);
}

}  // namespace
