// A keyframed animation of an object tree: tracks drive the local pose or the active flag of
// descendants named by path, and events at given times call a method on the object's receivers.
// Clips are plain values, shared read-only between the animators that play them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace eng {

enum class TrackProperty { kLocalPosition, kLocalEulerAngles, kLocalScale, kActive };
enum class TrackInterpolation { kLinear, kStep };

struct Keyframe {
    float time = 0.0f;      // seconds from the clip start
    glm::vec3 value{0.0f};  // kActive uses x: non-zero is active
};

struct AnimationTrack {
    std::string path;  // relative to the animated object; empty is the object itself
    TrackProperty property = TrackProperty::kLocalPosition;
    TrackInterpolation interpolation = TrackInterpolation::kLinear;  // kActive always steps
    std::vector<Keyframe> keys;                                      // sorted by time

    // The value at time t: held before the first key and after the last.
    glm::vec3 sample(float t) const;
};

// The optional argument of an event: none, an int, a float or a string.
class AnimationEventArg {
public:
    AnimationEventArg() = default;
    AnimationEventArg(int v) : value_(v) {}
    AnimationEventArg(float v) : value_(v) {}
    AnimationEventArg(std::string v) : value_(std::move(v)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool is_int() const { return std::holds_alternative<int>(value_); }
    bool is_float() const { return std::holds_alternative<float>(value_); }
    bool is_string() const { return std::holds_alternative<std::string>(value_); }
    // Numbers convert to each other; anything else reads as 0 or "".
    int int_value() const;
    float float_value() const;
    const std::string& string_value() const;

    friend bool operator==(const AnimationEventArg&, const AnimationEventArg&) = default;

private:
    std::variant<std::monostate, int, float, std::string> value_;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip start
    std::string method;
    AnimationEventArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time, equal times in authored order

    // Sorts keys and events by time (stable), so authored order breaks ties.
    void normalize();

    // Reads a clip document:
    //   {"length": 1.0, "loop": false,
    //    "tracks": [{"path": "ok", "property": "local_scale", "interpolation": "linear",
    //                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 1, 1]}]},
    //               {"path": "ok", "property": "active", "keys": [{"time": 0.8, "value": false}]}],
    //    "events": [{"time": 1.0, "method": "on_ani_end"},
    //               {"time": 0.3, "method": "on_level_up_box_bounce", "int": 1}]}
    // Properties: local_position, local_euler_angles, local_scale (3 numbers), active (bool);
    // interpolation linear or step; an event argument is one of "int", "float", "string".
    // Without a length the clip ends at its last key or event. A damaged track, key or event is
    // logged under source and left out; the rest is kept. nullopt only when the document is not
    // an object.
    static std::optional<AnimationClip> from_json(const nlohmann::ordered_json& doc,
                                                  std::string_view source);
    // Reads a clip resource by path ("Anim/goodjob_ok"); nullptr (logged) when missing or damaged.
    static std::shared_ptr<const AnimationClip> load(std::string_view path);

private:
    static std::optional<AnimationClip> read_file(std::string_view path);

public:
};

}  // namespace eng
