// The preferences file (see preferences_file.h).
#include "web/logic/preferences_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <filesystem>

namespace web {

namespace {
// Keeps the preferences as one JSON object, read whole and written whole, so keys this code
// doesn't know survive a load and save. Loading and saving report through the returned string,
// where empty means no problem to report. The volume is checked on reading as well as on setting,
// since the file may hold anything.
constexpr const char* kVolume = "volume";
}

float Preferences::Volume() const {
    auto it = values.find(kVolume);
    // A missing or non-numeric entry means full volume.
    if (it == values.end() || !it->is_number()) return 1.0f;
    double v = it->get<double>();
    // Finite values are clamped, so 1.7 reads as 1.0 and -0.5 as 0.0.
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 1.0f;
}

void Preferences::SetVolume(float volume) {
    values[kVolume] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

std::string LoadPreferences(const std::string& file, Preferences& out) {
    // Resetting first means that every early return below leaves the defaults in place.
    out = Preferences{};
    std::error_code ec;
    // No file yet is a normal start and gives no message.
    if (!std::filesystem::exists(file, ec)) return "";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the preferences " + file + "; the defaults hold";
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return "the preferences " + file + " are not JSON; the defaults hold";
    if (!parsed.is_object()) return "the preferences " + file + " are not a JSON object; the defaults hold";
    out.values = std::move(parsed);
    return "";
}

std::string SavePreferences(const std::string& file, const Preferences& prefs) {
    // The new text goes to a temporary file beside the target, so a failed write leaves the old
    // preferences untouched.
    std::string temp = file + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        if (!o) return "cannot write the preferences " + temp;
        o << prefs.values.dump(1) << "\n";
        // Flushing brings buffered write errors to light before the rename replaces the old file.
        o.flush();
        if (!o) {
            o.close();
            std::remove(temp.c_str());
            return "cannot write the preferences " + temp;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::remove(temp.c_str());
        return "cannot replace the preferences " + file + ": " + ec.message();
    }
    return "";
}

}  // namespace web
