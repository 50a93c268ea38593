// The game's own mixer, without SDL: voices of synthesised mono samples
// summed into one stereo stream, with a limiter on the sum so that stacked
// sounds (three at a kill, a rifle burst over the music) never clip. The
// limiter turns the whole mix down at once when a frame would pass the
// ceiling and lets it back up over a tenth of a second, so nothing is
// changed while the sum stays below the ceiling.
//
// The window's audio device (audio_mixer.h) calls Mix from its own thread;
// the caller locks around every call.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace frontend {

class VoiceMixer {
public:
    static constexpr float kCeiling = 0.97f;   // the loudest sample, a little under full scale
    static constexpr int kVoices = 32;         // sounds at once; the oldest one-shot gives way
    static constexpr int kSameSoundAtOnce = 4; // copies of one sound at once; the oldest gives way
    static constexpr double kRetrigger = 0.025;  // seconds within which a second start of a sound is left out

    explicit VoiceMixer(int sampleRate);

    // A sound, mono, -1..1, made once at start.
    void AddSound(const std::string& name, std::vector<float> samples);
    bool HasSound(const std::string& name) const { return sounds_.count(name) != 0; }

    // Starts a one-shot; `pan` -1 (left) .. 1 (right). Returns false when it
    // is left out (unknown, or the same sound started a moment ago).
    bool Play(const std::string& name, float volume, float pan);
    // A looping sound held by `key` (its source) until StopLoop.
    void StartLoop(uint64_t key, const std::string& name, float volume);
    void StopLoop(uint64_t key);
    // 0 silences everything (the app is away), 1 is full.
    void SetMasterGain(float gain) { master_ = gain < 0.0f ? 0.0f : gain; }
    // The player's volumes, 0..1: of the sounds named music, and of every
    // other. They reach the voices that sound already, the music's loop too.
    void SetMusic(std::vector<std::string> names) { musicNames_ = std::move(names); }
    void SetVolumes(float music, float effects);

    // Mixes the next `frames` stereo frames into `out` (left, right, ...),
    // never louder than kCeiling.
    void Mix(float* out, int frames);

    int playing() const { return static_cast<int>(voices_.size()); }
    float limiterGain() const { return gain_; }

private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::string name;
        size_t at = 0;           // next sample
        float left = 1.0f, right = 1.0f;
        bool loop = false;
        bool music = false;      // follows the music volume, else the effects volume
        uint64_t key = 0;        // loops: their source
        uint64_t startedAt = 0;  // frame of the mix it started at
    };
    void Start(Voice v);

    int rate_;
    std::map<std::string, std::vector<float>, std::less<>> sounds_;
    std::vector<Voice> voices_;
    uint64_t frame_ = 0;   // frames mixed so far: the mixer's clock
    float master_ = 1.0f;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    std::vector<std::string> musicNames_;
    float gain_ = 1.0f;    // the limiter's
    float release_;        // per frame, of the way back to 1
};

}  // namespace frontend
