// Reading and checking sound definitions (see sound_params.h). The limits
// keep every sound short enough to synthesise at start and inside what a
// speaker can play.
#include "engine/sound_params.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/struct_reader.h"

namespace engine {

namespace {

// Also limits arpeggioStep. The messages in the checks below spell out 10 and 120 seconds as text,
// so change them together with these constants.
constexpr float kMaxEnvelopeSeconds = 10.0f;
constexpr float kMaxTuneSeconds = 120.0f;

// Shared by tracks and one-shot sounds; a new Wave needs its name here before a file can use it.
const std::vector<std::pair<std::string, Wave>> kWaves = {
    {"square", Wave::Square}, {"sine", Wave::Sine}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};

// Splits a note line into its steps; returns "" or the problem.
std::string ReadNotes(const std::string& text, std::vector<float>& steps) {
    std::istringstream in(text);
    std::string token;
    steps.clear();
    // Tokens are split at white space only, so "C5-" is one token and no note. "A4 - | . A4" gives
    // 440, -1, 0, 440: the bar line adds no step, and real notes are above 0, so they cannot be
    // mistaken for the two markers.
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".") {
            steps.push_back(0.0f);
        } else if (token == "-") {
            // Only a hold at the very start is refused; one after a rest passes.
            if (steps.empty()) return "\"-\" holds a note, but no note comes before it";
            steps.push_back(-1.0f);
        } else {
            float f = NoteFrequency(token);
            if (f <= 0.0f)
                return "\"" + ShortText(token) + "\" is not a note (C4, F#5, Bb3), a hold \"-\" or a rest \".\"";
            steps.push_back(f);
        }
    }
    // Reached by an empty text or one of bar lines alone.
    if (steps.empty()) return "a track needs at least one step";
    return "";
}

// The "music" object of a tune.
struct MusicFile {
    float tempo = 120.0f;
    int stepsPerBeat = 2;
    std::vector<MusicTrack> tracks;
};

// One definition of a sounds file: the parameters, its name and its tune.
struct SoundEntry : SoundParams {
    // Lives only while reading: ReadSoundEntry copies the SoundParams part and drops the name.
    std::string name;
};

}  // namespace

void Describe(StructBuilder<MusicTrack>& s) {
    s.Field("wave", OneOf<MusicTrack>(&MusicTrack::wave, kWaves));
    // Kept off 0 and 1, where a square wave would never change its level.
    s.Field("duty", &MusicTrack::duty).Range(0.01, 0.99);
    s.Field("volume", &MusicTrack::volume).Range(0, 1);
    s.Field("attack", &MusicTrack::attack).Range(0, 1);
    s.Field("decay", &MusicTrack::decay).Range(0.01, 10);
    s.Field("lowpass", &MusicTrack::lowpass).Range(0, 20000);
    s.Field("notes", [](MusicTrack& t, const Json& j, StructReader& r) {
        if (!j.is_string()) r.Fail(j, "expected a string of notes, got " + ShortValue(j));
        std::string problem = ReadNotes(j.get_ref<const std::string&>(), t.steps);
        if (!problem.empty()) r.Fail(j, problem);
    }).Required();
}

void Describe(StructBuilder<MusicFile>& s) {
    s.Field("tempo", &MusicFile::tempo).Range(30, 400);
    s.Field("stepsPerBeat", &MusicFile::stepsPerBeat).Range(1, 8);
    s.Field("tracks", &MusicFile::tracks).Required();
    // Tracks must agree in steps, so that they all end together when the tune's one length is up.
    // Track 0 is the measure, which is why the loop starts at 1; the size check before it makes
    // sure that track exists.
    s.Check([](const MusicFile& m) -> std::string {
        if (m.tracks.empty() || m.tracks.size() > 8) return "tracks: expected 1 to 8 tracks";
        for (size_t i = 1; i < m.tracks.size(); ++i)
            if (m.tracks[i].steps.size() != m.tracks[0].steps.size())
                return "tracks[" + std::to_string(i) + "].notes: has " + std::to_string(m.tracks[i].steps.size()) +
                       " steps, track 0 has " + std::to_string(m.tracks[0].steps.size());
        return "";
    });
}

void Describe(StructBuilder<SoundEntry>& s) {
    s.Field("name", &SoundEntry::name);
    s.Field("wave", OneOf<SoundEntry>(&SoundParams::wave, kWaves));
    // The end pitch is the start pitch unless it is given.
    s.Field("frequency", [](SoundEntry& e, const Json& j, StructReader& r) {
        // Overwrites the end pitch, so this has to be read before frequencyEnd. A frequency of 880
        // alone holds 880 throughout; with a frequencyEnd of 220 the sound slides down.
        r.Value(j, e.frequency);
        e.frequencyEnd = e.frequency;
    }).Range(20, 20000);
    s.Field("frequencyEnd", &SoundParams::frequencyEnd).Range(20, 20000);
    s.Field("attack", &SoundParams::attack).Range(0, kMaxEnvelopeSeconds);
    s.Field("sustain", &SoundParams::sustain).Range(0, kMaxEnvelopeSeconds);
    s.Field("decay", &SoundParams::decay).Range(0, kMaxEnvelopeSeconds);
    s.Field("volume", &SoundParams::volume).Range(0, 1);
    s.Field("duty", &SoundParams::duty).Range(0.01, 0.99);
    s.Field("vibratoDepth", &SoundParams::vibratoDepth).Range(0, 1);
    s.Field("vibratoRate", &SoundParams::vibratoRate).Range(0, 100);
    s.Field("lowpass", &SoundParams::lowpass).Range(0, 20000);
    s.Field("arpeggio", &SoundParams::arpeggio).Range(0.1, 10);
    s.Field("arpeggioStep", &SoundParams::arpeggioStep).Range(0, kMaxEnvelopeSeconds);
    s.Field("loop", &SoundParams::loop);
    // The presence of this key is what makes a sound a tune; isMusic has no key of its own.
    s.Field("music", [](SoundEntry& e, const Json& j, StructReader& r) {
        MusicFile m;
        r.Value(j, m);
        e.isMusic = true;
        e.tempo = m.tempo;
        e.stepsPerBeat = m.stepsPerBeat;
        e.tracks = std::move(m.tracks);
    });
    s.Check([](const SoundEntry& e) -> std::string {
        // The field's range admits the gap between 0 and 50, so it is closed here.
        if (e.lowpass > 0.0f && e.lowpass < 50.0f) return "lowpass: must be 0 (none) or 50 Hz and above";
        if (e.arpeggio.size() > 16) return "arpeggio: expected 1 to 16 pitch ratios";
        if (e.arpeggio.size() > 1 && e.arpeggioStep <= 0.0f)
            return "arpeggioStep: an arpeggio of several ratios needs a step above 0 seconds";
        // Tunes return here, so the envelope sums below apply to single voices only. At tempo 30
        // with one step per beat a step lasts 2 seconds: 60 steps just pass, 61 do not.
        if (e.isMusic) return e.Length() > kMaxTuneSeconds ? "music: a tune may last at most 120 seconds" : "";
        if (e.Length() <= 0.0f) return "sustain: attack, sustain and decay add up to no sound at all";
        // Each part may be 10 seconds by its own range, so the three could reach 30 without this
        // check on the sum.
        if (e.Length() > kMaxEnvelopeSeconds) return "decay: attack, sustain and decay may add up to at most 10 seconds";
        return "";
    });
}

// Reads a capital letter, an optional # or b, and one octave digit from 0 to 8. For "F#5" n is 5 +
// 1 = 6, midi is 6 * 12 + 6 = 78, nine semitones above A4 (69), which gives about 740 Hz.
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
        // May fall to -1, as # may raise n to 12; the sum below carries that into the next octave,
        // so "Cb4" is 59, the same as "B3".
        --n;
        ++i;
    }
    // A letter and an accidental without an octave, such as "F#", end here.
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
    // Tempo times stepsPerBeat is steps per minute: 8 steps at tempo 128 with 2 per beat last 480
    // / 256 = 1.875 seconds. Neither factor may be 0, which the ranges of MusicFile ensure for
    // values read from a file.
    return static_cast<float>(steps) * 60.0f / (tempo * static_cast<float>(stepsPerBeat));
}

void ReadSoundEntry(const Json& j, SoundParams& out, StructReader& reader) {
    // Read into a local first, so a definition that fails with an exception leaves `out` as it
    // was.
    SoundEntry e;
    reader.Value(j, e);
    out = static_cast<const SoundParams&>(e);
}

std::string ReadSoundParams(const Json& j, SoundParams& out, std::string& field) {
    field.clear();
    static const JsonDocument none;
    // A definition alone has no file around it, so the reader gets an empty document and a plain
    // context.
    PlainContext context;
    StructReader reader(none, context);
    try {
        ReadSoundEntry(j, out, reader);
    } catch (const DataError& e) {
        // Only DataError becomes a returned problem; other exceptions pass to the caller.
        field = e.field;
        return e.problem;
    }
    return "";
}

}  // namespace engine
