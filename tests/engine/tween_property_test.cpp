#include "engine/tween/property_tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/tween_manager.h"

namespace {

using eng::Ease;
using eng::TweenManager;

// A material-like owner of a colour that can be destroyed.
struct Material {
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

class PropertyTweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::instance().reset(); }
    void TearDown() override { TweenManager::instance().reset(); }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += 0.125f) {
            TweenManager::instance().step(0.125f, 0.125f);
        }
    }
    eng::ColorGetter get(std::weak_ptr<Material> m) {
        return [m] { return m.lock()->color; };
    }
    eng::ColorSetter set(std::weak_ptr<Material> m) {
        return [m](const glm::vec4& c) { m.lock()->color = c; };
    }
    eng::TweenBase::Liveness exists(std::weak_ptr<Material> m) {
        return [m] { return !m.expired(); };
    }
};

TEST_F(PropertyTweenTest, ColorTweensAllChannelsAndIsKeyedByOwner) {
    auto water = std::make_shared<Material>();
    eng::do_color(get(water), set(water), {1.0f, 0.917f, 0.7f, 1.0f}, 0.25f, water.get())
        ->set_ease(Ease::kLinear);
    EXPECT_TRUE(TweenManager::instance().is_tweening(water.get()));
    run(0.125f);
    EXPECT_FLOAT_EQ(water->color.y, (1.0f + 0.917f) / 2.0f);
    run(0.125f);
    EXPECT_EQ(water->color, (glm::vec4{1.0f, 0.917f, 0.7f, 1.0f}));
    EXPECT_FALSE(TweenManager::instance().is_tweening(water.get()));
}

TEST_F(PropertyTweenTest, FadeKeepsColourChangedMeanwhile) {
    auto image = std::make_shared<Material>();
    eng::do_fade(get(image), set(image), 0.0f, 1.0f, image.get())->set_ease(Ease::kLinear);
    run(0.5f);
    image->color.x = 0.25f;
    run(0.25f);
    EXPECT_EQ(image->color.x, 0.25f);
    EXPECT_FLOAT_EQ(image->color.w, 0.25f);
}

TEST_F(PropertyTweenTest, DestroyedOwnerStopsItsTween) {
    auto image = std::make_shared<Material>();
    int done = 0;
    eng::do_fade(get(image), set(image), 0.0f, 1.0f, image.get(), exists(image))->on_complete([&] {
        ++done;
    });
    run(0.25f);
    image.reset();  // the setter would now crash if it were called
    run(1.0f);
    EXPECT_EQ(done, 0);
}

}  // namespace
