// Shared pieces of the resources tests: a resource root in a fresh temp folder, captured error
// lines, and registered components covering every field kind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/resources.h"
#include "engine/scene/ref.h"
#include "engine_fixture.h"
#include "platform/temp_folder.h"

namespace test {

// Supplies the component types, their registration and the base fixture that the resources tests
// share. ResourcesTest points the resource files at a temp folder, empties the cache and collects
// error lines; tests then write documents, load them and read the lines back with take_errors().
// The file root, cache, registry and log sink are reached through static calls, so SetUp prepares
// them for each test and TearDown resets all but the registry.
enum class Mood : int32_t { kCalm = 0, kAngry = 7 };

class Mover : public eng::ComponentOf<Mover> {
public:
    float speed_ = 1.0f;
    // A Ref does not keep its object alive; it reads as empty once the object is gone.
    eng::Ref<eng::GameObject> target_;
    // These strings are the keys a document uses, so a field left out here would be reported as
    // unknown.
    static void describe(eng::FieldList<Mover>& f) {
        f.add("speed_", &Mover::speed_).add("target_", &Mover::target_);
    }
};

// One field of every kind the documents support.
class Everything : public eng::ComponentOf<Everything> {
public:
    bool flag_ = false;
    int32_t small_ = 0;
    int64_t big_ = 0;
    float ratio_ = 0.0f;
    double precise_ = 0.0;
    std::string text_;
    glm::vec2 size_{0.0f};
    glm::vec3 point_{0.0f};
    glm::vec4 colour_{0.0f};
    // Identity means no turn, whereas a quaternion of zeros would not be a rotation.
    glm::quat turn_ = glm::identity<glm::quat>();
    Mood mood_ = Mood::kCalm;
    std::vector<int32_t> ints_;
    std::vector<std::string> words_;
    std::vector<glm::vec3> points_;
    eng::Ref<eng::GameObject> target_;
    eng::Ref<Mover> mover_;
    std::vector<eng::Ref<eng::GameObject>> targets_;
    std::vector<eng::Ref<Mover>> movers_;

    static void describe(eng::FieldList<Everything>& f) {
        f.add("flag_", &Everything::flag_)
            .add("small_", &Everything::small_)
            .add("big_", &Everything::big_)
            .add("ratio_", &Everything::ratio_)
            .add("precise_", &Everything::precise_)
            .add("text_", &Everything::text_)
            .add("size_", &Everything::size_)
            .add("point_", &Everything::point_)
            .add("colour_", &Everything::colour_)
            .add("turn_", &Everything::turn_)
            .add("mood_", &Everything::mood_)
            .add("ints_", &Everything::ints_)
            .add("words_", &Everything::words_)
            .add("points_", &Everything::points_)
            .add("target_", &Everything::target_)
            .add("mover_", &Everything::mover_)
            .add("targets_", &Everything::targets_)
            .add("movers_", &Everything::movers_);
    }
};

// Notes, at awake, which object its reference reaches and in which scene that object lives.
class Wired : public eng::ComponentOf<Wired> {
public:
    eng::Ref<eng::GameObject> target_;
    static void describe(eng::FieldList<Wired>& f) { f.add("target_", &Wired::target_); }

    void awake() override {
        // The target is read during awake, so the entry shows whether references were set before
        // waking. For boat pointing at flag it is boat:awake:flag@Untitled, and with an empty
        // reference boat:awake:none.
        const eng::GameObject* t = target_.get();
        journal().push_back(game_object()->name() + ":awake:" +
                            (t ? t->name() + "@" + t->scene()->name() : std::string("none")));
    }
    void on_enable() override { journal().push_back(game_object()->name() + ":on_enable"); }
    void update() override { journal().push_back(game_object()->name() + ":update"); }
};

// The strings are what documents write as a component's type.
inline void register_test_components() {
    eng::ComponentRegistry::register_type<Mover>("Mover");
    eng::ComponentRegistry::register_type<Everything>("Everything");
    eng::ComponentRegistry::register_type<Wired>("Wired");
}

class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::ResourceFiles::set_root(root_.path());
        eng::Resources::clear();
        register_test_components();
        // The sink captures this fixture, so TearDown must replace it before the fixture is
        // destroyed. Lines of other levels are ignored and do not affect the counts in the tests.
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Resources::clear();
        eng::Log::set_sink({});
        eng::ResourceFiles::set_root({});
        EngineTest::TearDown();
    }

    // Writes resources/<path>.json under the temp root.
    void write(const std::string& path, const std::string& text) {
        const auto file = root_ / (path + ".json");
        // An ofstream does not create folders, and paths such as Prefab/boat/boat_root need them.
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps damaged test bytes exactly as given. The temporary stream closes at
        // the end of the statement, so the text is on disk before a load follows.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::string> take_errors() {
        auto lines = std::move(errors_);
        // A moved-from vector has no guaranteed content, so it is cleared before reuse.
        errors_.clear();
        return lines;
    }

    TempFolder root_;
    std::vector<std::string> errors_;
};

}  // namespace test
