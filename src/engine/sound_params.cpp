// Reading and checking sound definitions (see sound_params.h). The limits
// keep every sound short enough to synthesise at start and inside what a
// speaker can play.
#include "engine/sound_params.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

constexpr float kMaxEnvelopeSeconds = 10.0f;
constexpr float kMaxTuneSeconds = 120.0f;

struct Reader {
    const Json& j;
    std::string& field;
    std::string problem;

    bool Fail(const std::string& key, const std::string& what) {
        if (problem.empty()) {
            field = key;
            problem = what;
        }
        return false;
    }

    // A number in lo..hi, when the key is present.
    bool Number(const char* key, float& out, float lo, float hi) {
        if (!j.contains(key)) return true;
        const Json& v = j[key];
        if (!v.is_number()) return Fail(key, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream s;
            s << "must lie in " << lo << ".." << hi;
            return Fail(key, s.str());
        }
        out = static_cast<float>(d);
        return true;
    }

    bool WaveOf(const char* key, Wave& out) {
        if (!j.contains(key)) return true;
        static const std::pair<const char*, Wave> names[] = {
            {"square", Wave::Square}, {"sine", Wave::Sine}, {"saw", Wave::Saw},
            {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
        if (j[key].is_string())
            for (const auto& [name, w] : names)
                if (j[key].get<std::string>() == name) {
                    out = w;
                    return true;
                }
        return Fail(key, "must be \"square\", \"sine\", \"saw\", \"triangle\" or \"noise\"");
    }

    // Records the problem (unless one came first) and returns it.
    std::string Problem(const std::string& key, const std::string& what) {
        Fail(key, what);
        return problem;
    }

    bool OnlyKeys(std::initializer_list<const char*> keys) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) return Fail(it.key(), "unknown key");
        }
        return true;
    }
};

// Splits a note line into its steps; returns "" or the problem.
std::string ReadNotes(const std::string& text, std::vector<float>& steps) {
    std::istringstream in(text);
    std::string token;
    steps.clear();
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".") {
            steps.push_back(0.0f);
        } else if (token == "-") {
            if (steps.empty()) return "\"-\" holds a note, but no note comes before it";
            steps.push_back(-1.0f);
        } else {
            float f = NoteFrequency(token);
            if (f <= 0.0f) return "\"" + token + "\" is not a note (C4, F#5, Bb3), a hold \"-\" or a rest \".\"";
            steps.push_back(f);
        }
    }
    if (steps.empty()) return "a track needs at least one step";
    return "";
}

}  // namespace

float NoteFrequency(const std::string& note) {
    if (note.size() < 2 || note.size() > 4) return 0.0f;
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return 0.0f;
    int n = semitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++n;
        ++i;
    } else if (note[i] == 'b') {
        --n;
        ++i;
    }
    if (i >= note.size()) return 0.0f;
    std::string octave = note.substr(i);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') return 0.0f;
    int midi = (octave[0] - '0' + 1) * 12 + n;  // C4 = 60
    return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
}

float SoundParams::Length() const {
    if (!isMusic) return attack + sustain + decay;
    size_t steps = 0;
    for (const MusicTrack& t : tracks) steps = std::max(steps, t.steps.size());
    return static_cast<float>(steps) * 60.0f / (tempo * static_cast<float>(stepsPerBeat));
}

std::string ReadSoundParams(const Json& j, SoundParams& out, std::string& field) {
    field.clear();
    out = SoundParams{};
    Reader r{j, field, {}};
    if (!j.is_object()) return "expected a sound object";
    r.OnlyKeys({"name", "comment", "wave", "frequency", "frequencyEnd", "attack", "sustain", "decay", "volume", "duty",
                "vibratoDepth", "vibratoRate", "lowpass", "arpeggio", "arpeggioStep", "loop", "music"});
    r.WaveOf("wave", out.wave);
    r.Number("frequency", out.frequency, 20.0f, 20000.0f);
    out.frequencyEnd = out.frequency;
    r.Number("frequencyEnd", out.frequencyEnd, 20.0f, 20000.0f);
    r.Number("attack", out.attack, 0.0f, kMaxEnvelopeSeconds);
    r.Number("sustain", out.sustain, 0.0f, kMaxEnvelopeSeconds);
    r.Number("decay", out.decay, 0.0f, kMaxEnvelopeSeconds);
    r.Number("volume", out.volume, 0.0f, 1.0f);
    r.Number("duty", out.duty, 0.01f, 0.99f);
    r.Number("vibratoDepth", out.vibratoDepth, 0.0f, 1.0f);
    r.Number("vibratoRate", out.vibratoRate, 0.0f, 100.0f);
    r.Number("lowpass", out.lowpass, 0.0f, 20000.0f);
    r.Number("arpeggioStep", out.arpeggioStep, 0.0f, kMaxEnvelopeSeconds);
    if (!r.problem.empty()) return r.problem;
    if (out.lowpass > 0.0f && out.lowpass < 50.0f) return r.Problem("lowpass", "must be 0 (none) or 50 Hz and above");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return r.Problem("loop", "expected true or false");
        out.loop = j["loop"].get<bool>();
    }
    if (j.contains("arpeggio")) {
        const Json& a = j["arpeggio"];
        if (!a.is_array() || a.empty() || a.size() > 16) return r.Problem("arpeggio", "expected 1 to 16 pitch ratios");
        for (const Json& x : a) {
            if (!x.is_number() || x.get<double>() < 0.1 || x.get<double>() > 10.0)
                return r.Problem("arpeggio", "each pitch ratio must lie in 0.1..10");
            out.arpeggio.push_back(x.get<float>());
        }
        if (out.arpeggio.size() > 1 && out.arpeggioStep <= 0.0f)
            return r.Problem("arpeggioStep", "an arpeggio of several ratios needs a step above 0 seconds");
    }
    if (j.contains("music")) {
        const Json& m = j["music"];
        if (!m.is_object()) return r.Problem("music", "expected {\"tempo\", \"tracks\"}");
        out.isMusic = true;
        Reader mr{m, field, {}};
        mr.OnlyKeys({"tempo", "stepsPerBeat", "tracks", "comment"});
        mr.Number("tempo", out.tempo, 30.0f, 400.0f);
        float spb = 2.0f;
        mr.Number("stepsPerBeat", spb, 1.0f, 8.0f);
        if (!mr.problem.empty()) {
            field = "music." + field;
            return mr.problem;
        }
        if (spb != std::floor(spb)) return r.Problem("music.stepsPerBeat", "must be a whole number");
        out.stepsPerBeat = static_cast<int>(spb);
        if (!m.contains("tracks") || !m["tracks"].is_array() || m["tracks"].empty() || m["tracks"].size() > 8)
            return r.Problem("music.tracks", "expected 1 to 8 tracks");
        for (size_t i = 0; i < m["tracks"].size(); ++i) {
            MusicTrack t;
            std::string where = "music.tracks[" + std::to_string(i) + "]";
            const Json& track = m["tracks"][i];
            std::string inner;
            Reader tr{track, inner, {}};
            if (!track.is_object()) return r.Problem(where, "expected a track object");
            tr.OnlyKeys({"wave", "duty", "volume", "attack", "decay", "lowpass", "notes", "comment"});
            tr.WaveOf("wave", t.wave);
            tr.Number("duty", t.duty, 0.01f, 0.99f);
            tr.Number("volume", t.volume, 0.0f, 1.0f);
            tr.Number("attack", t.attack, 0.0f, 1.0f);
            tr.Number("decay", t.decay, 0.01f, 10.0f);
            tr.Number("lowpass", t.lowpass, 0.0f, 20000.0f);
            if (tr.problem.empty()) {
                if (!track.contains("notes") || !track["notes"].is_string()) {
                    tr.Fail("notes", "expected a string of notes");
                } else {
                    std::string p = ReadNotes(track["notes"].get<std::string>(), t.steps);
                    if (!p.empty()) tr.Fail("notes", p);
                }
            }
            if (!tr.problem.empty()) return r.Problem(where + "." + inner, tr.problem);
            if (!out.tracks.empty() && t.steps.size() != out.tracks.front().steps.size())
                return r.Problem(where + ".notes", "has " + std::to_string(t.steps.size()) + " steps, track 0 has " +
                                                       std::to_string(out.tracks.front().steps.size()));
            out.tracks.push_back(std::move(t));
        }
        if (out.Length() > kMaxTuneSeconds) return r.Problem("music", "a tune may last at most 120 seconds");
        return "";
    }
    if (out.Length() <= 0.0f) return r.Problem("sustain", "attack, sustain and decay add up to no sound at all");
    if (out.Length() > kMaxEnvelopeSeconds)
        return r.Problem("decay", "attack, sustain and decay may add up to at most 10 seconds");
    return "";
}

}  // namespace engine
