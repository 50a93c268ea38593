// A small retro synthesiser: one oscillator per voice (square, sine, saw,
// triangle or noise), a pitch slide, vibrato, arpeggio, an envelope and a
// gentle low-pass; tunes are voices played note by note.
#include "frontend/logic/synth.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kFadeIn = 0.001f;   // seconds: even a hard attack starts without a click
constexpr float kFadeOut = 0.003f;  // seconds: and ends without one
constexpr float kNoteRelease = 0.015f;

// A fixed-seed generator for noise: sounds are the same on every start and
// never touch the game's own random numbers.
struct Noise {
    uint32_t state = 0x9e3779b9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
    }
};

// The oscillator: a phase in 0..1 advanced by the pitch.
struct Oscillator {
    Oscillator(engine::Wave w, float d) : wave(w), duty(d) {}
    engine::Wave wave;
    float duty;
    float phase = 0.0f;
    float held = 0.0f;  // noise: the value held for half a period
    Noise noise;

    float Next(float hz, int sampleRate) {
        float out = 0.0f;
        switch (wave) {
            // Centred on zero at any duty, so a thin pulse carries no offset that clicks.
            case engine::Wave::Square: out = 1.4f * (phase < duty ? 1.0f - duty : -duty); break;
            case engine::Wave::Sine: out = std::sin(kTwoPi * phase); break;
            case engine::Wave::Saw: out = 0.8f * (2.0f * phase - 1.0f); break;
            case engine::Wave::Triangle: out = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
            case engine::Wave::Noise: out = held; break;
        }
        float before = phase;
        phase += hz / static_cast<float>(sampleRate);
        if (wave == engine::Wave::Noise && (phase >= 1.0f || (before < 0.5f && phase >= 0.5f))) held = noise.Next();
        phase -= std::floor(phase);
        return out;
    }
};

struct LowPass {
    float alpha = 1.0f;
    float y = 0.0f;
    LowPass(float cutoff, int sampleRate) {
        if (cutoff > 0.0f) alpha = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(sampleRate));
    }
    float Next(float x) { return y += alpha * (x - y); }
};

size_t SamplesFor(float seconds, int sampleRate) {
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

std::vector<float> RenderVoice(const engine::SoundParams& p, int sampleRate) {
    std::vector<float> out(SamplesFor(p.Length(), sampleRate));
    float length = p.Length();
    Oscillator osc(p.wave, p.duty);
    LowPass filter(p.lowpass, sampleRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float edge = std::min({1.0f, t / kFadeIn, (length - t) / kFadeOut});
        float s = osc.Next(PitchAt(p, t), sampleRate) * Envelope(p, t) * std::max(0.0f, edge);
        out[i] = filter.Next(s) * p.volume;
    }
    return out;
}

// Adds one note of a track to `out` from sample `start` for `seconds`.
void AddNote(const engine::MusicTrack& track, float hz, float seconds, size_t start, int sampleRate,
             std::vector<float>& out) {
    Oscillator osc(track.wave, track.duty);
    size_t n = SamplesFor(seconds, sampleRate);
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float rise = track.attack > 0.0f ? std::min(1.0f, t / track.attack) : std::min(1.0f, t / kFadeIn);
        float fall = std::pow(0.5f, std::max(0.0f, t - track.attack) / track.decay);
        float release = std::clamp((seconds - t) / kNoteRelease, 0.0f, 1.0f);
        out[start + i] += osc.Next(hz, sampleRate) * rise * fall * release * track.volume;
    }
}

std::vector<float> RenderTune(const engine::SoundParams& p, int sampleRate) {
    std::vector<float> out(SamplesFor(p.Length(), sampleRate), 0.0f);
    float step = 60.0f / (p.tempo * static_cast<float>(p.stepsPerBeat));
    for (const engine::MusicTrack& track : p.tracks) {
        std::vector<float> voice(out.size(), 0.0f);
        for (size_t i = 0; i < track.steps.size(); ++i) {
            float hz = track.steps[i];
            if (hz <= 0.0f) continue;  // a rest or a hold
            size_t held = 1;
            while (i + held < track.steps.size() && track.steps[i + held] < 0.0f) ++held;
            size_t start = SamplesFor(static_cast<float>(i) * step, sampleRate);
            AddNote(track, hz, static_cast<float>(held) * step, start, sampleRate, voice);
        }
        LowPass filter(track.lowpass, sampleRate);
        for (size_t i = 0; i < out.size(); ++i) out[i] += filter.Next(voice[i]);
    }
    for (float& s : out) s = std::clamp(s * p.volume, -1.0f, 1.0f);
    return out;
}

}  // namespace

float Envelope(const engine::SoundParams& p, float t) {
    if (t < 0.0f) return 0.0f;
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.sustain) return 1.0f;
    t -= p.sustain;
    if (t >= p.decay) return 0.0f;
    float left = 1.0f - t / p.decay;
    return left * left;
}

float PitchAt(const engine::SoundParams& p, float t) {
    float length = p.Length();
    float u = length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 0.0f;
    float hz = p.frequency * std::pow(p.frequencyEnd / p.frequency, u);
    if (!p.arpeggio.empty()) {
        size_t i = p.arpeggioStep > 0.0f ? static_cast<size_t>(std::max(0.0f, t) / p.arpeggioStep) : 0;
        hz *= p.arpeggio[std::min(i, p.arpeggio.size() - 1)];
    }
    if (p.vibratoDepth > 0.0f) hz *= 1.0f + p.vibratoDepth * std::sin(kTwoPi * p.vibratoRate * t);
    return hz;
}

std::vector<float> RenderSound(const engine::SoundParams& p, int sampleRate) {
    if (sampleRate <= 0) return {};
    return p.isMusic ? RenderTune(p, sampleRate) : RenderVoice(p, sampleRate);
}

}  // namespace frontend
