// The parameters of a synthesised sound, as level data writes them in
// sounds/*.json, and their checks. The loader reads every definition with
// ReadSoundParams, so a bad sound file is refused at start in every mode
// (the window's synthesiser and a headless run alike).
//
// A one-shot effect:
//   {"name": "pistol", "wave": "square", "frequency": 880, "frequencyEnd": 220,
//    "attack": 0, "sustain": 0.02, "decay": 0.12, "volume": 0.4, "duty": 0.3}
// A looping tune (the music):
//   {"name": "bgm", "loop": true, "volume": 0.3,
//    "music": {"tempo": 128, "stepsPerBeat": 2,
//              "tracks": [{"wave": "square", "duty": 0.25, "volume": 0.5, "notes": "C5 - E5 G5 | . G5 E5 C5"}]}}
// Notes: a name and an octave (C4, F#5, Bb3) starts a note, "-" holds the
// previous one for another step, "." is a step of silence, "|" is only a
// bar line for the reader.
#pragma once

#include <string>
#include <vector>

#include "engine/field_types.h"

namespace engine {

class StructReader;

enum class Wave { Square, Sine, Saw, Triangle, Noise };

// One voice of a tune: its notes, one entry per step.
struct MusicTrack {
    Wave wave = Wave::Square;
    float duty = 0.5f;      // square waves: share of the period spent high, 0.01..0.99
    float volume = 0.5f;    // 0..1, before the sound's own volume
    float attack = 0.005f;  // seconds of fade-in of every note
    float decay = 0.25f;    // seconds over which a held note falls to half
    float lowpass = 0.0f;   // Hz of a gentle low-pass filter; 0: none
    // Per step: the frequency in Hz of a note that starts there, 0 for a
    // rest, -1 for a step that holds the previous note.
    std::vector<float> steps;
};

struct SoundParams {
    Wave wave = Wave::Square;
    float frequency = 440.0f;     // Hz at the start
    float frequencyEnd = 440.0f;  // Hz at the end (a slide); the start frequency when not given
    float attack = 0.0f;          // seconds rising to full volume
    float sustain = 0.1f;         // seconds at full volume
    float decay = 0.1f;           // seconds falling to silence
    float volume = 0.5f;          // 0..1
    float duty = 0.5f;            // square waves: share of the period spent high
    float vibratoDepth = 0.0f;    // share of the pitch, 0..1
    float vibratoRate = 0.0f;     // Hz
    float lowpass = 0.0f;         // Hz of a gentle low-pass filter; 0: none
    std::vector<float> arpeggio;  // pitch ratios stepped through, every `arpeggioStep` seconds
    float arpeggioStep = 0.0f;
    bool loop = false;            // a looping source (the music); one-shots ignore it

    // A tune instead of one voice: tempo in beats per minute.
    bool isMusic = false;
    float tempo = 120.0f;
    int stepsPerBeat = 2;
    std::vector<MusicTrack> tracks;

    float Length() const;  // seconds: the envelope's, or one pass of the tune
};

// Reads and checks one sound definition (its "name" included) through the
// reader of its file.
void ReadSoundEntry(const Json& j, SoundParams& out, StructReader& reader);

// The same for a definition alone (the window's mixer). Returns "" or the
// problem; on a problem `field` names the key at fault (empty when it is
// the whole entry).
std::string ReadSoundParams(const Json& j, SoundParams& out, std::string& field);

// The frequency in Hz of a note name such as "A4" (440), "C#5", "Bb3";
// 0 when the name is not a note.
float NoteFrequency(const std::string& note);

}  // namespace engine
