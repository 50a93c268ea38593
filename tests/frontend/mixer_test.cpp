// The game's mixer: however many sounds overlap, the sum never passes full
// scale; below the ceiling it changes nothing; one sound started many times
// at once is thinned out; loops stay until their source stops them.
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "engine/level_data.h"
#include "engine/sound_params.h"
#include "frontend/logic/synth.h"
#include "frontend/logic/voice_mixer.h"

using frontend::VoiceMixer;

namespace {

// Used for both rendering and mixing, so one sample of a sound is one sample of output and the
// tests can compare them by index.
constexpr int kRate = 44100;

// The game's own sound effects, synthesised as the window makes them.
std::vector<std::pair<std::string, std::vector<float>>> GameSounds() {
    std::vector<std::pair<std::string, std::vector<float>>> out;
    engine::Json file = engine::ReadJsonFile(ARENA_SOURCE_DATA "/sounds/sounds.json");
    for (const engine::Json& def : file["sounds"]) {
        engine::SoundParams p;
        std::string field;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. A definition that fails is reported and the loop goes on.
        EXPECT_EQ(engine::ReadSoundParams(def, p, field), "") << def["name"];
        out.emplace_back(def["name"].get<std::string>(), frontend::RenderSound(p, kRate));
    }
    return out;
}

// Mixes `seconds` and returns the largest sample of either side.
float PeakOver(VoiceMixer& m, double seconds) {
    std::vector<float> buf(2 * 512);
    float peak = 0.0f;
    // Mixes whole blocks, so the time is rounded up: 0.35 s is 15435 frames and becomes 31 blocks,
    // or 15872. The mixer keeps its state, so successive calls continue where the last one ended.
    for (int done = 0; done < seconds * kRate; done += 512) {
        m.Mix(buf.data(), 512);
        for (float x : buf) peak = std::max(peak, std::fabs(x));
    }
    return peak;
}

// Each half wave lasts period / 2 samples in integer division, so 100 gives 50 up and 50 down,
// while 67 gives 33 each. The period must be at least 2, or the division is by zero.
std::vector<float> Square(float amplitude, double seconds, int period = 100) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / (period / 2)) % 2 ? -amplitude : amplitude;
    return s;
}

}  // namespace

TEST(Mixer, TenOfTheGamesSoundsAtOnceStayWithinFullScale) {
    auto sounds = GameSounds();
    ASSERT_GE(sounds.size(), 10u);
    VoiceMixer m(kRate);
    // What the device would get without the limiter: the plain sum.
    size_t longest = 0;
    for (size_t i = 0; i < 10; ++i) longest = std::max(longest, sounds[i].second.size());
    float rawPeak = 0.0f;
    for (size_t t = 0; t < longest; ++t) {
        float sum = 0.0f;
        // A sound that has ended counts as silence, since the ten differ in length.
        for (size_t i = 0; i < 10; ++i) sum += t < sounds[i].second.size() ? sounds[i].second[t] : 0.0f;
        rawPeak = std::max(rawPeak, std::fabs(sum));
    }
    for (size_t i = 0; i < 10; ++i) {
        m.AddSound(sounds[i].first, sounds[i].second);
        ASSERT_TRUE(m.Play(sounds[i].first, 1.0f, 0.0f));
    }
    // The extra 0.1 s carries the mix past the end of the longest sound, so its last samples are
    // measured too.
    float peak = PeakOver(m, static_cast<double>(longest) / kRate + 0.1);
    std::printf("mixer: ten of the game's sounds at once peak at %.3f of full scale (their plain sum: %.3f)\n", peak,
                rawPeak);
    RecordProperty("peak_of_ten", std::to_string(peak));
    // Checks the premise: if the plain sum stayed within full scale, the ceiling check below would
    // prove nothing about the limiter.
    EXPECT_GT(rawPeak, 1.0f) << "the ten sounds would clip without the limiter";
    EXPECT_LE(peak, VoiceMixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.5f) << "limited, not silenced";
}

TEST(Mixer, AnyNumberOfOverlappingLoudSoundsStaysUnderTheCeiling) {
    // The last count asks for more sounds than there are voices, so the limit on voices is tested
    // along with the ceiling.
    for (int n : {1, 2, 3, 5, 10, 20, VoiceMixer::kVoices, VoiceMixer::kVoices + 8}) {
        VoiceMixer m(kRate);
        for (int i = 0; i < n; ++i) {
            std::string name = std::to_string(i);
            // Each sound gets its own name, because repeated starts of one name at the same moment
            // are refused and would leave a single voice.
            m.AddSound(name, Square(0.9f, 0.3, 60 + 7 * i));
            m.Play(name, 1.0f, i % 2 ? 0.3f : -0.3f);
        }
        EXPECT_LE(PeakOver(m, 0.35), VoiceMixer::kCeiling + 1e-6f) << n << " sounds";
        EXPECT_LE(m.playing(), VoiceMixer::kVoices);
    }
}

TEST(Mixer, BelowTheCeilingTheMixIsTheSum) {
    VoiceMixer m(kRate);
    m.AddSound("quiet", Square(0.3f, 0.1));
    m.AddSound("other", Square(0.2f, 0.1, 64));
    m.Play("quiet", 1.0f, 0.0f);
    m.Play("other", 0.5f, 0.0f);
    std::vector<float> buf(2 * 2000);
    m.Mix(buf.data(), 2000);
    std::vector<float> a = Square(0.3f, 0.1), b = Square(0.2f, 0.1, 64);
    for (int i = 0; i < 2000; ++i) {
        // Samples are interleaved, left at 2 * i and right at 2 * i + 1. The peak is at most 0.3 +
        // 0.5 * 0.2 = 0.4, low enough for the limiter to leave the sum untouched.
        ASSERT_FLOAT_EQ(buf[2 * i], a[i] + 0.5f * b[i]) << i;
        ASSERT_FLOAT_EQ(buf[2 * i + 1], a[i] + 0.5f * b[i]) << i;
    }
    EXPECT_FLOAT_EQ(m.limiterGain(), 1.0f);

    // After a loud moment the gain comes back: a quiet sound half a second
    // later plays at its own level again.
    VoiceMixer loud(kRate);
    loud.AddSound("bang", Square(1.0f, 0.05));
    loud.AddSound("quiet", Square(0.3f, 0.1));
    for (int i = 0; i < 3; ++i) loud.AddSound("bang" + std::to_string(i), Square(1.0f, 0.05));
    // Three equal waves in step add up to 3.0, so the gain has to fall to about a third to keep
    // them within full scale.
    for (int i = 0; i < 3; ++i) loud.Play("bang" + std::to_string(i), 1.0f, 0.0f);
    PeakOver(loud, 0.05);
    EXPECT_LT(loud.limiterGain(), 0.5f);
    // Called only to let time pass. The bangs are over, so the gain recovers during silence.
    PeakOver(loud, 0.5);
    EXPECT_GT(loud.limiterGain(), 0.99f);
}

TEST(Mixer, OneSoundStartedManyTimesIsThinnedOutAndLoopsStayUntilStopped) {
    VoiceMixer m(kRate);
    m.AddSound("hit", Square(0.1f, 1.0));
    m.AddSound("tune", Square(0.1f, 0.01));
    std::vector<float> buf(2 * 2205);  // 50 ms
    EXPECT_TRUE(m.Play("hit", 1.0f, 0.0f));
    EXPECT_FALSE(m.Play("hit", 1.0f, 0.0f)) << "a second start a moment later is left out";
    EXPECT_FALSE(m.Play("nothing", 1.0f, 0.0f));
    // Seven starts in all within 0.3 s of a sound that lasts 1 s, so none has ended by itself.
    // Starts 50 ms apart are each accepted, and the count stays down only because older copies are
    // dropped.
    for (int i = 0; i < 6; ++i) {
        m.Mix(buf.data(), 2205);
        EXPECT_TRUE(m.Play("hit", 1.0f, 0.0f));
    }
    EXPECT_EQ(m.playing(), VoiceMixer::kSameSoundAtOnce) << "past a few copies the oldest gives way";

    m.StartLoop(7, "tune", 0.5f);
    m.StartLoop(7, "tune", 0.5f);  // a source starts its loop again: still one
    EXPECT_EQ(m.playing(), VoiceMixer::kSameSoundAtOnce + 1);
    // 30 blocks of 50 ms make 1.5 s, longer than the 1 s hits, while the 10 ms tune has to repeat
    // about 150 times.
    for (int i = 0; i < 30; ++i) m.Mix(buf.data(), 2205);  // long past the hits and the loop's own length
    EXPECT_EQ(m.playing(), 1) << "the one-shots ended, the loop goes round";
    m.StopLoop(7);
    EXPECT_EQ(m.playing(), 0);
    // The buffer still holds the loop's samples, so zeros also show that Mix overwrites the buffer
    // when nothing plays.
    m.Mix(buf.data(), 2205);
    for (float x : buf) ASSERT_EQ(x, 0.0f);
}

TEST(Mixer, TheMusicVolumeSetsTheMusicAndTheEffectsVolumeEveryOtherSoundAtOnce) {
    VoiceMixer m(kRate);
    m.SetMusic({"bgm"});
    m.AddSound("bgm", Square(0.2f, 0.5));
    m.AddSound("pistol", Square(0.1f, 0.5, 64));
    m.StartLoop(1, "bgm", 1.0f);
    m.Play("pistol", 1.0f, 0.0f);
    const std::vector<float> music = Square(0.2f, 0.5), shot = Square(0.1f, 0.5, 64);
    struct Case {
        float music, effects;
    };
    std::vector<float> buf(2 * 500);
    // Runs on across the cases, because both sounds keep playing while the volumes change. Four
    // blocks of 500 use 2000 of their 22050 samples, so neither ends or wraps.
    int at = 0;
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.25f, 1.0f}, Case{1.0f, 0.0f}, Case{0.5f, 0.5f}}) {
        // The new volumes have to hold from the first sample of the next block, with no fade. For
        // 0.25 and 1 the peak is 0.25 * 0.2 + 0.1 = 0.15.
        m.SetVolumes(c.music, c.effects);  // while both sound
        m.Mix(buf.data(), 500);
        for (int i = 0; i < 500; ++i, ++at)
            ASSERT_FLOAT_EQ(buf[2 * i], c.music * music[at] + c.effects * shot[at]) << c.music << "/" << c.effects;
    }
}
