// The game's sound through SDL2_mixer: every sound of the level data is
// synthesised once at start into a chunk; one-shots play on free channels
// (the same sound at most a few times at once, so a burst of hits stays
// pleasant), looping sources (the music) hold a channel of their own until
// they stop. Without an audio device the game runs silent.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio.h"

namespace engine {
class Assets;
}

namespace frontend {

class AudioMixer : public engine::AudioSink {
public:
    AudioMixer() = default;
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the device and makes every sound; returns "" or why the game
    // will be silent.
    std::string Open(const engine::Assets& assets);
    bool open() const { return open_; }

    void Play(const engine::SoundPlay& play) override;
    void StartLoop(engine::ObjectId source, const std::string& clip, float volume) override;
    void StopLoop(engine::ObjectId source) override;

    // A sound of the interface (a button press): in the middle, at full volume.
    void PlayUi(const std::string& clip);
    // Silences everything (the app went to the background) or lets it sound again.
    void SetMuted(bool muted);
    // Where the listener stands (the camera) and how far is the screen's
    // edge, for a gentle left-right pan of one-shots.
    void SetListener(float x, float halfWidth) {
        listenerX_ = x;
        halfWidth_ = halfWidth;
    }

private:
    struct Sound {
        std::vector<Sint16> samples;  // interleaved for the device
        Mix_Chunk* chunk = nullptr;
    };
    struct Loop {
        engine::ObjectId source;
        int channel = -1;
    };
    static constexpr int kChannels = 32;
    static constexpr int kSameSoundAtOnce = 4;

    bool open_ = false;
    int deviceChannels_ = 2;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::vector<Loop> loops_;
    std::vector<std::string> playing_;  // per channel: the sound on it
    std::vector<Uint32> startedAt_;     // per channel: when it started (ms)
    float listenerX_ = 0.0f, halfWidth_ = 0.0f;
};

}  // namespace frontend
