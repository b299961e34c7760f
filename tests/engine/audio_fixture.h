// Audio tests: a clean engine, a throw-away resource folder for WAV files and captured log lines.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio_wav_writer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"
#include "engine_fixture.h"
#include "platform/temp_folder.h"

namespace test {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::ResourceFiles::set_root(root_.path());
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            lines_.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::Log::set_sink({});
        eng::ResourceFiles::set_root({});
    }

    // Writes Sound/<name>.wav and returns its resource path.
    std::string add_sound(const std::string& name, const std::vector<uint8_t>& bytes) {
        write_file(root_ / "Sound" / (name + ".wav"), bytes);
        return "Sound/" + name;
    }
    static std::shared_ptr<eng::AudioClip> clip_of(double seconds, const WavFormat& format = {}) {
        return eng::AudioClip::from_wav("tone", make_wav_seconds(seconds, format));
    }
    // A fresh object holding a source with the clip; play_on_awake off unless asked.
    static eng::AudioSource* make_source(std::shared_ptr<eng::AudioClip> clip,
                                         bool play_on_awake = false) {
        auto* object = eng::GameObject::create("speaker");
        return object->add_component<eng::AudioSource>(std::move(clip), play_on_awake);
    }
    int count(eng::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines_) n += l.level == level ? 1 : 0;
        return n;
    }

    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    TempFolder root_;
    std::vector<Line> lines_;
};

}  // namespace test
