// The top panel: the gold count-up and the two distance gauges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/image.h"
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
    TopPannelUI* top_ = nullptr;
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
    // The marker angle takes the unclamped ratio.
    EXPECT_NEAR(marker_angle("Canvas/Top/dist/best_marker"), -41.1f, 1e-3f);
    // The refresh resets the current gauge.
    EXPECT_FLOAT_EQ(fill("Canvas/Top/dist/cur_bar"), 0.0f);
    EXPECT_NEAR(marker_angle("Canvas/Top/dist/cur_marker"), 13.7f, 1e-3f);
}

}  // namespace
