#pragma once

namespace content::synth {

/// The cheapest smoothing filter: 6 dB per octave.
class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000) { setCutoff(cutoffHz); }
  void setCutoff(float hz);
  float lowpass(float x) { return state_ += coefficient_ * (x - state_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float coefficient_ = 1;
  float state_ = 0;
};

/// A second-order filter with fixed coefficients (the audio-EQ cookbook shapes), transposed direct form II.
class Biquad {
 public:
  static Biquad lowpass(float hz, float q = 0.707f);
  static Biquad highpass(float hz, float q = 0.707f);
  /// Unity gain at the centre.
  static Biquad bandpass(float hz, float q);
  static Biquad peaking(float hz, float q, float gainDb);

  float process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  Biquad(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_, b1_, b2_, a1_, a2_;
  float z1_ = 0, z2_ = 0;
};

/// A state-variable filter (trapezoidal, zero-delay feedback) that stays stable and clean while its cutoff
/// moves every sample: the swept filter of synth basses, whooshes and vowel formants.
class Svf {
 public:
  struct Out {
    float low, band, high;  // the band output has unity gain at the centre, whatever the q
  };
  Svf() { set(1000, 0.707f); }
  void set(float hz, float q);
  Out process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, k_ * v1, x - k_ * v1 - v2};
  }
  float lowpass(float x) { return process(x).low; }
  float bandpass(float x) { return process(x).band; }
  float highpass(float x) { return process(x).high; }

 private:
  float k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace content::synth
