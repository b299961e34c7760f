/*
 * Turns clip JSON into AnimationClip values and samples their tracks at a given time. A load goes
 * through the resource cache to read_file, which parses the text and hands it to from_json; that
 * collects the usable tracks and events, sorts them and settles the length. Damaged entries are
 * logged and dropped on the way, so each track built from a document has at least one key.
 * Sampling relies on sorted keys, so a clip put together in code needs normalize before it is
 * played.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

std::optional<TrackProperty> parse_property(const std::string& name) {
    if (name == "local_position") return TrackProperty::kLocalPosition;
    if (name == "local_euler_angles") return TrackProperty::kLocalEulerAngles;
    if (name == "local_scale") return TrackProperty::kLocalScale;
    if (name == "active") return TrackProperty::kActive;
    return std::nullopt;
}

// A NaN time would break the ordering that the sorts in normalize depend on.
bool finite_time(const Json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

std::optional<glm::vec3> parse_value(const Json& v, TrackProperty property) {
    // The flag travels in x alone: true becomes (1, 0, 0). A number is refused here, even 0 or 1.
    if (property == TrackProperty::kActive) {
        if (v.is_boolean()) return glm::vec3(v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f);
        return std::nullopt;
    }
    if (!v.is_array() || v.size() != 3) return std::nullopt;
    glm::vec3 out{};
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) return std::nullopt;
        out[i] = v[i].get<float>();
    }
    return out;
}

std::optional<AnimationTrack> parse_track(const Json& t, std::string_view source, size_t index) {
    // The document is const, where operator[] must not be used on an absent key, so contains is
    // asked first.
    if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) {
        Log::error("Clip {0}: track {1} has no property; left out", source, index);
        return std::nullopt;
    }
    AnimationTrack track;
    const auto property = parse_property(t["property"].get<std::string>());
    if (!property) {
        Log::error("Clip {0}: track {1} has unknown property \"{2}\"; left out", source, index,
                   t["property"].get<std::string>());
        return std::nullopt;
    }
    track.property = *property;
    // Without a path the track keeps an empty one and drives the animated object itself.
    if (t.contains("path")) {
        if (!t["path"].is_string()) {
            Log::error("Clip {0}: track {1} path is not a text; left out", source, index);
            return std::nullopt;
        }
        track.path = t["path"].get<std::string>();
    }
    const std::string interp = t.value("interpolation", std::string("linear"));
    // An active track steps whatever it asks for, so an unknown interpolation on one is not
    // reported.
    if (interp == "step" || track.property == TrackProperty::kActive) {
        track.interpolation = TrackInterpolation::kStep;
    } else if (interp != "linear") {
        Log::error("Clip {0}: track {1} has unknown interpolation \"{2}\"; linear used", source,
                   index, interp);
    }
    // Keys that are missing or not an array skip the loop and end in the "no usable keys" case
    // below.
    const Json keys = t.value("keys", Json::array());
    for (size_t k = 0; keys.is_array() && k < keys.size(); ++k) {
        const Json& key = keys[k];
        const auto value = key.is_object() && key.contains("value")
                               ? parse_value(key["value"], track.property)
                               : std::nullopt;
        // Time 0 is allowed, a negative one is not. The object test comes first because the
        // lookups after it need an object.
        if (!key.is_object() || !key.contains("time") || !finite_time(key["time"]) ||
            key["time"].get<float>() < 0.0f || !value) {
            Log::error("Clip {0}: track {1} key {2} is damaged; left out", source, index, k);
            continue;
        }
        track.keys.push_back({key["time"].get<float>(), *value});
    }
    // from_json reads keys.back() of each track it keeps, so an empty one must not get through.
    if (track.keys.empty()) {
        Log::error("Clip {0}: track {1} has no usable keys; left out", source, index);
        return std::nullopt;
    }
    return track;
}

std::optional<AnimationEvent> parse_event(const Json& e, std::string_view source, size_t index) {
    if (!e.is_object() || !e.contains("time") || !finite_time(e["time"]) ||
        e["time"].get<float>() < 0.0f || !e.contains("method") || !e["method"].is_string() ||
        e["method"].get<std::string>().empty()) {
        Log::error("Clip {0}: event {1} needs a time and a method; left out", source, index);
        return std::nullopt;
    }
    AnimationEvent event{e["time"].get<float>(), e["method"].get<std::string>(), {}};
    // The first entry of a fitting type wins, in this order. An "int" of 1.5 is passed over, so a
    // "string" beside it would be used; with nothing else the event is kept without an argument. A
    // "float" of 2 is accepted, since any JSON number will do.
    if (e.contains("int") && e["int"].is_number_integer()) {
        event.arg = AnimationEventArg(e["int"].get<int>());
    } else if (e.contains("float") && e["float"].is_number()) {
        event.arg = AnimationEventArg(e["float"].get<float>());
    } else if (e.contains("string") && e["string"].is_string()) {
        event.arg = AnimationEventArg(e["string"].get<std::string>());
    } else if (e.contains("int") || e.contains("float") || e.contains("string")) {
        Log::error("Clip {0}: event {1} argument has the wrong type; sent without one", source,
                   index);
    }
    return event;
}

}  // namespace

glm::vec3 AnimationTrack::sample(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key strictly after t; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    // The early returns leave t between the first and last key times, so next is neither begin()
    // nor end(). Of several keys at the same time the last one becomes a: with keys at 0, 0.5, 0.5
    // and 1, t = 0.5 starts from the second 0.5 key, which makes a clean jump.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // In sorted keys b is later than a; the time test keeps unsorted ones from dividing by zero.
    if (interpolation == TrackInterpolation::kStep || property == TrackProperty::kActive ||
        b.time <= a.time) {
        return a.value;
    }
    // With keys at 0 s and 0.5 s, t = 0.2 gives a weight of 0.4.
    return glm::mix(a.value, b.value, (t - a.time) / (b.time - a.time));
}

int AnimationEventArg::int_value() const {
    if (is_int()) return std::get<int>(value_);
    // Truncates toward zero: 2.7 reads as 2 and -2.7 as -2.
    if (is_float()) return static_cast<int>(std::get<float>(value_));
    return 0;
}

float AnimationEventArg::float_value() const {
    if (is_float()) return std::get<float>(value_);
    if (is_int()) return static_cast<float>(std::get<int>(value_));
    return 0.0f;
}

const std::string& AnimationEventArg::string_value() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return is_string() ? std::get<std::string>(value_) : empty;
}

// Must run again after keys or events are added: sample does a binary search over the keys, and
// the animator stops at the first event beyond its step.
void AnimationClip::normalize() {
    for (auto& track : tracks) {
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::optional<AnimationClip> AnimationClip::from_json(const Json& doc, std::string_view source) {
    if (!doc.is_object()) {
        Log::error("Clip {0}: the document is not an object", source);
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = std::string(source);
    clip.loop = doc.value("loop", false);
    const Json tracks = doc.value("tracks", Json::array());
    // The index in log messages is the entry's place in the document, not in the kept list. A
    // value that is not an array counts as no entries.
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
        if (auto track = parse_track(tracks[i], source, i))
            clip.tracks.push_back(std::move(*track));
    }
    const Json events = doc.value("events", Json::array());
    for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
        if (auto event = parse_event(events[i], source, i))
            clip.events.push_back(std::move(*event));
    }
    clip.normalize();

    // Without a length the clip ends at its last key or event.
    float last = 0.0f;
    // After normalize the last key is the latest, and parse_track returns no track without keys,
    // so back() is valid.
    for (const auto& t : clip.tracks) last = std::max(last, t.keys.back().time);
    for (const auto& e : clip.events) last = std::max(last, e.time);
    if (doc.contains("length")) {
        // A given length wins even when it is shorter than the content: with a length of 1, an
        // event at 1.5 s is not reached.
        if (finite_time(doc["length"]) && doc["length"].get<float>() >= 0.0f) {
            clip.length = doc["length"].get<float>();
        } else {
            Log::error("Clip {0}: length is not a time; {1} s used", source, last);
            clip.length = last;
        }
    } else {
        clip.length = last;
    }
    // A loop of length 0 would use up no time per round, so the animator could never work off its
    // step.
    if (clip.loop && clip.length <= 0.0f) {
        Log::error("Clip {0}: a looping clip needs a length above 0; played once", source);
        clip.loop = false;
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view path) {
    // Shared through the resource cache: every copy of an animated effect uses one clip.
    static const bool loader_set = [] {
        Resources::set_loader<AnimationClip>([](std::string_view p) {
            auto clip = read_file(p);
            return clip ? std::make_shared<AnimationClip>(std::move(*clip)) : nullptr;
        });
        return true;
    }();
    (void)loader_set;
    return Resources::load<AnimationClip>(path);
}

std::optional<AnimationClip> AnimationClip::read_file(std::string_view path) {
    const auto text = ResourceFiles::read_text(path);
    if (!text) return std::nullopt;
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::error("Clip {0}: not valid JSON", path);
        return std::nullopt;
    }
    return from_json(doc, path);
}

}  // namespace eng
