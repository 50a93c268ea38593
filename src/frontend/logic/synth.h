// The synthesiser: turns the sound parameters of the level data into
// samples at start, so the game ships no sound files. Pure code without
// SDL: the mixer (audio_mixer.h) converts the samples for the device.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sound_params.h"

namespace frontend {

// The gain of a one-shot's envelope at `t` seconds: a linear rise over the
// attack, full during the sustain, a curved fall to 0 over the decay, and
// 0 outside the sound.
float Envelope(const engine::SoundParams& p, float t);

// The pitch in Hz at `t` seconds: the slide from the start to the end
// frequency (even steps in pitch, not in Hz), the arpeggio's ratio and the
// vibrato.
float PitchAt(const engine::SoundParams& p, float t);

// One voice (or a whole tune, for music) as mono samples in -1..1 at
// `sampleRate`, exactly Length() seconds long. Noise comes from a fixed
// seed, so a sound is the same on every start.
std::vector<float> RenderSound(const engine::SoundParams& p, int sampleRate);

}  // namespace frontend
