// The top panel: the gold count-up and the two distance gauges.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens_fixture.h"

namespace {

constexpr const char* GOLD = "Canvas/Top/gold/txt_gold";

class TopPannelUITest : public uitest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_NE(load_ui(), nullptr);
        top_ = InGameUIMgr::inst_->top_.get();
        ASSERT_NE(top_, nullptr);
    }
    float marker_angle(const char* path) const {
        float z = find(path)->transform()->local_euler_angles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    float fill(const char* path) const {
        return find(path)->get_component<eng::Image>()->fill_amount();
    }
    // The top centre of a marker's box: the point that shows the gauge's end.
    glm::vec2 marker_tip(const char* path) const {
        auto* rt = find(path)->get_component<eng::RectTransform>();
        const eng::UiRect own = rt->rect();
        return rt->local_to_reference({own.x + own.width * 0.5f, own.y + own.height});
    }
    eng::UiRect box(const std::string& path) const {
        return find(path)->get_component<eng::RectTransform>()->reference_rect();
    }
    TopPannelUI* top_ = nullptr;
};

bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every label and pin of the gauge, by what it is; pairs of them must never share pixels.
constexpr const char* DIST = "Canvas/Top/dist/";
const std::pair<const char*, const char*> GAUGE_PARTS[] = {
    {"current label", "cur_marker/txt_cur_dist"},
    {"best label", "best_marker/txt_best_dist"},
    {"level label", "txt_lv_up_dist"},
    {"current pin", "cur_marker/icon"},
    {"best pin", "best_marker/icon"},
};

TEST_F(TopPannelUITest, GoldCountsUpFromThePreviousTargetOverOneAndAHalfSeconds) {
    data().user_.add_gold(500);
    top_->update_info();
    EXPECT_EQ(text_at(GOLD), "500");  // the first refresh shows the gold at once
    EXPECT_EQ(top_->gold_produce_end_, 0.0f);

    data().user_.add_gold(1000);
    top_->update_info();
    EXPECT_EQ(text_at(GOLD), "500");
    wait(0.76);
    const int64_t mid = std::stoll(text_at(GOLD).erase(1, 1));  // "1,0xx"
    EXPECT_GT(mid, 900);
    EXPECT_LT(mid, 1100);
    EXPECT_GT(top_->gold_label_->local_scale().x, 1.0f);

    // A refresh in the middle restarts the count from the previous target.
    data().user_.add_gold(500);
    top_->update_info();
    EXPECT_EQ(text_at(GOLD), "1,500");
    EXPECT_EQ(top_->current_gold_, 1500);
    wait(TopPannelUI::GOLD_PRODUCE_TOTAL_TIME + 0.04);
    EXPECT_EQ(text_at(GOLD), "2,000");
    EXPECT_EQ(top_->gold_produce_end_, 0.0f);
    EXPECT_EQ(top_->gold_label_->local_scale(), glm::vec3(1.0f));
    top_->update_info();  // unchanged gold: no animation
    EXPECT_EQ(top_->gold_produce_end_, 0.0f);
}

TEST_F(TopPannelUITest, CurrentGaugeFollowsTheRunDistance) {
    top_->update_info();
    const float level = top_->lv_up_dist_;
    ASSERT_GT(level, 0.0f);
    EXPECT_EQ(text_at("Canvas/Top/dist/txt_lv_up_dist"), TopPannelUI::format_dist(level));
    struct Case {
        float move, fill, angle;
        const char* text;
    };
    const Case cases[] = {
        {-5.0f, 0.0f, 13.7f, "-5M"},
        {0.0f, 0.0f, 13.7f, "0M"},
        {level / 2, 0.5f, 0.0f, nullptr},
        {level * 3, 1.0f, -13.7f, nullptr},
        {12.5f, 12.5f / level, TopPannelUI::get_rotate_z_by_x_fill(12.5f / level), "13M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        top_->on_update_move_dist(c.move);
        EXPECT_NEAR(fill("Canvas/Top/dist/cur_bar"), c.fill, 1e-5f);
        EXPECT_NEAR(marker_angle("Canvas/Top/dist/cur_marker"), c.angle, 1e-3f);
        if (c.text) {
            EXPECT_EQ(text_at("Canvas/Top/dist/cur_marker/txt_cur_dist"), c.text);
        }
    }
}

TEST_F(TopPannelUITest, BestMarkerHidesWithoutABestAndFillsPastTheLevel) {
    top_->update_info();
    EXPECT_FALSE(shown("Canvas/Top/dist/best_marker"));
    data().user_.set_best_dist(top_->lv_up_dist_ * 2);
    top_->update_info();
    EXPECT_TRUE(shown("Canvas/Top/dist/best_marker"));
    EXPECT_FLOAT_EQ(fill("Canvas/Top/dist/best_bar"), 1.0f);
    // The marker stands at the full end, not tilted past it.
    EXPECT_NEAR(marker_angle("Canvas/Top/dist/best_marker"), -13.7f, 1e-3f);
    // The refresh resets the current gauge.
    EXPECT_FLOAT_EQ(fill("Canvas/Top/dist/cur_bar"), 0.0f);
    EXPECT_NEAR(marker_angle("Canvas/Top/dist/cur_marker"), 13.7f, 1e-3f);
}

TEST_F(TopPannelUITest, GaugeLabelsAndPinsNeverOverlapAndPinsStayOnTheBar) {
    struct Case {
        float best, move;  // fractions of the level distance
    };
    // Empty, the ends, a best just past 0 (the 0M pin beside it), both pins at one place, a
    // best and a run past the level.
    const Case cases[] = {{0.0f, 0.0f},  {0.02f, 0.0f}, {0.5f, 0.5f},  {0.92f, 0.9f},
                          {0.92f, 1.0f}, {1.0f, 1.0f},  {2.0f, 0.03f}, {2.0f, 3.0f},
                          {0.3f, 0.7f},  {0.7f, 0.3f},  {0.0f, 1.0f}};
    const eng::UiRect screen{0.0f, 0.0f, eng::RectTransform::REFERENCE_WIDTH,
                             eng::RectTransform::REFERENCE_HEIGHT};
    for (const Case& c : cases) {
        data().user_.set_best_dist(0.0f);
        top_->update_info();
        const float level = top_->lv_up_dist_;
        data().user_.set_best_dist(c.best * level);
        top_->update_info();
        top_->on_update_move_dist(c.move * level);
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", run " << c.move);
        for (size_t i = 0; i < std::size(GAUGE_PARTS); ++i) {
            const auto& [name, path] = GAUGE_PARTS[i];
            if (!shown(std::string(DIST) + path)) continue;
            const eng::UiRect a = box(std::string(DIST) + path);
            EXPECT_GE(a.x, screen.x) << name << " leaves the screen";
            EXPECT_LE(a.x + a.width, screen.width) << name << " leaves the screen";
            for (size_t j = i + 1; j < std::size(GAUGE_PARTS); ++j) {
                const auto& [other, other_path] = GAUGE_PARTS[j];
                if (!shown(std::string(DIST) + other_path)) continue;
                EXPECT_FALSE(overlap(a, box(std::string(DIST) + other_path)))
                    << name << " overlaps the " << other;
            }
            EXPECT_FALSE(overlap(a, box("Canvas/Top/gold"))) << name << " overlaps the gold";
        }
        // Each pin's tip is on the bar where its gauge ends, whatever its tilt.
        const eng::UiRect bar = box("Canvas/Top/dist/bar_bg");
        const float cur_x = bar.x + bar.width * std::clamp(c.move, 0.0f, 1.0f);
        const glm::vec2 cur_tip = marker_tip("Canvas/Top/dist/cur_marker");
        EXPECT_NEAR(cur_tip.x, cur_x, 0.5f);
        EXPECT_NEAR(cur_tip.y, bar.center().y, 0.5f);
        if (c.best > 0.0f) {
            const float best_x = bar.x + bar.width * std::min(c.best, 1.0f);
            const glm::vec2 best_tip = marker_tip("Canvas/Top/dist/best_marker");
            EXPECT_NEAR(best_tip.x, best_x, 0.5f);
            EXPECT_NEAR(best_tip.y, bar.center().y, 0.5f);
        }
    }
}

}  // namespace
