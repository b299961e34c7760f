/*
 * Turns a resource path into decoded samples: read_file() finds the file and reads it whole,
 * from_wav() decodes the bytes, and the constructor derives frame count and length. load() goes
 * through AudioClipCache, which calls read_file() on a miss. Each failure on the way logs one
 * error and gives an empty pointer.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip_cache.h"
#include "engine/audio/wav_reader.h"
#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"

namespace eng {
namespace {

constexpr std::streamsize MAX_CLIP_FILE_BYTES = 64 * 1024 * 1024;  // bytes; longer than any cue

}  // namespace

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sample_rate_(sample_rate > 0 ? sample_rate : 1),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)) {
    // The division drops a trailing partial frame and the resize cuts its samples: 7 samples on 2
    // channels give 3 frames and keep 6 samples. Raising a non-positive rate or channel count to 1
    // above keeps both divisions here valid.
    frames_ = static_cast<int64_t>(samples_.size() / static_cast<size_t>(channels_));
    samples_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
    length_ = static_cast<double>(frames_) / sample_rate_;
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resource_path) {
    return AudioClipCache::get(resource_path);
}

std::shared_ptr<AudioClip> AudioClip::from_wav(std::string name, std::span<const uint8_t> bytes) {
    WavResult wav = WavReader::read(bytes);
    if (!wav.ok) {
        Log::error("Audio clip {0} not loaded: {1}", name, wav.error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), wav.sound.sample_rate, wav.sound.channels,
                                       std::move(wav.sound.samples));
}

std::shared_ptr<AudioClip> AudioClip::read_file(std::string_view resource_path) {
    const auto file = ResourceFiles::find(resource_path);
    if (!file) {
        Log::error("Audio clip not found: {0}", resource_path);
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg() gives its size; -1 stands for a failed open and
    // is rejected below, before the size is used to allocate.
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
    if (size < 0 || size > MAX_CLIP_FILE_BYTES) {
        Log::error("Audio clip {0} not loaded: unreadable or too large", resource_path);
        return nullptr;
    }
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size) {
        Log::error("Audio clip {0} not loaded: read failed", resource_path);
        return nullptr;
    }
    return AudioClip::from_wav(std::string(resource_path), bytes);
}

}  // namespace eng
