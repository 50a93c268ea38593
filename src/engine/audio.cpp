// Sound plays, recorded for tests and headless runs and passed to the sink (see audio.h).
#include "engine/audio.h"

#include "engine/assets.h"
#include "engine/class_info.h"
#include "engine/world.h"

namespace engine {

// The sink gets the play first, before it is moved into the record, and even when recording is
// off. At 200000 plays the oldest 100000 go in one step, so the vector is not shifted at every
// play; Count then covers just the plays that are left.
void Audio::Emit(SoundPlay play) {
    if (sink_) sink_->Play(play);
    if (!recordPlays) return;
    // Long runs keep the latest plays only.
    if (plays_.size() >= 200000) plays_.erase(plays_.begin(), plays_.begin() + 100000);
    plays_.push_back(std::move(play));
}

void Audio::PlayOneShot(GameObject& source, const SoundRef& clip, float volume) {
    // An unset clip is quietly no play, not an error.
    if (!clip) return;
    Emit({clip.name, world_.time(), source.position(), false, source.name(), volume});
}

void Audio::PlayClipAtPoint(const SoundRef& clip, const Vec3& position, float volume) {
    if (!clip) return;
    Emit({clip.name, world_.time(), position, true, {}, volume});
}

void Audio::StartLoop(GameObject& source, const SoundRef& clip, float volume) {
    if (!clip) return;
    if (sink_) sink_->StartLoop(source.id(), clip.name, volume);
    // Recorded here and not through Emit, which would also send the sink a one-shot Play of the
    // same clip.
    if (recordPlays) plays_.push_back({clip.name, world_.time(), source.position(), false, source.name(), volume});
}

void Audio::StopLoop(GameObject& source) {
    if (sink_) sink_->StopLoop(source.id());
}

int Audio::Count(const std::string& clip) const {
    int n = 0;
    for (const SoundPlay& p : plays_)
        if (p.clip == clip) ++n;
    return n;
}

void SoundSource::Describe(ClassBuilder<SoundSource>& c) {
    c.Name("SoundSource");
    c.Field("clip", &SoundSource::clip);
    c.Field("loop", &SoundSource::loop);
    c.Field("playOnAwake", &SoundSource::playOnAwake);
    c.Field("playOnDestroy", &SoundSource::playOnDestroy);
    c.Field("volume", &SoundSource::volume);
    c.Operation("PlaySound", &SoundSource::PlaySound);
}

// The source's volume scales the caller's: 0.5 on a source with volume 0.8 plays at 0.4.
void SoundSource::PlayOneShot(const SoundRef& c, float v) { world().audio().PlayOneShot(gameObject(), c, v * volume); }

void SoundSource::PlaySound(const std::string& name) {
    if (!world().assets().HasSound(name)) {
        world().log().Error("PlaySound: no sound named \"" + name + "\" (on \"" + gameObject().name() + "\")",
                            "PlaySound:" + name);
        return;
    }
    SoundRef ref;
    ref.name = name;
    world().audio().PlayOneShot(gameObject(), ref, volume);
}

void SoundSource::OnEnable() {
    if (!playOnAwake || !clip) return;
    if (loop) {
        world().audio().StartLoop(gameObject(), clip, volume);
        // Remembers that a loop was started, so that OnDisable stops just that. It sends no stop
        // for a one-shot, and a change of `loop` in the meantime does not matter.
        looping_ = true;
    } else {
        world().audio().PlayOneShot(gameObject(), clip, volume);
    }
}

void SoundSource::OnDisable() {
    if (!looping_) return;
    looping_ = false;
    world().audio().StopLoop(gameObject());
}

// Needs the object still active and its components in place, so it must run before either is taken
// away. An object may have several sources, and each with a playOnDestroy sound is heard.
void PlayDestroySounds(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<SoundSource*>(c.get()); s && s->playOnDestroy)
            object.world().audio().PlayClipAtPoint(s->playOnDestroy, object.position(), s->volume);
}

}  // namespace engine
