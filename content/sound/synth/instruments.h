#pragma once

#include "content/sound/synth/song.h"

namespace content::synth {

// The band the music is played on. Each adds one voice into the buffer; drums ignore the pitch.

void kick(Samples& out, const Voice& voice);
void snare(Samples& out, const Voice& voice);
void clap(Samples& out, const Voice& voice);
void closedHat(Samples& out, const Voice& voice);
void openHat(Samples& out, const Voice& voice);
/// A dry wooden tick, the clock of tense music.
void rim(Samples& out, const Voice& voice);
void tom(Samples& out, const Voice& voice);
/// A low swell of noise that leads into the next bar.
void riser(Samples& out, const Voice& voice);

/// Soft sine bass for calm music.
void subBass(Samples& out, const Voice& voice);
/// Detuned saws through a resonant filter that snaps shut: drives a beat.
void sawBass(Samples& out, const Voice& voice);
/// Warm detuned saws that swell in and out: chords.
void pad(Samples& out, const Voice& voice);
/// A darker, slower pad with a slow beating between its voices.
void darkPad(Samples& out, const Voice& voice);
/// A short plucked string-like synth for arpeggios.
void pluck(Samples& out, const Voice& voice);
/// Two-operator FM bell.
void bell(Samples& out, const Voice& voice);
/// A singing saw-and-square lead with delayed vibrato.
void lead(Samples& out, const Voice& voice);
/// A brassy chord hit.
void stab(Samples& out, const Voice& voice);

}  // namespace content::synth
