// The player's preferences (see preferences.h).
#include "engine/preferences.h"

#include <algorithm>
#include <cmath>

#include "engine/fault.h"
#include "engine/log.h"

namespace engine {

namespace {

// One table for the whole process, built on the first call, so a Declare made during static
// initialisation finds it ready. Find and All hand out pointers and references into this vector: a
// Declare that adds a rule may move the rules and leave earlier pointers to them dangling.
std::vector<PreferenceRule>& Table() {
    static std::vector<PreferenceRule> table;
    return table;
}

// "settings.musicVolume" -> "settings", "musicVolume"
std::pair<std::string, std::string> Split(const std::string& key) {
    // Only the first dot splits: "a.b.c" gives "a" and "b.c".
    size_t dot = key.find('.');
    if (dot == std::string::npos) return {"", key};
    return {key.substr(0, dot), key.substr(dot + 1)};
}

double Limit(const PreferenceRule& rule, double v) {
    if (rule.flag) return v != 0.0 ? 1.0 : 0.0;
    if (rule.whole) v = std::round(v);
    return std::clamp(v, rule.min, rule.max);
}

}  // namespace

void PreferenceTable::Declare(PreferenceRule rule) {
    // A key declared again replaces its rule in place, so the table holds one rule per key and
    // keeps its order.
    for (PreferenceRule& s : Table())
        if (s.key == rule.key) {
            s = std::move(rule);
            return;
        }
    Table().push_back(std::move(rule));
}

const PreferenceRule* PreferenceTable::Find(std::string_view key) {
    for (const PreferenceRule& s : Table())
        if (s.key == key) return &s;
    return nullptr;
}

const std::vector<PreferenceRule>& PreferenceTable::All() { return Table(); }

const PreferenceRule& Preferences::Rule(std::string_view key) const {
    const PreferenceRule* rule = PreferenceTable::Find(key);
    if (!rule) RaiseFault("no preference \"" + std::string(key) + "\" is declared");
    return *rule;
}

// The first source that has the key wins, whatever it holds: a stored 0 beats a default of 1. Rule
// comes first so that an undeclared key faults.
double Preferences::Number(std::string_view key) const {
    const PreferenceRule& rule = Rule(key);
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return rule.defaultValue;
}

bool Preferences::Flag(std::string_view key) const { return Number(key) != 0.0; }

void Preferences::Store(const PreferenceRule& rule, double value) {
    // Tested before Limit, which would turn an infinity into min or max unnoticed and let a NaN
    // through. A NaN never equals itself, so each store of it would count as a change.
    if (!std::isfinite(value)) RaiseFault("preference \"" + rule.key + "\": not a finite number");
    value = Limit(rule, value);
    auto it = values_.find(rule.key);
    // Compared after limiting: with a range of 0..1, storing 1.5 and then 2 raises the revision
    // once at most.
    if (it != values_.end() && it->second == value) return;
    values_[rule.key] = value;
    ++revision_;
}

void Preferences::SetFlag(std::string_view key, bool value) { Store(Rule(key), value ? 1.0 : 0.0); }

void Preferences::SetNumber(std::string_view key, double value) { Store(Rule(key), value); }

void Preferences::SetDefault(std::string_view key, double value) {
    const PreferenceRule& rule = Rule(key);
    if (!std::isfinite(value)) RaiseFault("preference \"" + rule.key + "\": not a finite number");
    // Leaves revision_ alone, so a new default causes no save by itself.
    defaults_[rule.key] = Limit(rule, value);
}

bool Preferences::IsSet(std::string_view key) const {
    // Called only for its fault on an undeclared key.
    Rule(key);
    return values_.count(key) != 0;
}

Json Preferences::ToJson() const {
    Json out = Json::object();
    // Writes each declared preference with the value in force, set or not; Read on this output
    // would store the defaults as set values.
    for (const PreferenceRule& rule : PreferenceTable::All()) {
        auto [group, name] = Split(rule.key);
        double v = Number(rule.key);
        Json value = rule.flag ? Json(v != 0.0) : rule.whole ? Json(static_cast<long long>(v)) : Json(v);
        if (group.empty()) out[name] = value;
        else out[group][name] = value;
    }
    return out;
}

std::vector<std::string> Preferences::Read(const Json& groups) {
    std::vector<std::string> notes;
    if (!groups.is_object()) {
        notes.push_back("expected an object of groups of values");
        return notes;
    }
    // A bad entry costs only itself: it adds a note, keeps the value in force and lets the rest
    // load. Find is used because Rule would fault on an unknown key.
    auto take = [&](const std::string& key, const Json& v) {
        const PreferenceRule* rule = PreferenceTable::Find(key);
        if (!rule) {
            notes.push_back(key + ": unknown, left out");
            return;
        }
        if (rule->flag) {
            if (!v.is_boolean()) {
                notes.push_back(key + ": expected true or false; the default kept");
                return;
            }
            Store(*rule, v.get<bool>() ? 1.0 : 0.0);
            return;
        }
        // A whole number may be written as 3 or 3.0, but 3.5 is refused, not rounded.
        if (!v.is_number() || (rule->whole && !v.is_number_integer() &&
                               std::floor(v.get<double>()) != v.get<double>())) {
            notes.push_back(key + (rule->whole ? ": expected a whole number" : ": expected a number") +
                            "; the default kept");
            return;
        }
        double d = v.get<double>();
        if (!std::isfinite(d)) {
            notes.push_back(key + ": expected a finite number; the default kept");
            return;
        }
        // Only adds the note; Store does the limiting.
        if (d < rule->min || d > rule->max)
            notes.push_back(key + ": " + FormatFloat(static_cast<float>(d)) + " lies outside " +
                            FormatFloat(static_cast<float>(rule->min)) + ".." +
                            FormatFloat(static_cast<float>(rule->max)) + "; brought within it");
        Store(*rule, d);
    };
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        if (!g.value().is_object()) {
            // A key without a group sits at the top level.
            take(g.key(), g.value());
            continue;
        }
        // Joins group and name back into the dotted key that Split takes apart.
        for (auto it = g.value().begin(); it != g.value().end(); ++it) take(g.key() + "." + it.key(), it.value());
    }
    return notes;
}

void Preferences::SaveIfChanged() {
    if (revision_ == saved_) return;
    // Marked before the call, so a preference changed by the saver itself is still seen as unsaved
    // next time.
    saved_ = revision_;
    if (saver_) saver_(*this);
}

}  // namespace engine
