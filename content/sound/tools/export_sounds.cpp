// Writes every generated sound as a 16-bit WAV and prints what can be checked without ears: length, peak and
// RMS level, brightness, the balance of low, mid and high energy, and for loops the size of the seam.
//
//   hardpoint_sound_export [folder]     (default: ./sounds)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/sound/generated_sound.h"

namespace {

// The lowest byte goes out first whatever the host's byte order: 44100 (0xAC44) in 4 bytes becomes
// 44 AC 00 00.
void writeLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const content::GeneratedSound& sound) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data header make 36, then the samples.
  writeLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  writeLittleEndian(out, 16, 4);  // format chunk size
  writeLittleEndian(out, 1, 2);   // PCM
  writeLittleEndian(out, 1, 2);   // mono
  writeLittleEndian(out, static_cast<uint32_t>(sound.sampleRate), 4);
  writeLittleEndian(out, static_cast<uint32_t>(sound.sampleRate * 2), 4);
  writeLittleEndian(out, 2, 2);   // bytes per frame
  writeLittleEndian(out, 16, 2);  // bits per sample
  out.write("data", 4);
  writeLittleEndian(out, dataBytes, 4);
  for (float s : sound.samples) {
    // Clamping comes before scaling because a sample of 1.5 would give 49151, beyond int16_t. Full
    // scale maps to 32767 and -32767.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    writeLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  return static_cast<bool>(out);
}

// In-place forward transform, unscaled. The size must be a power of two, since both the reordering
// and the passes halve or double their way through it.
void fft(std::vector<std::complex<float>>& x) {
  const size_t n = x.size();
  // j runs through the bit-reversed values of i by adding one from the top bit down: for n = 8, i
  // = 1, 2, 3 give j = 4, 2, 6. The test i < j swaps each pair once instead of swapping it back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Each pass joins neighbouring transforms of len / 2 into one of len; u and v are copies, so the
  // two writes don't disturb each other.
  for (size_t len = 2; len <= n; len <<= 1) {
    const float angle = -2 * 3.14159265f / static_cast<float>(len);
    const std::complex<float> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<float> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = x[i + k];
        const auto v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// The centroid is the energy-weighted mean frequency. The band shares add up to about 1, or stay 0
// for silence.
struct Brightness {
  float centroidHz = 0;
  float bands[4] = {};  // share of energy below 250 Hz, 250-2000, 2000-6000, above 6000
};

Brightness brightnessOf(const std::vector<float>& samples, int sampleRate) {
  constexpr size_t kFrame = 2048;
  Brightness result;
  double total = 0, weighted = 0;
  double bands[4] = {};
  std::vector<std::complex<float>> frame(kFrame);
  // Frames overlap by half, so what one window fades out the next one weighs fully: 4096 samples
  // give frames at 0, 1024 and 2048. The max() still grants one zero-padded frame to a sound
  // shorter than kFrame.
  for (size_t start = 0; start + kFrame <= std::max(samples.size(), kFrame); start += kFrame / 2) {
    for (size_t i = 0; i < kFrame; ++i) {
      const float window = 0.5f - 0.5f * std::cos(2 * 3.14159265f * i / kFrame);
      frame[i] = start + i < samples.size() ? samples[start + i] * window : 0.0f;
    }
    fft(frame);
    // Bin 0 is a constant offset, not tone, and the upper half mirrors the lower for real input,
    // so both are left out.
    for (size_t k = 1; k < kFrame / 2; ++k) {
      const double energy = std::norm(frame[k]);
      const double hz = static_cast<double>(k) * sampleRate / kFrame;
      total += energy;
      weighted += energy * hz;
      bands[hz < 250 ? 0 : hz < 2000 ? 1 : hz < 6000 ? 2 : 3] += energy;
    }
  }
  if (total > 0) {
    result.centroidHz = static_cast<float>(weighted / total);
    for (int b = 0; b < 4; ++b) result.bands[b] = static_cast<float>(bands[b] / total);
  }
  return result;
}

// For amplitudes, not energies: 0.5 gives about -6 dB. Zero has no logarithm and prints as -999.
float toDb(double gain) { return gain > 0 ? static_cast<float>(20 * std::log10(gain)) : -999.0f; }

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "sounds";
  std::filesystem::create_directories(folder);

  // The clock brackets generation alone, so analysis and file writing don't count in the time
  // printed at the end.
  const auto begin = std::chrono::steady_clock::now();
  const std::vector<content::GeneratedSound> sounds = content::generateSounds();
  const auto end = std::chrono::steady_clock::now();

  std::printf("%-16s %6s %7s %7s %7s %7s %7s  %-19s %8s %8s\n", "id", "sec", "peakdB", "rmsdB", "zcr/s",
              "centHz", "edge", "low/mid/high/air %", "seam", "p99step");
  for (const content::GeneratedSound& sound : sounds) {
    const auto& s = sound.samples;
    double sumSquares = 0;
    float peak = 0;
    int crossings = 0;
    std::vector<float> steps;
    for (size_t i = 0; i < s.size(); ++i) {
      sumSquares += static_cast<double>(s[i]) * s[i];
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) {
        // Zero counts as positive here. A plain tone crosses twice a cycle, so 440 Hz shows as
        // about 880 per second.
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        steps.push_back(std::abs(s[i] - s[i - 1]));
      }
    }
    // Sorted so that the 99th percentile can be read by index: of 200 steps it is number 198,
    // counted from 0.
    std::sort(steps.begin(), steps.end());
    const float seconds = static_cast<float>(s.size()) / sound.sampleRate;
    const Brightness tone = brightnessOf(s, sound.sampleRate);
    const float edge = s.empty() ? 0 : std::max(std::abs(s.front()), std::abs(s.back()));
    // The jump a loop makes from its last sample back to its first. Compare it with p99step: a
    // seam no larger than that is no bigger than steps the sound already contains.
    const float seam = s.empty() ? 0 : std::abs(s.back() - s.front());
    std::printf("%-16s %6.2f %7.1f %7.1f %7.0f %7.0f %7.4f  %4.0f %4.0f %4.0f %4.0f %8.4f %8.4f%s\n",
                sound.id.c_str(), seconds, toDb(peak),
                toDb(std::sqrt(sumSquares / std::max<size_t>(1, s.size()))),
                crossings / std::max(seconds, 1e-6f), tone.centroidHz, edge, 100 * tone.bands[0],
                100 * tone.bands[1], 100 * tone.bands[2], 100 * tone.bands[3], seam,
                steps.empty() ? 0 : steps[steps.size() * 99 / 100], sound.loop ? "  loop" : "");
    if (!writeWav(folder / (sound.id + ".wav"), sound)) {
      std::fprintf(stderr, "could not write %s\n", (folder / (sound.id + ".wav")).c_str());
      return 1;
    }
  }
  std::printf("%zu sounds generated in %.0f ms\n", sounds.size(),
              std::chrono::duration<double, std::milli>(end - begin).count());
  return 0;
}
