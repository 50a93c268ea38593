// The game's sound: every sound of the level data is synthesised once at
// start, and the game's own mixer (voice_mixer.h: voices, a gentle
// left-right pan, a limiter so stacked sounds never clip) fills the
// stream that SDL's audio device plays. Without an audio device the game
// runs silent.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/audio.h"
#include "frontend/logic/voice_mixer.h"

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
    // The clips that are music, and the player's two volumes (voice_mixer.h).
    void SetMusic(const std::vector<std::string>& names);
    void SetVolumes(float music, float effects);
    // The master volume, 0..1, over every sound (the browser page's; the
    // two volumes above sit under it).
    void SetVolume(float volume);
    // Where the listener stands (the camera) and how far is the screen's
    // edge, for a gentle left-right pan of one-shots.
    void SetListener(float x, float halfWidth) {
        listenerX_ = x;
        halfWidth_ = halfWidth;
    }

private:
    static void Fill(void* self, Uint8* stream, int bytes);  // the device's thread

    bool open_ = false;
    SDL_AudioDeviceID device_ = 0;
    int deviceChannels_ = 2;
    std::unique_ptr<VoiceMixer> mixer_;
    std::vector<float> buffer_;  // the device thread's
    float listenerX_ = 0.0f, halfWidth_ = 0.0f;
    float volume_ = 1.0f;
    bool muted_ = false;
};

}  // namespace frontend
