#pragma once

#include "content/sound/synth/signal.h"

namespace content::music {

/// Main menu: calm but uneasy, A minor, a bell motif over rolling arpeggios.
synth::Samples menuTheme();
/// Zombie waves: driving and dark, E phrygian, galloping bass, four on the floor.
synth::Samples zombieTheme();
/// Defusal stages: tactical, D minor, a ticking clock over a half-time beat.
synth::Samples defusalTheme();

/// Stings, played once.
synth::Samples stageClearJingle();
synth::Samples gameOverSting();
synth::Samples waveStartSting();

}  // namespace content::music
