// The sound definitions and the synthesiser: bad definitions are refused
// at load with the sound and the key named; envelopes, pitch slides and
// tunes come out as long and as shaped as their parameters say.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/level_data.h"
#include "engine/sound_params.h"
#include "frontend/logic/synth.h"
#include "support/world_fixture.h"

using engine::SoundParams;

namespace {

// For definitions that are meant to be valid: a refusal fails the calling test and prints the
// JSON, and the key named in the field is not looked at.
SoundParams Read(const char* json) {
    SoundParams p;
    std::string field;
    std::string problem = engine::ReadSoundParams(engine::Json::parse(json), p, field);
    EXPECT_EQ(problem, "") << json;
    return p;
}

// Sign changes of the samples in [from, to).
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    // Zero counts as positive, so a wave that only touches zero from above adds nothing. Each
    // sample is compared with the one before it, hence the start one past the beginning.
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

}  // namespace

TEST(SoundDefinitions, BadParametersStopTheLoadNamingSoundAndKey) {
    struct Case {
        const char* sound;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "hit", "wave": "buzz"})",
         "sounds0.json:1: sound hit: wave: must be \"square\", \"sine\", \"saw\", \"triangle\" or \"noise\", got \"buzz\""},
        {R"({"name": "hit", "volume": 1.5})", "sounds0.json:1: sound hit: volume: must lie in 0..1, got 1.5"},
        {R"({"name": "hit", "frequency": 5})", "sounds0.json:1: sound hit: frequency: must lie in 20..20000, got 5"},
        {R"({"name": "hit", "decay": -0.1})", "sounds0.json:1: sound hit: decay: must lie in 0..10, got -0.1"},
        {R"({"name": "hit", "pitch": 3})", "sounds0.json:1: sound hit: pitch: unknown key"},
        {R"({"name": "hit", "sustain": "long"})", "sounds0.json:1: sound hit: sustain: expected a number, got \"long\""},
        {R"({"name": "hit", "attack": 0, "sustain": 0, "decay": 0})",
         "sounds0.json:1: sound hit: sustain: attack, sustain and decay add up to no sound at all"},
        {R"({"name": "hit", "arpeggio": [1, 2]})",
         "sounds0.json:1: sound hit: arpeggioStep: an arpeggio of several ratios needs a step above 0 seconds"},
        {R"({"name": "tune", "music": {"tracks": [{"notes": "C4 H4"}]}})",
         "sounds0.json:1: sound tune: music.tracks[0].notes: \"H4\" is not a note (C4, F#5, Bb3), a hold \"-\" or a rest \".\""},
        {R"({"name": "tune", "music": {"tracks": [{"notes": "- C4"}]}})",
         "sounds0.json:1: sound tune: music.tracks[0].notes: \"-\" holds a note, but no note comes before it"},
        {R"({"name": "tune", "music": {"tracks": [{"notes": "C4 D4"}, {"notes": "C4"}]}})",
         "sounds0.json:1: sound tune: music.tracks[1].notes: has 1 steps, track 0 has 2"},
        {R"({"name": "tune", "music": {"tempo": 1000, "tracks": [{"notes": "C4"}]}})",
         "sounds0.json:1: sound tune: music.tempo: must lie in 30..400, got 1000"},
    };
    // Each case gets a fresh world, so no sound from an earlier case can affect the result.
    for (const Case& c : cases) {
        engine::World w;
        testing_support::DataFiles f;
        // The definition is wrapped into a whole sounds document on a single line and given as the
        // first sounds file, which is why each message begins with sounds0.json:1.
        f.sounds = {std::string(R"({"sounds": [)") + c.sound + "]}"};
        EXPECT_EQ(testing_support::Load(w, f), c.message) << c.sound;
    }
}

TEST(SoundDefinitions, ANameAloneIsAValidSoundAndTheEndPitchDefaultsToTheStart) {
    // Only the start frequency is given, so the end must follow it; a fixed default would bend the
    // pitch of every sound that leaves the end out.
    SoundParams p = Read(R"({"name": "hit", "frequency": 300})");
    EXPECT_FLOAT_EQ(p.frequencyEnd, 300.0f);
    EXPECT_GT(p.Length(), 0.0f);
}

TEST(SoundDefinitions, TheGamesSoundFilesPassTheChecksAndHoldEveryNameItPlays) {
    engine::World w;
    engine::LevelLoader loader(w);
    for (const auto& e : std::filesystem::directory_iterator(ARENA_SOURCE_DATA "/sounds"))
        if (e.path().extension() == ".json") {
            // Catching inside the loop reports every bad file in one run; an escaping exception
            // would end the test at the first.
            try {
                loader.ReadSounds(engine::ReadDocument(e.path().string()));
            } catch (const engine::DataError& error) {
                ADD_FAILURE() << error.message;
            }
        }
    for (const char* name : {"player_hit", "pistol", "shotgun", "melee", "slime_hit", "slime_dead", "pickup", "heal",
                             "boost", "bgm", "ui_click"})
        EXPECT_TRUE(w.assets().HasSound(name)) << name;
    SoundParams bgm;
    std::string field;
    // The assets keep a sound's parameters in their JSON form, so they are parsed again here to
    // look at the flags.
    ASSERT_EQ(engine::ReadSoundParams(w.assets().sounds.at("bgm").parameters, bgm, field), "");
    EXPECT_TRUE(bgm.loop && bgm.isMusic) << "the music is a looping tune";
}

TEST(SoundDefinitions, NotesHaveTheirEqualTemperedPitch) {
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. C#4 and Db4 are one pitch under
    // two names. Zero is the answer for text that is no note: an unknown letter, a missing octave,
    // a lower-case letter, or A9.
    const std::pair<const char*, float> notes[] = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f}, {"Bb3", 233.082f},
        {"H4", 0.0f},   {"A", 0.0f},    {"A9", 0.0f},     {"c4", 0.0f},      {"A#", 0.0f}};
    for (auto [name, hz] : notes) EXPECT_NEAR(engine::NoteFrequency(name), hz, 0.01f) << name;
}

TEST(Synth, EnvelopeRisesHoldsAndFallsToSilence) {
    SoundParams p = Read(R"({"attack": 0.1, "sustain": 0.2, "decay": 0.4})");
    // The attack ends at 0.1 s, the hold at 0.3 s and the decay at 0.7 s. At 0.5 s half the decay
    // has passed and the gain is 0.25, the square of the half that remains; a straight fall would
    // give 0.5.
    const std::pair<float, float> points[] = {
        {-0.01f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.25f, 1.0f},
        {0.3f, 1.0f},   {0.5f, 0.25f}, {0.7f, 0.0f}, {0.9f, 0.0f}};
    for (auto [t, gain] : points) EXPECT_NEAR(frontend::Envelope(p, t), gain, 1e-4f) << "t = " << t;
    float before = 1.0f;
    // Steps of 0.01 s look between the table's points, where a bump in the decay would otherwise
    // go unseen.
    for (float t = 0.3f; t < 0.7f; t += 0.01f) {
        float g = frontend::Envelope(p, t);
        EXPECT_LE(g, before) << "the decay only falls, t = " << t;
        before = g;
    }
    // A zero attack is a case of its own, since time divided by attack would be 0/0 at the start.
    SoundParams hard = Read(R"({"attack": 0, "sustain": 0.1, "decay": 0.1})");
    EXPECT_FLOAT_EQ(frontend::Envelope(hard, 0.0f), 1.0f) << "no attack: full at once";
}

TEST(Synth, AVoiceLastsItsEnvelopeAtItsPitchWithinItsVolume) {
    SoundParams p = Read(R"({"wave": "square", "frequency": 500, "sustain": 0.5, "decay": 0.0, "volume": 0.4})");
    std::vector<float> s = frontend::RenderSound(p, 10000);
    // Half a second at 10000 samples a second. A wrong length stops the test before an empty
    // vector's first sample could be read.
    ASSERT_EQ(s.size(), 5000u);
    // A bare square wave begins at full swing, so a first sample near zero means the rendering
    // eases it in.
    EXPECT_NEAR(std::fabs(s.front()), 0.0f, 0.01f) << "starts without a click";
    // 500 Hz: two sign changes per period, 250 periods in 0.5 s.
    EXPECT_NEAR(Crossings(s, 0, s.size()), 500, 4);
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    // The upper bound is the sound's volume; the lower one keeps a silent or much too quiet result
    // from passing.
    EXPECT_LE(peak, 0.4f);
    EXPECT_GT(peak, 0.2f);
}

TEST(Synth, APitchSlideFallsFromTheStartToTheEndFrequency) {
    SoundParams p = Read(R"({"wave": "sine", "frequency": 1000, "frequencyEnd": 250, "sustain": 1.0, "decay": 0})");
    EXPECT_NEAR(frontend::PitchAt(p, 0.0f), 1000.0f, 0.5f);
    // The slide multiplies by a constant ratio in equal times: the square root of 1000 * 250 is
    // 500, where a straight line in hertz would give 625.
    EXPECT_NEAR(frontend::PitchAt(p, 0.5f), 500.0f, 0.5f) << "even steps in pitch: halfway is one octave down";
    EXPECT_NEAR(frontend::PitchAt(p, 1.0f), 250.0f, 0.5f);
    std::vector<float> s = frontend::RenderSound(p, 20000);
    // Each window is a tenth of a second. The first averages about 930 Hz, or some 187 sign
    // changes, and the last about 270 Hz, or some 54, so the factor of two leaves a wide margin.
    EXPECT_GT(Crossings(s, 0, 2000), 2 * Crossings(s, 18000, 20000) - 10);
    SoundParams arp = Read(R"({"frequency": 400, "arpeggio": [1, 1.5, 2], "arpeggioStep": 0.1, "sustain": 0.5})");
    // At 0.15 s the second 0.1 s step is playing, so the pitch is 400 * 1.5 = 600.
    const std::pair<float, float> steps[] = {{0.05f, 400.0f}, {0.15f, 600.0f}, {0.25f, 800.0f}, {0.55f, 800.0f}};
    for (auto [t, hz] : steps) EXPECT_NEAR(frontend::PitchAt(arp, t), hz, 0.5f) << "t = " << t;
}

TEST(Synth, ATuneLastsItsStepsWithSilentRestsAndHeldNotes) {
    // 120 beats a minute, 2 steps a beat: 0.25 s a step.
    SoundParams p = Read(R"({"volume": 1, "loop": true, "music": {"tempo": 120, "stepsPerBeat": 2,
        "tracks": [{"wave": "square", "volume": 0.5, "decay": 10, "notes": "A4 - | . A4"}]}})");
    // The bar mark takes no time: a note, a hold, a rest and a note make four steps of 0.25 s.
    EXPECT_FLOAT_EQ(p.Length(), 1.0f);
    std::vector<float> s = frontend::RenderSound(p, 8000);
    // The windows below index the samples directly, so the length has to be right first. One step
    // is 2000 samples.
    ASSERT_EQ(s.size(), 8000u);
    // The peak over a window. The windows used below stay 200 samples, or 25 ms, inside their
    // steps, so fades at the edges do not count.
    auto loudness = [&](size_t from, size_t to) {
        float peak = 0.0f;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(s[i]));
        return peak;
    };
    // The second step spans samples 2000 to 4000; a hold that failed to carry the note on would
    // leave it silent.
    EXPECT_GT(loudness(2200, 3800), 0.2f) << "the held note sounds through its second step";
    EXPECT_LT(loudness(4200, 5800), 1e-4f) << "the rest is silent";
    EXPECT_GT(loudness(6200, 7800), 0.2f);
    // On repeat the last sample is followed by the first, so a loud ending would jump at the join.
    EXPECT_LT(std::fabs(s.back()), 0.02f) << "the loop ends quietly, so it joins without a click";
}
