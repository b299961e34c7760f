// The packaged course pieces' water: each piece's surface and the water it lays out behind
// itself must join without a gap, or the horizon colour shows through as a bright line across
// the course right behind the boat at the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/json.h"
#include "engine/resources/resource_files.h"
#include "platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr float PLANE_SIZE = 10.0f;  // the procedural plane's side before scaling

// A water plane's height and extent along the course, in the piece's frame.
struct Sheet {
    float y = 0.0f;
    float z_near = 0.0f;
    float z_far = 0.0f;
    float half_width = 0.0f;
};

std::optional<Sheet> sheet(const eng::Json& water, const std::string& name) {
    for (const auto& child : water.value("children", eng::Json::array())) {
        if (child.value("name", "") != name) continue;
        const auto& p = child.at("position");
        const auto& s = child.at("scale");
        const float half_length = s[2].get<float>() * PLANE_SIZE / 2.0f;
        return Sheet{p[1].get<float>(), p[2].get<float>() - half_length,
                     p[2].get<float>() + half_length, s[0].get<float>() * PLANE_SIZE / 2.0f};
    }
    return std::nullopt;
}

TEST(CoursePieces, WaterBehindEachPieceReachesUnderItsOwnSurface) {
    int pieces = 0;
    for (const auto& entry : fs::directory_iterator(eng::ResourceFiles::root() / "Prefab/road")) {
        if (entry.path().extension() != ".json") continue;
        ++pieces;
        const std::string name = entry.path().filename().string();
        const eng::Json doc = eng::Json::parse(TempFolder::read(entry.path()));
        const eng::Json* water = nullptr;
        for (const auto& child : doc.at("children")) {
            if (child.value("name", "") == "water") water = &child;
        }
        ASSERT_NE(water, nullptr) << name;
        const auto surface = sheet(*water, "surface");
        const auto tail = sheet(*water, "surface_tail");
        ASSERT_TRUE(surface && tail) << name;
        // Lower, so wherever the two overlap the piece's own surface is the one drawn.
        EXPECT_LT(tail->y, surface->y) << name;
        // Overlapping, not edge to edge: with the tail lower, rays through the step between
        // the two would otherwise hit neither.
        EXPECT_GT(tail->z_far, surface->z_near + 0.5f) << name;
        EXPECT_LT(tail->z_near, surface->z_near) << name;
        EXPECT_GE(tail->half_width, surface->half_width) << name;
    }
    EXPECT_GT(pieces, 0) << "no course pieces under " << eng::ResourceFiles::root();
}

}  // namespace
