// The player's preferences (see preferences.h).
#include "engine/preferences.h"

#include <algorithm>
#include <cmath>

#include "engine/fault.h"
#include "engine/log.h"

namespace engine {

namespace {

std::vector<PreferenceSpec>& Table() {
    static std::vector<PreferenceSpec> table;
    return table;
}

// "settings.musicVolume" -> "settings", "musicVolume"
std::pair<std::string, std::string> Split(const std::string& key) {
    size_t dot = key.find('.');
    if (dot == std::string::npos) return {"", key};
    return {key.substr(0, dot), key.substr(dot + 1)};
}

double Limit(const PreferenceSpec& spec, double v) {
    if (spec.flag) return v != 0.0 ? 1.0 : 0.0;
    if (spec.whole) v = std::round(v);
    return std::clamp(v, spec.min, spec.max);
}

}  // namespace

void PreferenceTable::Declare(PreferenceSpec spec) {
    for (PreferenceSpec& s : Table())
        if (s.key == spec.key) {
            s = std::move(spec);
            return;
        }
    Table().push_back(std::move(spec));
}

const PreferenceSpec* PreferenceTable::Find(std::string_view key) {
    for (const PreferenceSpec& s : Table())
        if (s.key == key) return &s;
    return nullptr;
}

const std::vector<PreferenceSpec>& PreferenceTable::All() { return Table(); }

const PreferenceSpec& Preferences::Spec(std::string_view key) const {
    const PreferenceSpec* spec = PreferenceTable::Find(key);
    if (!spec) RaiseFault("no preference \"" + std::string(key) + "\" is declared");
    return *spec;
}

double Preferences::Number(std::string_view key) const {
    const PreferenceSpec& spec = Spec(key);
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return spec.defaultValue;
}

bool Preferences::Flag(std::string_view key) const { return Number(key) != 0.0; }

void Preferences::Store(const PreferenceSpec& spec, double value) {
    if (!std::isfinite(value)) RaiseFault("preference \"" + spec.key + "\": not a finite number");
    value = Limit(spec, value);
    auto it = values_.find(spec.key);
    if (it != values_.end() && it->second == value) return;
    values_[spec.key] = value;
    ++revision_;
}

void Preferences::SetFlag(std::string_view key, bool value) { Store(Spec(key), value ? 1.0 : 0.0); }

void Preferences::SetNumber(std::string_view key, double value) { Store(Spec(key), value); }

void Preferences::SetDefault(std::string_view key, double value) {
    const PreferenceSpec& spec = Spec(key);
    if (!std::isfinite(value)) RaiseFault("preference \"" + spec.key + "\": not a finite number");
    defaults_[spec.key] = Limit(spec, value);
}

bool Preferences::IsSet(std::string_view key) const {
    Spec(key);
    return values_.count(key) != 0;
}

Json Preferences::ToJson() const {
    Json out = Json::object();
    for (const PreferenceSpec& spec : PreferenceTable::All()) {
        auto [group, name] = Split(spec.key);
        double v = Number(spec.key);
        Json value = spec.flag ? Json(v != 0.0) : spec.whole ? Json(static_cast<long long>(v)) : Json(v);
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
    auto take = [&](const std::string& key, const Json& v) {
        const PreferenceSpec* spec = PreferenceTable::Find(key);
        if (!spec) {
            notes.push_back(key + ": unknown, left out");
            return;
        }
        if (spec->flag) {
            if (!v.is_boolean()) {
                notes.push_back(key + ": expected true or false; the default kept");
                return;
            }
            Store(*spec, v.get<bool>() ? 1.0 : 0.0);
            return;
        }
        if (!v.is_number() || (spec->whole && !v.is_number_integer() &&
                               std::floor(v.get<double>()) != v.get<double>())) {
            notes.push_back(key + (spec->whole ? ": expected a whole number" : ": expected a number") +
                            "; the default kept");
            return;
        }
        double d = v.get<double>();
        if (!std::isfinite(d)) {
            notes.push_back(key + ": expected a finite number; the default kept");
            return;
        }
        if (d < spec->min || d > spec->max)
            notes.push_back(key + ": " + FormatFloat(static_cast<float>(d)) + " lies outside " +
                            FormatFloat(static_cast<float>(spec->min)) + ".." +
                            FormatFloat(static_cast<float>(spec->max)) + "; brought within it");
        Store(*spec, d);
    };
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        if (!g.value().is_object()) {
            // A key without a group sits at the top level.
            take(g.key(), g.value());
            continue;
        }
        for (auto it = g.value().begin(); it != g.value().end(); ++it) take(g.key() + "." + it.key(), it.value());
    }
    return notes;
}

void Preferences::SaveIfChanged() {
    if (revision_ == saved_) return;
    saved_ = revision_;
    if (saver_) saver_(*this);
}

}  // namespace engine
