// Sound: named clips (their definitions are level data), played once on an
// object's sound source, played at a point as a sound of its own that
// outlives the object, and looping sources (the music). The world records
// every play, so that headless runs and tests can see them; an AudioSink
// (the frontend's mixer) makes them heard.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"

namespace engine {

template <class T>
class ClassBuilder;

struct SoundPlay {
    std::string clip;
    double time = 0.0;      // game time of the play
    Vec3 position;
    bool atPoint = false;   // a sound of its own (not on a source)
    std::string source;     // name of the object whose source played it
    float volume = 1.0f;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Play(const SoundPlay& play) = 0;
    // A looping source starts or stops (keyed by its object).
    virtual void StartLoop(ObjectId source, const std::string& clip, float volume) = 0;
    virtual void StopLoop(ObjectId source) = 0;
};

class Audio {
public:
    explicit Audio(World& world) : world_(world) {}

    void PlayOneShot(GameObject& source, const SoundRef& clip, float volume = 1.0f);
    void PlayClipAtPoint(const SoundRef& clip, const Vec3& position, float volume = 1.0f);
    void StartLoop(GameObject& source, const SoundRef& clip, float volume);
    void StopLoop(GameObject& source);

    const std::vector<SoundPlay>& plays() const { return plays_; }
    int Count(const std::string& clip) const;
    void ClearPlays() { plays_.clear(); }
    bool recordPlays = true;

    void SetSink(AudioSink* sink) { sink_ = sink; }

private:
    void Emit(SoundPlay play);
    World& world_;
    std::vector<SoundPlay> plays_;
    AudioSink* sink_ = nullptr;
};

// A sound source on an object: plays one-shots, and (with `loop` and
// `playOnAwake`) a clip that runs as long as the object is active.
class SoundSource : public Component {
public:
    static void Describe(ClassBuilder<SoundSource>& c);

    SoundRef clip;
    bool loop = false;
    bool playOnAwake = false;      // plays `clip` whenever the object becomes active
    SoundRef playOnDestroy;        // played at the object's place when the game destroys it (a pickup taken);
                                   // objects that go with their scene are silent
    float volume = 1.0f;

    void PlayOneShot(const SoundRef& clip, float volume = 1.0f);
    // The named operation "PlaySound": plays a clip by name, for animation
    // events (a weapon's own sound at its blow). An unknown name is reported.
    void PlaySound(const std::string& clip);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool looping_ = false;
};

// The playOnDestroy sounds of an active object's sources (the world calls
// it when it carries out a Destroy).
void PlayDestroySounds(GameObject& object);

}  // namespace engine
