// The device behind the game's sounds (see audio_mixer.h): SDL's audio
// device pulls the stream from Fill on its own thread, under the device's
// lock, which the game's calls take too.
#include "frontend/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/sound_params.h"
#include "frontend/logic/synth.h"

namespace frontend {

namespace {

// Generation fills the high 32 bits and index the low ones, so ids that share an index but differ
// in generation get different keys: generation 2, index 5 gives 0x200000005.
uint64_t KeyOf(engine::ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

// Holds the device's lock for a scope: the mixer is shared with its thread.
struct AudioLock {
    explicit AudioLock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~AudioLock() { SDL_UnlockAudioDevice(device); }
    SDL_AudioDeviceID device;
};

}  // namespace

AudioMixer::~AudioMixer() {
    // Open sets open_ as its last step but one, so false here means that no device or audio
    // subsystem is left to give back.
    if (!open_) return;
    SDL_CloseAudioDevice(device_);  // waits for the device's thread to leave Fill
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioMixer::Open(const engine::Assets& assets) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Fill;
    want.userdata = this;
    // Only rate and channel count may differ from the request; SDL converts any other sample
    // format, so Fill can write Sint16 on every device.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        std::string why = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    deviceChannels_ = have.channels > 0 ? have.channels : 1;
    // SDL opens a device paused, so Fill cannot run yet and the mixer is built and filled without
    // the lock. Unpausing must stay after this.
    mixer_ = std::make_unique<VoiceMixer>(have.freq);
    for (const auto& [name, def] : assets.sounds) {
        engine::SoundParams p;
        std::string field;
        if (!engine::ReadSoundParams(def.parameters, p, field).empty()) continue;  // the loader refused it already
        mixer_->AddSound(name, RenderSound(p, have.freq));
    }
    open_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return "";
}
void AudioMixer::Fill(void* self, Uint8* stream, int bytes) {
    auto* a = static_cast<AudioMixer*>(self);
    const int channels = a->deviceChannels_;
    // For example, 4096 bytes on a stereo device are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(Sint16)) / channels;
    // The mix is stereo whatever the device has, hence two floats per frame.
    a->buffer_.resize(static_cast<size_t>(frames) * 2);
    a->mixer_->Mix(a->buffer_.data(), frames);
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (int i = 0; i < frames; ++i) {
        float l = a->buffer_[2 * static_cast<size_t>(i)], r = a->buffer_[2 * static_cast<size_t>(i) + 1];
        for (int c = 0; c < channels; ++c) {
            // A mono device gets the average of both sides; channels past the second stay silent.
            float x = channels == 1 ? (l + r) * 0.5f : c == 0 ? l : c == 1 ? r : 0.0f;
            out[i * channels + c] = static_cast<Sint16>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        }
    }
}

void AudioMixer::Play(const engine::SoundPlay& play) {
    if (!open_) return;
    // A sound 4 units right of the listener with a half width of 8 pans 0.5 * 0.35 = 0.175. Beyond
    // the edge it stays at 0.35, and with no half width set it is centred.
    float pan = halfWidth_ > 0.0f ? std::clamp((play.position.x - listenerX_) / halfWidth_, -1.0f, 1.0f) * 0.35f : 0.0f;
    AudioLock lock(device_);
    mixer_->Play(play.clip, play.volume, pan);
}

void AudioMixer::PlayUi(const std::string& clip) {
    if (!open_) return;
    AudioLock lock(device_);
    mixer_->Play(clip, 1.0f, 0.0f);
}

void AudioMixer::StartLoop(engine::ObjectId source, const std::string& clip, float volume) {
    if (!open_) return;
    AudioLock lock(device_);
    mixer_->StartLoop(KeyOf(source), clip, volume);
}

void AudioMixer::StopLoop(engine::ObjectId source) {
    if (!open_) return;
    AudioLock lock(device_);
    mixer_->StopLoop(KeyOf(source));
}

void AudioMixer::SetMuted(bool muted) {
    muted_ = muted;
    if (!open_) return;
    AudioLock lock(device_);
    mixer_->SetMasterGain(muted_ ? 0.0f : volume_);
}

void AudioMixer::SetVolume(float volume) {
    // The finite check comes first because std::clamp would let a NaN through.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    // Going through SetMuted keeps a muted mixer silent: the new volume is only stored, and takes
    // effect on unmuting.
    SetMuted(muted_);
}

void AudioMixer::SetMusic(const std::vector<std::string>& names) {
    // GameWindow::Open calls this even when the device failed to open, and mixer_ may then be
    // null.
    if (!open_) return;
    AudioLock lock(device_);
    mixer_->SetMusic(names);
}

void AudioMixer::SetVolumes(float music, float effects) {
    if (!open_) return;
    AudioLock lock(device_);
    mixer_->SetVolumes(music, effects);
}

}  // namespace frontend
