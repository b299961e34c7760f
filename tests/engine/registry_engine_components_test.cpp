// Engine components named in prefab documents: every field arrives, copies and written-back
// documents keep them, clip paths resolve when the copy wakes and a bad path costs one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio_wav_writer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wedge_collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/resources/document_writer.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "resources_fixture.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using eng::GameObject;
using eng::Json;

// Loads engine components from prefab JSON and checks what reaches the live objects. One document
// sets a distinct value per field; field_checks() pairs a reader with the value expected from it,
// and expect_fields() runs that table against the loaded template, a copy, a copy of that copy and
// a written and re-read document. The other tests take the same route of write, load_prefab,
// instantiate and check, with clips that must resolve, bad clip paths and out-of-range numbers.
// Error lines are collected with take_errors(), so where it is called decides whether loading or
// waking gets the blame. A value changed in this document must be changed in the table too.
constexpr const char* EVERYTHING = R"({"name": "everything", "components": [
    {"type": "AudioSource", "clip": "Sound/horn", "loop": true, "volume": 0.4, "mute": true,
     "play_on_awake": true, "music_channel": true},
    {"type": "Animator", "states": ["goodjob", "idle"], "clips": ["Anim/goodjob", "Anim/idle"],
     "default_state": "idle", "speed": 1.5, "update_mode": 1},
    {"type": "Camera", "field_of_view": 40, "near": 0.5, "far": 250,
     "clear_color": [0.1, 0.2, 0.3, 1]},
    {"type": "MeshRenderer", "mesh": "capsule", "shader": "unlit", "_Color": [1, 0, 0, 1],
     "_TintColor": [0, 0, 1, 0.5], "cast_shadows": false},
    {"type": "ParticleSystem", "duration": 2, "loop": false, "play_on_awake": false,
     "start_lifetime": 0.8, "start_speed": 3, "start_size": 0.25, "start_color": [1, 1, 0, 1],
     "gravity_modifier": 0.5, "emission_rate": 40, "max_particles": 64, "simulation_space": 1,
     "shape": 1, "cone_angle": 10, "use_unscaled_time": true, "auto_random_seed": false,
     "random_seed": 99}],
  "children": [
    {"name": "gauge", "components": [
      {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 0.5], "pivot": [0, 1],
       "anchored_position": [10, -20], "size_delta": [-40, 80]},
      {"type": "Image", "sprite": "gauge_fill", "color": [0.5, 0.5, 0.5, 0.8], "fill_method": 3,
       "fill_origin": 2, "fill_clockwise": false, "fill_amount": 0.25,
       "raycast_target": false}]},
    {"name": "label", "components": [
      {"type": "Text", "text": "<color=#FF0000>GOOD</color>", "font": "round", "font_size": 36,
       "alignment": 4, "color": [1, 1, 1, 0.5], "rich_text": false, "raycast_target": true},
      {"type": "MeshRenderer", "mesh": "quad"}]},
    {"name": "hull", "components": [
      {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "angular_drag": 0.1, "use_gravity": false,
       "is_kinematic": true, "constraints": 56},
      {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 1, 4], "is_trigger": true},
      {"type": "SphereCollider", "center": [0, 0, 1], "radius": 0.75},
      {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.4, "height": 3,
       "direction": 2},
      {"type": "WedgeCollider", "center": [1, 0, 0], "size": [6, 2, 8], "is_trigger": true}]}]})";

// Finds the one component a check wants: on the root when child is null, otherwise on the child of
// that name, which must exist in the object. The reference points into the object and is good only
// as long as the object lives.
template <class T>
const T& part(const GameObject& root, const char* child = nullptr) {
    const GameObject* object = child ? root.transform()->find(child)->game_object() : &root;
    const T* c = object->get_component<T>();
    // Throws because ASSERT macros work only in functions returning void. GoogleTest turns the
    // exception into a failure of the running test that names the object, where going on would
    // dereference null.
    if (!c) throw std::runtime_error(std::string("missing component on ") + object->name());
    return *c;
}

// The braces build a JSON array, so {10, -20} reads back as [10, -20], the form the document uses.
// Each float widens to double on the way: 0.4f becomes about 0.400000006, which is why
// same_value() allows a tolerance.
Json vec(const glm::vec2& v) {
    return {v.x, v.y};
}
Json vec(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
Json vec(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
// Documents store enums as plain numbers, and a scoped enum does not convert by itself. The cast
// gives a JSON integer that can be compared with the number in the document.
template <class E>
Json as_int(E e) {
    return static_cast<int64_t>(e);
}

// One row of the table: a label for the failure message, a reader and the value the document gave.
struct FieldCheck {
    const char* what;
    // Always receives the root object; a reader for a child's component passes the child's name to
    // part().
    std::function<Json(const GameObject&)> actual;
    // Typed by hand and not taken from EVERYTHING, so a mistake in the parser cannot alter both
    // sides of the comparison.
    Json expected;
};

// Read through the components' own accessors, so a field wired to the wrong member shows.
const std::vector<FieldCheck>& field_checks() {
    using namespace eng;
    using PS = ParticleSystem;
    // Built on the first call and shared by later ones, since expect_fields() walks the same rows
    // for each stage of an object's life.
    static const std::vector<FieldCheck> checks = {
        {"AudioSource.clip", [](auto& o) { return Json(part<AudioSource>(o).clip_path()); },
         "Sound/horn"},
        {"AudioSource.loop", [](auto& o) { return Json(part<AudioSource>(o).loop()); }, true},
        {"AudioSource.volume", [](auto& o) { return Json(part<AudioSource>(o).volume()); }, 0.4},
        {"AudioSource.mute", [](auto& o) { return Json(part<AudioSource>(o).mute()); }, true},
        {"AudioSource.play_on_awake",
         [](auto& o) { return Json(part<AudioSource>(o).play_on_awake()); }, true},
        {"AudioSource.music_channel",
         [](auto& o) { return Json(part<AudioSource>(o).music_channel()); }, true},
        {"Animator.states",
         [](auto& o) {
             const auto& a = part<Animator>(o);
             // The third name is in no document. It must give false, otherwise a has_state() that
             // agreed to everything would pass.
             return Json{a.has_state("goodjob"), a.has_state("idle"), a.has_state("other")};
         },
         Json{true, true, false}},
        {"Animator.default_state", [](auto& o) { return Json(part<Animator>(o).default_state()); },
         "idle"},
        {"Animator.speed", [](auto& o) { return Json(part<Animator>(o).speed()); }, 1.5},
        {"Animator.update_mode", [](auto& o) { return as_int(part<Animator>(o).update_mode()); },
         1},
        {"Camera.field_of_view", [](auto& o) { return Json(part<Camera>(o).field_of_view()); }, 40},
        {"Camera.near", [](auto& o) { return Json(part<Camera>(o).near_clip_plane()); }, 0.5},
        {"Camera.far", [](auto& o) { return Json(part<Camera>(o).far_clip_plane()); }, 250},
        {"Camera.clear_color", [](auto& o) { return vec(part<Camera>(o).clear_color()); },
         Json{0.1, 0.2, 0.3, 1}},
        {"MeshRenderer.mesh", [](auto& o) { return Json(part<MeshRenderer>(o).mesh()); },
         "capsule"},
        {"MeshRenderer.shader",
         [](auto& o) { return Json(part<MeshRenderer>(o).shared_material()->shader()); }, "unlit"},
        {"MeshRenderer._Color",
         [](auto& o) { return vec(part<MeshRenderer>(o).color(Material::COLOR)); },
         Json{1, 0, 0, 1}},
        {"MeshRenderer._TintColor",
         [](auto& o) { return vec(part<MeshRenderer>(o).color(Material::TINT_COLOR)); },
         Json{0, 0, 1, 0.5}},
        {"MeshRenderer.cast_shadows",
         [](auto& o) { return Json(part<MeshRenderer>(o).cast_shadows()); }, false},
        {"MeshRenderer without colours",
         [](auto& o) {
             // The quad on "label" names no colours. Both flags must stay false, so a loader that
             // filled in a default colour for a missing key would fail here.
             const Material& m = *part<MeshRenderer>(o, "label").shared_material();
             return Json{m.has_color(Material::COLOR), m.has_color(Material::TINT_COLOR)};
         },
         Json{false, false}},
        {"ParticleSystem.duration", [](auto& o) { return Json(part<PS>(o).settings().duration); },
         2},
        {"ParticleSystem.loop", [](auto& o) { return Json(part<PS>(o).settings().loop); }, false},
        {"ParticleSystem.play_on_awake",
         [](auto& o) { return Json(part<PS>(o).settings().play_on_awake); }, false},
        {"ParticleSystem.start_lifetime",
         [](auto& o) { return Json(part<PS>(o).settings().start_lifetime); }, 0.8},
        {"ParticleSystem.start_speed",
         [](auto& o) { return Json(part<PS>(o).settings().start_speed); }, 3},
        {"ParticleSystem.start_size",
         [](auto& o) { return Json(part<PS>(o).settings().start_size); }, 0.25},
        {"ParticleSystem.start_color",
         [](auto& o) { return vec(part<PS>(o).settings().start_color); }, Json{1, 1, 0, 1}},
        {"ParticleSystem.gravity_modifier",
         [](auto& o) { return Json(part<PS>(o).settings().gravity_modifier); }, 0.5},
        {"ParticleSystem.emission_rate",
         [](auto& o) { return Json(part<PS>(o).settings().emission_rate); }, 40},
        {"ParticleSystem.max_particles",
         [](auto& o) { return Json(part<PS>(o).settings().max_particles); }, 64},
        {"ParticleSystem.simulation_space",
         [](auto& o) { return as_int(part<PS>(o).settings().simulation_space); }, 1},
        {"ParticleSystem.shape", [](auto& o) { return as_int(part<PS>(o).settings().shape); }, 1},
        {"ParticleSystem.cone_angle",
         [](auto& o) { return Json(part<PS>(o).settings().cone_angle); }, 10},
        {"ParticleSystem.use_unscaled_time",
         [](auto& o) { return Json(part<PS>(o).settings().use_unscaled_time); }, true},
        {"ParticleSystem.auto_random_seed",
         [](auto& o) { return Json(part<PS>(o).settings().auto_random_seed); }, false},
        {"ParticleSystem.random_seed",
         [](auto& o) { return Json(part<PS>(o).settings().random_seed); }, 99},
        {"RectTransform.anchor_min",
         [](auto& o) { return vec(part<RectTransform>(o, "gauge").anchor_min()); }, Json{0, 0}},
        {"RectTransform.anchor_max",
         [](auto& o) { return vec(part<RectTransform>(o, "gauge").anchor_max()); }, Json{1, 0.5}},
        {"RectTransform.pivot",
         [](auto& o) { return vec(part<RectTransform>(o, "gauge").pivot()); }, Json{0, 1}},
        {"RectTransform.anchored_position",
         [](auto& o) { return vec(part<RectTransform>(o, "gauge").anchored_position()); },
         Json{10, -20}},
        {"RectTransform.size_delta",
         [](auto& o) { return vec(part<RectTransform>(o, "gauge").size_delta()); }, Json{-40, 80}},
        {"Image.sprite", [](auto& o) { return Json(part<Image>(o, "gauge").sprite()); },
         "gauge_fill"},
        {"Image.color", [](auto& o) { return vec(part<Image>(o, "gauge").color()); },
         Json{0.5, 0.5, 0.5, 0.8}},
        {"Image.fill_method", [](auto& o) { return as_int(part<Image>(o, "gauge").fill_method()); },
         3},
        {"Image.fill_origin", [](auto& o) { return as_int(part<Image>(o, "gauge").fill_origin()); },
         2},
        {"Image.fill_clockwise",
         [](auto& o) { return Json(part<Image>(o, "gauge").fill_clockwise()); }, false},
        {"Image.fill_amount", [](auto& o) { return Json(part<Image>(o, "gauge").fill_amount()); },
         0.25},
        {"Image.raycast_target",
         [](auto& o) { return Json(part<Image>(o, "gauge").raycast_target()); }, false},
        {"Text.text", [](auto& o) { return Json(part<Text>(o, "label").text()); },
         "<color=#FF0000>GOOD</color>"},
        {"Text.font", [](auto& o) { return Json(part<Text>(o, "label").font()); }, "round"},
        {"Text.font_size", [](auto& o) { return Json(part<Text>(o, "label").font_size()); }, 36},
        {"Text.alignment", [](auto& o) { return as_int(part<Text>(o, "label").alignment()); }, 4},
        {"Text.color", [](auto& o) { return vec(part<Text>(o, "label").color()); },
         Json{1, 1, 1, 0.5}},
        {"Text.rich_text", [](auto& o) { return Json(part<Text>(o, "label").rich_text()); }, false},
        {"Rigidbody.mass", [](auto& o) { return Json(part<Rigidbody>(o, "hull").mass()); }, 2.5},
        {"Rigidbody.drag", [](auto& o) { return Json(part<Rigidbody>(o, "hull").drag()); }, 0.5},
        {"Rigidbody.angular_drag",
         [](auto& o) { return Json(part<Rigidbody>(o, "hull").angular_drag()); }, 0.1},
        {"Rigidbody.use_gravity",
         [](auto& o) { return Json(part<Rigidbody>(o, "hull").use_gravity()); }, false},
        {"Rigidbody.is_kinematic",
         [](auto& o) { return Json(part<Rigidbody>(o, "hull").is_kinematic()); }, true},
        {"Rigidbody.constraints",
         [](auto& o) { return Json(part<Rigidbody>(o, "hull").constraints()); }, 56},
        {"BoxCollider",
         [](auto& o) {
             const auto& c = part<BoxCollider>(o, "hull");
             // Groups the collider's values into one nested array, here [[0, 1, 0], [2, 1, 4],
             // true], so a single row covers the component and a failure prints it whole.
             return Json{vec(c.center()), vec(c.size()), c.is_trigger()};
         },
         Json{{0, 1, 0}, {2, 1, 4}, true}},
        {"SphereCollider",
         [](auto& o) {
             const auto& c = part<SphereCollider>(o, "hull");
             // The document leaves is_trigger out for this collider, so the expected false checks
             // the default, while the box and wedge rows check a true that was written.
             return Json{vec(c.center()), c.radius(), c.is_trigger()};
         },
         Json{{0, 0, 1}, 0.75, false}},
        {"CapsuleCollider",
         [](auto& o) {
             const auto& c = part<CapsuleCollider>(o, "hull");
             // The order must match the expected array: centre, radius, height, direction,
             // trigger. is_trigger is again absent from the document and has to come out false.
             return Json{vec(c.center()), c.radius(), c.height(), c.direction(), c.is_trigger()};
         },
         Json{{0, 0.5, 0}, 0.4, 3, 2, false}},
        {"WedgeCollider",
         [](auto& o) {
             const auto& c = part<WedgeCollider>(o, "hull");
             return Json{vec(c.center()), vec(c.size()), c.is_trigger()};
         },
         Json{{1, 0, 0}, {6, 2, 8}, true}},
        {"Text.raycast_target",
         [](auto& o) { return Json(part<Text>(o, "label").raycast_target()); }, true},
    };
    return checks;
}

// Equal as documents, numbers within float precision.
bool same_value(const Json& a, const Json& b) {
    // Numbers are compared as doubles, so the integer 40 in the table matches a 40.0 read from a
    // float member. The tolerance is absolute, which is enough here: the document's decimals that
    // float cannot hold exactly, such as 0.1 and 0.8, are all below one and miss by far less than
    // 1e-6.
    if (a.is_number() && b.is_number()) {
        return std::abs(a.get<double>() - b.get<double>()) < 1e-6;
    }
    // Goes into arrays element by element so that the tolerance also reaches nested numbers.
    // Comparing [0.1, 0.2, 0.3, 1] as a whole would be exact and fail on float rounding.
    if (a.is_array() && b.is_array()) {
        // Must come before the loop, which indexes b by a's length; a shorter b would be read past
        // its end.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!same_value(a[i], b[i])) return false;
        }
        return true;
    }
    // Strings, booleans and values of different kinds land here and must match exactly, so true
    // does not equal 1.
    return a == b;
}

// Checks an object tree against the whole table. The which text tells at what stage a field was
// lost, since the same rows run several times in one test. EXPECT is used so that one wrong field
// does not hide the next, though an exception from part() still ends the test.
void expect_fields(const GameObject& root, const std::string& which) {
    for (const FieldCheck& c : field_checks()) {
        const Json actual = c.actual(root);
        EXPECT_TRUE(same_value(actual, c.expected))
            << which << ": " << c.what << " is " << actual.dump() << ", document says "
            << c.expected.dump();
    }
}

// Gives each test the registered component types and three good clips: one sound and two
// animations. The tests add their own prefabs and damaged files on top.
class RegistryEngineComponentsTest : public test::ResourcesTest {
protected:
    // GoogleTest calls this before each test. The base class goes first because it supplies root_
    // and the write helpers used below.
    void SetUp() override {
        ResourcesTest::SetUp();
        // Has to happen before load_prefab(), which needs the type names in the documents to be
        // known. It is repeated for each test, so registering again in the same process must be
        // harmless.
        eng::register_engine_components();
        // A real half-second sound, so that "Sound/horn" resolves. write_file() takes the full
        // path with its extension, while documents name the clip without one.
        test::write_file(root_ / "Sound" / "horn.wav", test::make_wav_seconds(0.5));
        // The scale grows from 0 to 2 over one second, which makes the time reached readable from
        // the scale: 0.75 s gives 1.5. The empty path aims the track at the animated object
        // itself.
        write("Anim/goodjob", R"({"length": 1.0, "tracks": [{"path": "", "property":
            "local_scale", "keys": [{"time": 0, "value": [0, 0, 0]},
                                    {"time": 1, "value": [2, 2, 2]}]}]})");
        write("Anim/idle", R"({"length": 2.0, "loop": true})");
    }
};

// Follows one document through its whole life and applies the same table at each stage. The checks
// on take_errors() between the stages tell a complaint made while loading from one made while
// waking.
TEST_F(RegistryEngineComponentsTest, EveryFieldArrivesAndSurvivesCopiesAndWriteBack) {
    write("Prefab/everything", EVERYTHING);
    auto templ = eng::Resources::load_prefab("Prefab/everything");
    ASSERT_TRUE(templ);
    EXPECT_THAT(take_errors(), IsEmpty());
    expect_fields(*templ, "template");

    GameObject* copy = eng::instantiate(templ);
    EXPECT_THAT(take_errors(), IsEmpty());
    expect_fields(*copy, "copy");
    // The source has already woken and holds loaded clips and running state, unlike the template.
    // Copying it must still carry over the values the document set.
    GameObject* copy_of_copy = eng::instantiate(copy);
    expect_fields(*copy_of_copy, "copy of a woken copy");

    // Writes the template, not a copy, and saves it under a second path so that the load below
    // reads the written text and not the first document. A field the writer leaves out shows up as
    // a wrong value in the last round.
    write("Prefab/written", eng::DocumentWriter::write_prefab(*templ).dump());
    auto reread = eng::Resources::load_prefab("Prefab/written");
    ASSERT_TRUE(reread);
    EXPECT_THAT(take_errors(), IsEmpty());
    expect_fields(*reread, "written and read back");
}

// Clip loading belongs to waking: the template keeps just the path, and each copy turns it into a
// clip of its own accord.
TEST_F(RegistryEngineComponentsTest, CopiesResolveTheirClipsWhenTheyWake) {
    write("Prefab/everything", EVERYTHING);
    auto templ = eng::Resources::load_prefab("Prefab/everything");
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->get_component<eng::AudioSource>()->clip(), nullptr)
        << "a template never wakes, so it holds only the path";

    // Both copies are made before the loop body runs, so the second is taken from a template that
    // has already produced a woken copy. It must resolve its clips just as the first did.
    for (GameObject* copy : {eng::instantiate(templ), eng::instantiate(templ)}) {
        const auto* source = copy->get_component<eng::AudioSource>();
        // Stops the test on null, because the next line dereferences the clip.
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip()->name(), "Sound/horn");
        EXPECT_TRUE(source->is_playing()) << "play_on_awake sees the clip loaded in awake";

        auto* animator = copy->get_component<eng::Animator>();
        // "idle" is second in the states list, so this passes only if default_state was honoured
        // and not simply the first state taken.
        EXPECT_EQ(animator->current_state(), "idle");
        ASSERT_TRUE(animator->play("goodjob"));
        animator->advance(0.5f);
        // 0.5 s at speed 1.5 puts the clip at 0.75 s, and the track running from 0 to 2 in one
        // second then stands at 1.5. With the speed ignored the result would be 1.0.
        EXPECT_NEAR(copy->transform()->local_scale().x, 1.5f, 1e-4f) << "0.5 s at speed 1.5";
    }
    EXPECT_THAT(take_errors(), IsEmpty());
}

// One damaged reference and what must still work around it.
struct BadClipCase {
    // Serves as the failure trace and as the prefab's file name, so two rows must not share a
    // label.
    const char* label;
    const char* component;  // the entry under test
    const char* named;      // what its one error line must name
    // Runs on the woken copy after its errors were counted, to show that the rest of the
    // component's fields survived.
    std::function<void(const GameObject&)> check;
};

TEST_F(RegistryEngineComponentsTest, ABadClipPathCostsOneLineAndTheRestLoads) {
    // Starts like a WAV file but ends after six bytes, in the middle of the four-byte size that
    // follows RIFF. The file exists, so this exercises decoding and not lookup.
    test::write_file(root_ / "Sound" / "broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    write("Anim/broken", "{ not json");
    const std::vector<BadClipCase> cases = {
        {"missing sound", R"({"type": "AudioSource", "clip": "Sound/nope", "volume": 0.3})",
         "Sound/nope",
         [](const GameObject& o) {
             // The volume is checked next to the missing clip to show that a failed path does not
             // cost the component its other values.
             const auto* s = o.get_component<eng::AudioSource>();
             EXPECT_EQ(s->clip(), nullptr);
             EXPECT_FALSE(s->is_playing());
             EXPECT_FLOAT_EQ(s->volume(), 0.3f);
         }},
        {"damaged sound", R"({"type": "AudioSource", "clip": "Sound/broken"})", "Sound/broken",
         [](const GameObject& o) {
             EXPECT_EQ(o.get_component<eng::AudioSource>()->clip(), nullptr);
         }},
        {"missing animation",
         R"({"type": "Animator", "states": ["goodjob", "gone"],
             "clips": ["Anim/goodjob", "Anim/nope"], "speed": 2})",
         "Anim/nope",
         [](const GameObject& o) {
             // Only the state whose clip is missing drops out. No default_state is given, so the
             // one that loaded becomes current.
             const auto* a = o.get_component<eng::Animator>();
             EXPECT_TRUE(a->has_state("goodjob"));
             EXPECT_FALSE(a->has_state("gone"));
             EXPECT_EQ(a->current_state(), "goodjob");
             EXPECT_FLOAT_EQ(a->speed(), 2.0f);
         }},
        {"damaged animation",
         R"({"type": "Animator", "states": ["bad", "idle"], "clips": ["Anim/broken", "Anim/idle"]})",
         "Anim/broken",
         [](const GameObject& o) {
             const auto* a = o.get_component<eng::Animator>();
             EXPECT_FALSE(a->has_state("bad"));
             EXPECT_EQ(a->current_state(), "idle") << "the first state that loaded is the default";
         }},
        {"unpaired state names",
         R"({"type": "Animator", "states": ["goodjob", "idle"], "clips": ["Anim/goodjob"]})",
         "2 states but 1 clips",
         [](const GameObject& o) {
             // States and clips pair up by position: "goodjob" takes the only clip, and "idle",
             // left without a partner, is dropped while the first pair is kept.
             const auto* a = o.get_component<eng::Animator>();
             EXPECT_TRUE(a->has_state("goodjob"));
             EXPECT_FALSE(a->has_state("idle"));
         }},
    };
    for (const BadClipCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = std::string("Prefab/") + c.label;
        // Puts a Camera after the bad entry. Its far value of 250, checked at the end of the loop,
        // shows that the entries behind a bad one are still read.
        write(path, std::string(R"({"components": [)") + c.component +
                        R"(, {"type": "Camera", "far": 250}]})");
        auto templ = eng::Resources::load_prefab(path);
        ASSERT_TRUE(templ);
        EXPECT_THAT(take_errors(), IsEmpty()) << "paths resolve when a copy wakes";
        GameObject* copy = eng::instantiate(templ);
        const auto errors = take_errors();
        // Exactly one line: none would hide the problem and more would flood the log. It is an
        // ASSERT because errors[0] is read next.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0], HasSubstr(c.named));
        c.check(*copy);
        EXPECT_FLOAT_EQ(copy->get_component<eng::Camera>()->far_clip_plane(), 250.0f);
    }
}

// One component with values outside their range. There is no label, so the JSON text itself is the
// failure trace.
struct BadValueCase {
    const char* component;
    // Lines expected in the log: 1 where the correction is reported, 0 where the value is clamped
    // silently. It counts per row, not per bad value: the ParticleSystem row has two and expects
    // one line.
    int errors;
    std::function<void(const GameObject&)> check;
};

// Document values do not pass through the setters; waking corrects them as the setters would.
TEST_F(RegistryEngineComponentsTest, ValuesTheSettersRefuseAreCorrectedOnWake) {
    const std::vector<BadValueCase> cases = {
        {R"({"type": "Camera", "near": 5, "far": 1, "field_of_view": 500})", 1,
         [](const GameObject& o) {
             // Far 1 lies in front of near 5, so neither can be trusted and both are replaced, by
             // 0.3 and 1000. For the field of view only the limit is pinned: a perspective needs
             // less than 180 degrees.
             const auto* cam = o.get_component<eng::Camera>();
             EXPECT_FLOAT_EQ(cam->near_clip_plane(), 0.3f);
             EXPECT_FLOAT_EQ(cam->far_clip_plane(), 1000.0f);
             EXPECT_LT(cam->field_of_view(), 180.0f);
         }},
        {R"({"type": "Animator", "speed": -2})", 1,
         [](const GameObject& o) {
             // A negative speed falls back to normal speed, 1, and is neither clamped to 0 nor
             // turned into 2.
             EXPECT_FLOAT_EQ(o.get_component<eng::Animator>()->speed(), 1.0f);
         }},
        {R"({"type": "ParticleSystem", "emission_rate": -4, "max_particles": -1})", 1,
         [](const GameObject& o) {
             // Negative amounts become zero, which leaves a system that emits nothing.
             const auto& s = o.get_component<eng::ParticleSystem>()->settings();
             EXPECT_FLOAT_EQ(s.emission_rate, 0.0f);
             EXPECT_EQ(s.max_particles, 0);
         }},
        {R"({"type": "AudioSource", "volume": 3})", 0,
         [](const GameObject& o) {
             EXPECT_FLOAT_EQ(o.get_component<eng::AudioSource>()->volume(), 1.0f);
         }},
        {R"({"type": "Image", "fill_amount": -0.5})", 0,
         [](const GameObject& o) {
             EXPECT_FLOAT_EQ(o.get_component<eng::Image>()->fill_amount(), 0.0f);
         }},
        {R"({"type": "Text", "font_size": 0})", 0,
         [](const GameObject& o) { EXPECT_EQ(o.get_component<eng::Text>()->font_size(), 1); }},
    };
    // Numbers the prefab paths, bad0, bad1 and so on, so that each case loads its own document.
    int n = 0;
    for (const BadValueCase& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string path = "Prefab/bad" + std::to_string(n++);
        write(path, std::string(R"({"components": [)") + c.component + "]}");
        auto templ = eng::Resources::load_prefab(path);
        ASSERT_TRUE(templ);
        GameObject* copy = eng::instantiate(templ);
        // Read once, after the copy woke, so the count covers loading and waking together. A row
        // that expects 0 must be silent in both. Taking the lines also empties the log for the
        // next case.
        EXPECT_THAT(take_errors(), SizeIs(c.errors));
        c.check(*copy);
    }
}

}  // namespace
