// The mixer behind the game's sounds (see audio_mixer.h).
#include "frontend/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/sound_params.h"
#include "frontend/logic/synth.h"

namespace frontend {

AudioMixer::~AudioMixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioMixer::Open(const engine::Assets& assets) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return "no audio: the device offers no 16-bit format";
    }
    open_ = true;
    deviceChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    playing_.assign(kChannels, std::string());
    startedAt_.assign(kChannels, 0);
    for (const auto& [name, def] : assets.sounds) {
        engine::SoundParams p;
        std::string field;
        if (!engine::ReadSoundParams(def.parameters, p, field).empty()) continue;  // the loader refused it already
        std::vector<float> mono = RenderSound(p, rate);
        Sound& s = sounds_[name];
        s.samples.resize(mono.size() * static_cast<size_t>(channels));
        for (size_t i = 0; i < mono.size(); ++i) {
            auto v = static_cast<Sint16>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f));
            for (int c = 0; c < channels; ++c) s.samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = v;
        }
        s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()),
                                    static_cast<Uint32>(s.samples.size() * sizeof(Sint16)));
    }
    return "";
}

void AudioMixer::Play(const engine::SoundPlay& play) {
    if (!open_) return;
    auto it = sounds_.find(play.clip);
    if (it == sounds_.end() || !it->second.chunk) return;
    // The same sound many times at once turns to noise: a fresh copy
    // within a few milliseconds is left out, and past a few copies the
    // oldest gives way.
    Uint32 now = SDL_GetTicks();
    int copies = 0, oldest = -1;
    for (int c = 0; c < kChannels; ++c) {
        if (playing_[static_cast<size_t>(c)] != play.clip || !Mix_Playing(c)) continue;
        if (now - startedAt_[static_cast<size_t>(c)] < 25) return;
        ++copies;
        if (oldest < 0 || startedAt_[static_cast<size_t>(c)] < startedAt_[static_cast<size_t>(oldest)]) oldest = c;
    }
    if (copies >= kSameSoundAtOnce && oldest >= 0) Mix_HaltChannel(oldest);
    int channel = Mix_PlayChannel(-1, it->second.chunk, 0);
    if (channel < 0 || channel >= kChannels) return;
    playing_[static_cast<size_t>(channel)] = play.clip;
    startedAt_[static_cast<size_t>(channel)] = now;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(play.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    float pan = halfWidth_ > 0.0f ? std::clamp((play.position.x - listenerX_) / halfWidth_, -1.0f, 1.0f) * 0.35f : 0.0f;
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    if (deviceChannels_ == 2) Mix_SetPanning(channel, left, right);
}

void AudioMixer::PlayUi(const std::string& clip) {
    engine::SoundPlay play;
    play.clip = clip;
    play.position = {listenerX_, 0.0f, 0.0f};
    Play(play);
}

void AudioMixer::StartLoop(engine::ObjectId source, const std::string& clip, float volume) {
    if (!open_) return;
    StopLoop(source);
    auto it = sounds_.find(clip);
    if (it == sounds_.end() || !it->second.chunk) return;
    int channel = Mix_PlayChannel(-1, it->second.chunk, -1);
    if (channel < 0 || channel >= kChannels) return;
    playing_[static_cast<size_t>(channel)] = clip;
    startedAt_[static_cast<size_t>(channel)] = SDL_GetTicks();
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (deviceChannels_ == 2) Mix_SetPanning(channel, 255, 255);
    loops_.push_back({source, channel});
}

void AudioMixer::StopLoop(engine::ObjectId source) {
    if (!open_) return;
    for (auto it = loops_.begin(); it != loops_.end();) {
        if (it->source == source) {
            Mix_HaltChannel(it->channel);
            playing_[static_cast<size_t>(it->channel)].clear();
            it = loops_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioMixer::SetMuted(bool muted) {
    if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace frontend
