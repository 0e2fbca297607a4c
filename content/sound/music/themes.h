#pragma once

#include "content/sound/synth/signal.h"

namespace content::music {

/// One chord a bar, as the bass's low and high note and the pad's voicing.
struct Bar {
  const char* low;
  const char* high;
  const char* chord;
};

/// Main menu: calm but uneasy, A minor, a bell motif over rolling arpeggios.
synth::Samples menuTheme();
/// Zombie waves: driving and dark, E phrygian, galloping bass, four on the floor.
synth::Samples zombieTheme();
/// Defusal stages: tactical, D minor, a ticking clock over a half-time beat.
synth::Samples defusalTheme();
/// Between stages and in either mode: a march in C minor that builds from a ticking clock to the breach.
synth::Samples breachTheme();

/// Stings, played once.
synth::Samples stageClearJingle();
synth::Samples gameOverSting();
synth::Samples waveStartSting();

}  // namespace content::music
