// Determinism: the same seed, data and input give the same run, step by
// step; a recorded run replays to the same steps; another seed differs.
#include <cstring>

#include <gtest/gtest.h>

#include "app/session.h"

namespace {

// A hash of what the world holds after a step: every live object's name,
// tag, activity, position and rotation, and the game time.
uint64_t HashWorld(engine::World& w) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    double t = w.time();
    mix(&t, sizeof t);
    for (engine::GameObject* o : w.LiveObjects()) {
        mix(o->name().data(), o->name().size());
        mix(o->tag().data(), o->tag().size());
        bool active = o->activeInHierarchy();
        mix(&active, sizeof active);
        engine::Vec3 p = o->position();
        float r = o->rotation();
        mix(&p, sizeof p);
        mix(&r, sizeof r);
    }
    return h;
}

struct Played {
    std::vector<uint64_t> hashes;
    std::vector<app::ScriptEvent> recorded;
    engine::Json recordedJson;
};

// Plays `seconds` with the bot (recording what it feeds), or with a script.
Played Play(uint64_t seed, double seconds, const std::vector<app::ScriptEvent>* script = nullptr) {
    app::Options o;
    o.headless = true;
    o.dataDir = ARENA_SOURCE_DATA;
    o.seed = seed;
    o.bot = script == nullptr;
    if (!script) o.recordFile = "kept in memory";  // the session records what the bot feeds, as --record does
    app::Session s;
    int code = 0;
    EXPECT_EQ(app::OpenSession(o, nullptr, s, code), "");
    engine::World& w = *s.world;
    w.log().lineStream = nullptr;
    w.log().errorStream = nullptr;
    std::unique_ptr<app::ScriptedInput> replay;
    if (script) {
        replay = std::make_unique<app::ScriptedInput>(*script);
        w.input().SetSource(replay.get());
    }
    Played run;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        w.Step();
        run.hashes.push_back(HashWorld(w));
    }
    if (s.recorder) {
        run.recorded = s.recorder->events();
        run.recordedJson = s.recorder->ToJson();
    }
    w.input().SetSource(nullptr);
    return run;
}

size_t FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? SIZE_MAX : n;
}

}  // namespace

TEST(Determinism, TheSameSeedPlaysTheSameRunStepByStepAndARecordingReplaysIt) {
    Played first = Play(11, 40.0);
    Played again = Play(11, 40.0);
    EXPECT_EQ(FirstDifference(first.hashes, again.hashes), SIZE_MAX) << "two runs of one seed parted at this step";

    ASSERT_GT(first.recorded.size(), 20u) << "the bot played: it pressed Play, walked and attacked";
    Played replayed = Play(11, 40.0, &first.recorded);
    EXPECT_EQ(FirstDifference(first.hashes, replayed.hashes), SIZE_MAX) << "the replay parted at this step";

    // Through the script's JSON form too, as `--input` reads it.
    std::vector<app::ScriptEvent> fromJson;
    ASSERT_EQ(app::ParseInputScript(engine::ParseDocument(first.recordedJson.dump(), "recording.json"),
                                    app::ScriptNames{{"Horizontal", "Vertical"}, {"Attack", "Change"}, {}}, fromJson),
              "");
    Played fromFile = Play(11, 40.0, &fromJson);
    EXPECT_EQ(FirstDifference(first.hashes, fromFile.hashes), SIZE_MAX) << "the replayed script parted at this step";

    Played other = Play(12, 40.0);
    EXPECT_NE(FirstDifference(first.hashes, other.hashes), SIZE_MAX) << "another seed plays another run";
}
