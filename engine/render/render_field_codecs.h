// Document forms of the render components' compound fields:
//   material:  {"shader": "standard", "_Color": [r, g, b, a], "_TintColor": [...]}
//   particle settings: {"duration": 1.0, "loop": false, "emission_rate": 30, ...} (the names
//              of ParticleSystem::Settings; left-out keys keep their defaults)
//   animator states: {"goodjob": "Anim/goodjob"}: state name to clip resource path
// Included where the engine registers its components.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/resources/field_codec.h"

namespace eng {

// Reads into a fresh Material and hands it over at the end, so a failed read leaves out as it was,
// and whoever shares the old pointer keeps the old material. Read and write share the convention
// that "shader" is the shader name and any other key is a colour.
template <>
struct FieldCodec<std::shared_ptr<Material>> : PlainCodec {
    static bool read(const Json& j, std::shared_ptr<Material>& out, const FieldReadContext& ctx,
                     std::string& why) {
        if (!j.is_object()) return (why = "expected an object of shader and colours", false);
        auto m = std::make_shared<Material>();
        for (const auto& [key, value] : j.items()) {
            if (key == "shader") {
                if (!FieldCodec<std::string>::read(value, m->shader_ref(), ctx, why)) return false;
                continue;
            }
            glm::vec4 c{1.0f};
            if (!FieldCodec<glm::vec4>::read(value, c, ctx, why)) {
                // Nested errors gain the key on the way out, so why names the colour that failed.
                why = "colour \"" + key + "\": " + why;
                return false;
            }
            m->set_color(key, c);
        }
        out = std::move(m);
        return true;
    }
    static Json write(const std::shared_ptr<Material>& m, const FieldWriteContext& ctx) {
        Json j = Json::object();
        // No material is written as {}, which reads back as a default Material and not as null.
        if (!m) return j;
        j["shader"] = m->shader();
        for (const auto& [key, c] : m->colors()) j[key] = FieldCodec<glm::vec4>::write(c, ctx);
        return j;
    }
};

template <>
struct FieldCodec<ParticleSystem::Settings> : PlainCodec {
    using Settings = ParticleSystem::Settings;

    // The one list that ties a document key to its member. read() and write() both walk it with
    // their own callback, so a setting has to be listed here to be read or written, and renaming a
    // key here changes the document format both ways.
    template <class F>
    static void each(F&& f, Settings& s) {
        f("duration", s.duration);
        f("loop", s.loop);
        f("play_on_awake", s.play_on_awake);
        f("start_lifetime", s.start_lifetime);
        f("start_speed", s.start_speed);
        f("start_size", s.start_size);
        f("start_color", s.start_color);
        f("gravity_modifier", s.gravity_modifier);
        f("emission_rate", s.emission_rate);
        f("max_particles", s.max_particles);
        f("simulation_space", s.simulation_space);
        f("shape", s.shape);
        f("cone_angle", s.cone_angle);
        f("use_unscaled_time", s.use_unscaled_time);
    }

    static bool read(const Json& j, Settings& out, const FieldReadContext& ctx, std::string& why) {
        if (!j.is_object()) return (why = "expected an object of particle settings", false);
        // Starts from the values out already has, so left-out keys keep them; out changes only
        // once the whole object has been read.
        Settings s = out;
        bool ok = true;
        size_t known = 0;
        each(
            [&](const char* name, auto& member) {
                // After the first failure the remaining settings are skipped, so why keeps that
                // first message.
                if (!ok || !j.contains(name)) return;
                ++known;
                using V = std::remove_reference_t<decltype(member)>;
                if (!FieldCodec<V>::read(j[name], member, ctx, why)) {
                    why = std::string(name) + ": " + why;
                    ok = false;
                }
            },
            s);
        // A mistyped key matches no listed name and shows up in the count: {"duration": 1, "lop":
        // true} gives known 1 against a size of 2 and is refused.
        if (ok && known != j.size()) return (why = "unknown particle setting", false);
        if (ok) out = s;
        return ok;
    }
    static Json write(const Settings& v, const FieldWriteContext& ctx) {
        Json j = Json::object();
        // each() takes a mutable reference, so the walk goes over a copy.
        Settings s = v;
        each(
            [&](const char* name, auto& member) {
                using V = std::remove_reference_t<decltype(member)>;
                j[name] = FieldCodec<V>::write(member, ctx);
            },
            s);
        return j;
    }
};

template <>
struct FieldCodec<std::map<std::string, std::shared_ptr<const AnimationClip>>> : PlainCodec {
    using States = std::map<std::string, std::shared_ptr<const AnimationClip>>;

    static bool read(const Json& j, States& out, const FieldReadContext&, std::string& why) {
        if (!j.is_object()) return (why = "expected an object of state name to clip path", false);
        // Collected aside: one clip that does not load fails the whole read and leaves out with
        // its old states.
        States states;
        for (const auto& [name, path] : j.items()) {
            if (!path.is_string()) return (why = "state \"" + name + "\": expected a path", false);
            auto clip = AnimationClip::load(path.get<std::string>());
            if (!clip) return (why = "state \"" + name + "\": clip did not load", false);
            states.emplace(name, std::move(clip));
        }
        out = std::move(states);
        return true;
    }
    static Json write(const States& v, const FieldWriteContext&) {
        Json j = Json::object();
        // A state without a clip keeps its name, with an empty path.
        for (const auto& [name, clip] : v) j[name] = clip ? clip->name : std::string();
        return j;
    }
};

}  // namespace eng
