// Voices, the sum and its limiter (see voice_mixer.h).
#include "frontend/logic/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

// Sums the playing voices into interleaved stereo and limits the result. Play and StartLoop build
// a Voice that points at samples held in sounds_, Start finds it a slot, and Mix advances the
// voices, drops finished one-shots and moves frame_ on, the clock that start times are measured
// by. A sound's map entry must outlive the voices that play it.
VoiceMixer::VoiceMixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {
    // Back to full gain with a time constant of 0.1 s.
    release_ = 1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(rate_)));
}

void VoiceMixer::AddSound(const std::string& name, std::vector<float> samples) {
    sounds_[name] = std::move(samples);
}

void VoiceMixer::SetVolumes(float music, float effects) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
}

void VoiceMixer::Start(Voice v) {
    // Decided once, from the names known now: a later SetMusic does not change voices that already
    // play.
    v.music = std::find(musicNames_.begin(), musicNames_.end(), v.name) != musicNames_.end();
    if (static_cast<int>(voices_.size()) >= kVoices) {
        // The oldest one-shot gives way; loops keep their place.
        auto oldest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (!it->loop && (oldest == voices_.end() || it->startedAt < oldest->startedAt)) oldest = it;
        // Every slot holds a loop, so the new voice is dropped.
        if (oldest == voices_.end()) return;
        voices_.erase(oldest);
    }
    voices_.push_back(std::move(v));
}

bool VoiceMixer::Play(const std::string& name, float volume, float pan) {
    auto it = sounds_.find(name);
    if (it == sounds_.end() || it->second.empty()) return false;
    // The same sound many times at once turns to noise: a fresh copy within
    // a few milliseconds is left out, and past a few copies the oldest gives way.
    const auto retrigger = static_cast<uint64_t>(kRetrigger * rate_);
    int copies = 0;
    auto oldest = voices_.end();
    for (auto v = voices_.begin(); v != voices_.end(); ++v) {
        if (v->loop || v->name != name) continue;
        // At 44100 Hz the window is 1102 frames. Only Mix moves frame_, so two starts between two
        // mixes are 0 frames apart and the second is left out.
        if (frame_ - v->startedAt < retrigger) return false;
        ++copies;
        if (oldest == voices_.end() || v->startedAt < oldest->startedAt) oldest = v;
    }
    if (copies >= kSameSoundAtOnce) voices_.erase(oldest);
    volume = std::clamp(volume, 0.0f, 1.0f);
    pan = std::clamp(pan, -1.0f, 1.0f);
    Voice v;
    v.samples = &it->second;
    v.name = name;
    // Pan only lowers the far side: 0.5 gives half the volume on the left and all of it on the
    // right.
    v.left = volume * std::min(1.0f, 1.0f - pan);
    v.right = volume * std::min(1.0f, 1.0f + pan);
    v.startedAt = frame_;
    Start(std::move(v));
    return true;
}

void VoiceMixer::StartLoop(uint64_t key, const std::string& name, float volume) {
    // A key holds one loop at most; the old one stops even when the new name is unknown.
    StopLoop(key);
    auto it = sounds_.find(name);
    if (it == sounds_.end() || it->second.empty()) return;
    Voice v;
    v.samples = &it->second;
    v.name = name;
    v.left = v.right = std::clamp(volume, 0.0f, 1.0f);
    v.loop = true;
    v.key = key;
    v.startedAt = frame_;
    Start(std::move(v));
}

void VoiceMixer::StopLoop(uint64_t key) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.loop && v.key == key; }),
                  voices_.end());
}

void VoiceMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const float volume = v.music ? musicVolume_ : effectsVolume_;
        const float left = v.left * volume, right = v.right * volume;
        for (int i = 0; i < frames; ++i) {
            if (v.at >= s.size()) {
                if (!v.loop) break;
                v.at = 0;
            }
            float x = s[v.at++];
            out[2 * i] += x * left;
            out[2 * i + 1] += x * right;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.at >= v.samples->size(); }),
                  voices_.end());
    for (int i = 0; i < frames; ++i) {
        float l = out[2 * i] * master_, r = out[2 * i + 1] * master_;
        float peak = std::max(std::fabs(l), std::fabs(r));
        // Down at once to what this frame needs; back up slowly.
        float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        // One gain for both channels keeps the stereo balance. A peak of 1.94 needs 0.97 / 1.94 =
        // 0.5, taken at once; later frames each close a fixed share of the distance to 1.
        gain_ = needed < gain_ ? needed : gain_ + (1.0f - gain_) * release_;
        // The slow rise can pass what this frame allows, which would let it through above
        // kCeiling.
        if (gain_ > needed) gain_ = needed;
        out[2 * i] = l * gain_;
        out[2 * i + 1] = r * gain_;
    }
    frame_ += static_cast<uint64_t>(frames);
}

}  // namespace frontend
