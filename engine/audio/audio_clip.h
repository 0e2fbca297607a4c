#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A named mono sound: float samples (nominally within [-1, 1]) at a sample rate. Clips never change once
/// made, so every source and voice that plays one shares it through a pointer to const.
class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  /// A rate outside [1000, 192000] Hz is a programming error (asserted) and is clamped into that range.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

  static std::shared_ptr<const AudioClip> make(std::string name, std::vector<float> samples,
                                               int sampleRate = kDefaultSampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
  }

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frameCount() const { return static_cast<int64_t>(samples_.size()); }
  bool empty() const { return samples_.empty(); }
  /// Seconds at pitch 1.
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
