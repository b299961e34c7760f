// Every packaged template loads without a single error line and holds the children and
// components the game code looks up by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_components.h"
#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wedge_collider.h"
#include "engine/platform/log.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/json.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace {

// Reads one text column of a packaged table, in row order. A table that cannot be read gives an
// empty list, so a loop over the result would then check nothing; a caller that needs rows has to
// test for them.
std::vector<std::string> table_column(const char* table, const char* column) {
    std::vector<std::string> out;
    const auto text = eng::ResourceFiles::read_text(table);
    if (!text) return out;
    for (const auto& row : eng::Json::parse(*text)) out.push_back(row[column].get<std::string>());
    return out;
}

// The fixed names plus every boat and road piece the tables list, so a new table row is covered
// without touching this test.
std::vector<std::string> all_templates() {
    std::vector<std::string> paths = {
        "Prefab/boat/boat_root", "Prefab/boat/boat_buttom", "Prefab/boat/boat_destroy",
        "Prefab/balance_guide",  "Prefab/jump_board",       "Prefab/dist_marker",
        "effect/wave_partcle1",  "effect/wave_partcle2",    "effect/wave_partcle3",
        "effect/wave_partcle4",  "effect/coin_effect01",    "effect/coin_effect02",
        "effect/upgrade_effect", "effect/effect_jump00",    "effect/level_up"};
    for (const auto& p : table_column("Json/JSONboat_list", "prefab")) paths.push_back(p);
    for (const auto& p : table_column("Json/JSONroad_list", "prefab")) paths.push_back(p);
    return paths;
}

// Game components are looked up by their registered type and read back through their document
// fields, so this test does not depend on how each class is built.
const eng::Component* component(const eng::GameObject* o, const std::string& type) {
    // A null object gives a null component, so a lookup can be chained onto a child that was not
    // found and fail in one place.
    if (!o) return nullptr;
    for (const auto& c : o->components()) {
        const eng::ComponentType* t = eng::ComponentRegistry::find(*c);
        if (t && t->name == type) return c.get();
    }
    return nullptr;
}

// A field of c as its document would hold it; references come back as paths from root.
eng::Json field(const eng::Component* c, const std::string& name, const eng::GameObject* root) {
    // A null component, an unregistered type and an unknown field name all end as a JSON null,
    // which matches none of the values the tests expect.
    const eng::ComponentType* type = c ? eng::ComponentRegistry::find(*c) : nullptr;
    const eng::Field* f = type ? type->field(name) : nullptr;
    if (!f) return nullptr;
    eng::FieldWriteContext ctx;
    ctx.path_of = [root](const eng::GameObject* o) -> std::optional<std::string> {
        std::string path;
        // Climbs from the object to root, putting each name in front: the ok grade under goodjob
        // comes out as "boat_root/goodjob/ok". An object that does not sit under root runs out of
        // parents and has no path.
        for (; o; o = o->parent()) {
            path = path.empty() ? o->name() : o->name() + "/" + path;
            if (o == root) return path;
        }
        return std::nullopt;
    };
    ctx.warn = [](std::string_view) {};
    return f->write(*c, ctx);
}

// The object a reference field names, or nullptr.
eng::GameObject* referenced(const std::shared_ptr<eng::GameObject>& root, const eng::Json& path) {
    // The reverse of path_of above: an unset or unresolved reference is not a string and gives
    // nullptr. The result is borrowed from root, so the caller must keep the shared pointer while
    // using it.
    if (!path.is_string()) return nullptr;
    const std::string p = path.get<std::string>();
    if (p == root->name()) return root.get();
    // The slash belongs to the prefix, so a name that merely begins like the root's does not
    // match. What remains is the path below root, which is what find takes.
    const std::string prefix = root->name() + "/";
    return p.rfind(prefix, 0) == 0 ? root->find(p.substr(prefix.size())) : nullptr;
}

// Loads templates with all component types registered and gathers each warning and error line, so
// a test can demand silence as well as a result.
class TemplatesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Resources::clear();
        // Documents name their components by type, so both sets must be registered before the
        // first template is loaded.
        eng::register_engine_components();
        register_game_components();
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError || level == eng::LogLevel::kWarning) {
                problems_.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        // The sink captures this fixture and must be gone before it is destroyed.
        eng::Log::set_sink({});
        EngineTest::TearDown();
    }

    // A failed load is recorded here but does not stop the test: the caller gets nullptr and
    // either asserts on it or moves on to the next path.
    std::shared_ptr<eng::GameObject> load(const std::string& path) {
        auto t = eng::Resources::load_prefab(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    // Takes a null template too, and records a failure for any child it cannot find, so callers
    // need to guard only their own use of the pointer.
    static eng::GameObject* child(const std::shared_ptr<eng::GameObject>& t, const char* path) {
        eng::GameObject* c = t ? t->find(path) : nullptr;
        EXPECT_NE(c, nullptr) << (t ? t->name() : "?") << "/" << path;
        return c;
    }

    std::vector<std::string> problems_;
};

TEST_F(TemplatesTest, EveryTemplateLoadsWithoutAnErrorOrWarning) {
    const auto paths = all_templates();
    // The fixed list alone has 15 names, so more than 15 proves that at least one table row was
    // read.
    ASSERT_GT(paths.size(), 15u);
    for (const auto& path : paths) {
        // Cleared for each path, so a line is blamed on the template that caused it.
        problems_.clear();
        EXPECT_NE(eng::Resources::load_prefab(path), nullptr) << path;
        EXPECT_TRUE(problems_.empty()) << path << ": " << (problems_.empty() ? "" : problems_[0]);
    }
}

TEST_F(TemplatesTest, TheBoatRootHasItsBodyAndTheGradePopup) {
    auto boat = load("Prefab/boat/boat_root");
    ASSERT_TRUE(boat);
    EXPECT_NE(boat->get_component<eng::Rigidbody>(), nullptr);
    const auto* capsule = boat->get_component<eng::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The capsule lies along z, the axis on which the course water below is measured for length.
    EXPECT_EQ(capsule->direction(), eng::CapsuleCollider::AXIS_Z);
    EXPECT_FALSE(capsule->is_trigger());

    eng::GameObject* popup = child(boat, "goodjob");
    ASSERT_NE(popup, nullptr);
    const auto* ani = popup->get_component<eng::Animator>();
    ASSERT_NE(ani, nullptr);
    // Clips load when a copy wakes: the template holds the state list.
    EXPECT_EQ(field(ani, "states", boat.get()), eng::Json::parse(R"(["goodjob"])"));
    EXPECT_FALSE(ani->enabled());
    EXPECT_NE(component(popup, "AniEventReceiver"), nullptr);
    for (const char* grade : {"ok", "good", "perfect", "crazy"}) {
        // Each grade must exist and be hidden in the template, so that a fresh popup shows none of
        // them until one is chosen.
        eng::GameObject* g = child(boat, (std::string("goodjob/") + grade).c_str());
        if (g) {
            EXPECT_FALSE(g->active_self()) << grade;
        }
    }
    // The popup's clip tells the boat it is over exactly at its end.
    const auto clip = eng::AnimationClip::load("Anim/goodjob");
    ASSERT_NE(clip, nullptr);
    // Stops here if the clip has no events, since back() on an empty list is undefined.
    ASSERT_FALSE(clip->events.empty());
    EXPECT_EQ(clip->events.back().method, "on_ani_end");
    EXPECT_FLOAT_EQ(clip->events.back().time, clip->length);
}

TEST_F(TemplatesTest, EverySkinIsADistinctModelWithItsIdleAndRunStates) {
    std::vector<std::string> looks;
    for (const auto& path : table_column("Json/JSONboat_list", "prefab")) {
        auto model = load(path);
        // The failed load is already recorded, and the count at the end fails as well because this
        // model adds no look.
        if (!model) continue;
        const auto* ani = model->get_component<eng::Animator>();
        ASSERT_NE(ani, nullptr) << path;
        const eng::Json states = field(ani, "states", model.get());
        EXPECT_NE(std::find(states.begin(), states.end(), "idle"), states.end()) << path;
        EXPECT_NE(std::find(states.begin(), states.end(), "run"), states.end()) << path;
        EXPECT_EQ(model->get_component<eng::Rigidbody>(), nullptr) << path;  // the root has it
        // A model's look: its parts' meshes, sizes and colours.
        std::string look;
        for (const auto* r : model->get_components_in_children<eng::MeshRenderer>(true)) {
            const auto s = r->transform()->local_scale();
            const auto c = r->color();
            // Builds one text from every part, with sizes and colours to two decimals. Two skins
            // whose parts differ by less than that rounding count as the same look.
            look += fmt::format("{}:{:.2f},{:.2f},{:.2f}:{:.2f},{:.2f},{:.2f};", r->mesh(), s.x,
                                s.y, s.z, c.x, c.y, c.z);
        }
        EXPECT_FALSE(look.empty()) << path;
        EXPECT_EQ(std::count(looks.begin(), looks.end(), look), 0) << path << " looks like another";
        looks.push_back(look);
    }
    EXPECT_EQ(looks.size(), table_column("Json/JSONboat_list", "prefab").size());
}

TEST_F(TemplatesTest, TheHelpersCarryTheirComponentsAndWiredParts) {
    auto water = load("Prefab/boat/boat_buttom");
    ASSERT_TRUE(water);
    const auto* buttom = component(water.get(), "BoatButtom");
    ASSERT_NE(buttom, nullptr);
    EXPECT_NE(referenced(water, field(buttom, "idle_effect_", water.get())), nullptr);
    // The reference names an object; the renderer is then looked for on that object, since a
    // reference that resolves does not prove there is something to draw.
    const auto* surface = referenced(water, field(buttom, "water_ren_", water.get()));
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->get_component<eng::MeshRenderer>(), nullptr);

    auto guide = load("Prefab/balance_guide");
    ASSERT_TRUE(guide);
    const auto* bg = component(guide.get(), "BalanceGuide");
    ASSERT_NE(bg, nullptr);
    EXPECT_NE(referenced(guide, field(bg, "in_rotate_obj_", guide.get())), nullptr);
    EXPECT_NE(referenced(guide, field(bg, "out_fix_obj_", guide.get())), nullptr);
    const auto* ring = referenced(guide, field(bg, "out_fix_material_", guide.get()));
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->get_component<eng::MeshRenderer>(), nullptr);
    // The ring's material must offer the _TintColor property by exactly this name.
    EXPECT_TRUE(
        ring->get_component<eng::MeshRenderer>()->shared_material()->has_color("_TintColor"));
    // The pulse resets the outer object's scale to one, so the band must stay flat after that.
    auto* pulsed = referenced(guide, field(bg, "out_fix_obj_", guide.get()));
    ASSERT_NE(pulsed, nullptr);
    // Applies the scale that the pulse leaves behind, then measures the band in world scale, so a
    // flatness that came only from the outer object's own scale would be lost here. A band 3 wide
    // must be less than 0.3 high.
    pulsed->transform()->set_local_scale(glm::vec3(1.0f));
    const glm::vec3 band = ring->transform()->lossy_scale();
    EXPECT_LT(band.y, band.x * 0.1f) << "the guide's band stands up round the boat";

    auto wreck = load("Prefab/boat/boat_destroy");
    ASSERT_TRUE(wreck);
    EXPECT_FALSE(wreck->get_components_in_children<eng::MeshRenderer>(true).empty());

    auto marker = load("Prefab/dist_marker");
    ASSERT_TRUE(marker);
    // A missing child is already recorded by the helper; the condition only keeps the next line
    // from using a null pointer.
    if (auto* font = child(marker, "font")) {
        EXPECT_NE(font->get_component<eng::Text>(), nullptr);
    }
    // Called for its check alone: it fails if the child is absent.
    child(marker, "best");
}

TEST_F(TemplatesTest, TheJumpBoardHasARampPartAndAFinishTrigger) {
    auto board = load("Prefab/jump_board");
    ASSERT_TRUE(board);
    const auto* data = component(board.get(), "JumpBoardData");
    ASSERT_NE(data, nullptr);
    const eng::GameObject* ramp_part =
        referenced(board, field(data, "collision_obj_", board.get()));
    ASSERT_NE(ramp_part, nullptr);
    const auto* ramp = ramp_part->get_component<eng::WedgeCollider>();
    ASSERT_NE(ramp, nullptr);
    // The ramp is solid so that the boat can ride up it, while the finish is a trigger that
    // reports contact without blocking.
    EXPECT_FALSE(ramp->is_trigger());
    int finish_triggers = 0;
    for (const auto* c : board->get_components_in_children<eng::Collider>(true)) {
        if (c->game_object()->compare_tag("Finish")) {
            EXPECT_TRUE(c->is_trigger());
            // Hiding the ramp part must leave the trigger in place for fast boats.
            EXPECT_FALSE(c->transform()->is_child_of(ramp_part->transform()));
            ++finish_triggers;
        }
    }
    // The checks inside the loop pass if no collider carries the tag, so the count is what proves
    // that there is a finish, and just one.
    EXPECT_EQ(finish_triggers, 1);
}

// The boat must meet one water surface along the whole row of three pieces: a collider per
// piece would be met again at every seam, and each meeting counts as a landing.
TEST_F(TemplatesTest, TheCourseHasOneWaterUnderTheRowAndPiecesWithManagedParticles) {
    auto water = load("Prefab/course_water");
    ASSERT_TRUE(water);
    EXPECT_TRUE(water->compare_tag("water"));
    const auto* box = water->get_component<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->is_trigger());
    // The centre plus half the height is the top face of the box.
    EXPECT_FLOAT_EQ(box->center().y + box->size().y / 2, 0.0f);  // the boat rests on y = 0
    EXPECT_LE(box->center().z - box->size().z / 2, 0.0f);
    // The near face must lie at or before z = 0 and the far one at 600 or beyond: three pieces of
    // RoadManager::ROAD_DIST, 200 each.
    EXPECT_GE(box->center().z + box->size().z / 2, 600.0f);
    for (const auto& path : table_column("Json/JSONroad_list", "prefab")) {
        auto piece = load(path);
        if (!piece) continue;
        for (const auto* c : piece->get_components_in_children<eng::Collider>(true)) {
            EXPECT_FALSE(c->game_object()->compare_tag("water")) << path << " has its own water";
        }
        const auto* updator = component(piece.get(), "RoadPariticlsUpdator");
        ASSERT_NE(updator, nullptr) << path;
        const eng::Json list = field(updator, "list_", piece.get());
        // An empty list would let the loop below pass without checking a single particle system.
        ASSERT_TRUE(list.is_array() && !list.empty()) << path;
        for (const auto& entry : list) {
            const eng::GameObject* spray = referenced(piece, entry);
            ASSERT_NE(spray, nullptr) << path << " " << entry.dump();
            EXPECT_NE(spray->get_component<eng::ParticleSystem>(), nullptr) << path;
        }
    }
}

TEST_F(TemplatesTest, EffectsCarryEffectDataAndParticles) {
    struct Case {
        const char* path;
        bool self_destroy;
    };
    // The wave effects stay until something else removes them; the others end by themselves.
    const Case cases[] = {
        {"effect/wave_partcle1", false}, {"effect/wave_partcle2", false},
        {"effect/wave_partcle3", false}, {"effect/wave_partcle4", false},
        {"effect/coin_effect01", true},  {"effect/coin_effect02", true},
        {"effect/upgrade_effect", true}, {"effect/effect_jump00", true},
    };
    for (const Case& c : cases) {
        auto fx = load(c.path);
        if (!fx) continue;
        const auto* data = component(fx.get(), "EffectData");
        ASSERT_NE(data, nullptr) << c.path;
        // A missing field reads as JSON null, which equals neither true nor false, so it fails for
        // both kinds of effect.
        EXPECT_EQ(field(data, "is_self_destroy_", fx.get()), c.self_destroy) << c.path;
        if (c.self_destroy) {
            // A self-destroying effect with a play time of 0 is gone on the first frame, before it
            // can be seen.
            EXPECT_GT(field(data, "play_time_", fx.get()).get<double>(), 0.0) << c.path;
        }
        EXPECT_FALSE(fx->get_components_in_children<eng::ParticleSystem>(true).empty()) << c.path;
    }
    auto level_up = load("effect/level_up");
    ASSERT_TRUE(level_up);
    // The receiver has to sit on the box child itself, not on the root of the effect.
    EXPECT_NE(component(child(level_up, "box"), "AniEventReceiver"), nullptr);
}

}  // namespace
