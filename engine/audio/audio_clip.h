// A decoded sound: interleaved signed 16-bit PCM with its rate and channel count. The length is
// known from the data alone, so sources on the silent backend finish exactly as on a device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples);

    // The clip behind a resource path ("Sound/Jump" -> Sound/Jump.wav), loaded once and shared.
    // Empty (with one error line) when the file is missing or damaged.
    static std::shared_ptr<AudioClip> load(std::string_view resource_path);
    // Reads and decodes the file behind a resource path, bypassing the cache.
    static std::shared_ptr<AudioClip> read_file(std::string_view resource_path);
    // A clip from WAV bytes; empty (with one error line naming `name`) when they do not decode.
    static std::shared_ptr<AudioClip> from_wav(std::string name, std::span<const uint8_t> bytes);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double length() const { return length_; }  // seconds
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int sample_rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    double length_ = 0.0;
    std::vector<int16_t> samples_;
};

}  // namespace eng
