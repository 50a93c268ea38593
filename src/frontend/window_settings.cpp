// Reading the window's level data: the UI settings of project.json and the
// controls file (see game_window.h). Each file is read in one function, so
// that the reader can be swapped for the engine's typed one.
#include <filesystem>

#include "engine/level_data.h"
#include "frontend/game_window.h"

namespace frontend {

std::string ReadUiSettings(const engine::Json& settings, UiSettings& out) {
    if (!settings.contains("ui")) return "";
    const engine::Json& ui = settings["ui"];
    if (!ui.is_object()) return "settings.ui: expected an object";
    if (ui.contains("font")) {
        if (!ui["font"].is_string() || ui["font"].get<std::string>().empty())
            return "settings.ui.font: expected a font name such as \"DejaVu Sans\"";
        out.font = ui["font"].get<std::string>();
    }
    if (ui.contains("referenceHeight")) {
        if (!ui["referenceHeight"].is_number() || ui["referenceHeight"].get<double>() < 100.0 ||
            ui["referenceHeight"].get<double>() > 10000.0)
            return "settings.ui.referenceHeight: expected a number of pixels in 100..10000";
        out.referenceHeight = ui["referenceHeight"].get<float>();
    }
    for (auto it = ui.begin(); it != ui.end(); ++it) {
        const std::string& k = it.key();
        if (k != "comment" && k != "font" && k != "referenceHeight" && k != "minTextShare" && k != "pointers" &&
            k != "pointerCrowd" && k != "shake" && k != "music")
            return "settings.ui." + k + ": unknown key";
    }
    if (ui.contains("minTextShare")) {
        if (!ui["minTextShare"].is_number() || ui["minTextShare"].get<double>() < 0.0 ||
            ui["minTextShare"].get<double>() > 0.2)
            return "settings.ui.minTextShare: expected a share of the screen's shorter side in 0..0.2";
        out.minTextShare = ui["minTextShare"].get<float>();
    }
    if (ui.contains("pointerCrowd")) {
        if (!ui["pointerCrowd"].is_number_integer() || ui["pointerCrowd"].get<int>() < 1)
            return "settings.ui.pointerCrowd: expected a whole number of 1 or more";
        out.pointerCrowd = ui["pointerCrowd"].get<int>();
    }
    if (ui.contains("shake")) {
        const engine::Json& s = ui["shake"];
        if (!s.is_object() || !s.contains("tag") || !s["tag"].is_string() || !s.contains("distance") ||
            !s["distance"].is_number() || s["distance"].get<double>() < 0.0 || s["distance"].get<double>() > 2.0)
            return "settings.ui.shake: expected {\"tag\": the hurt object's tag, \"distance\": world units in 0..2}";
        out.shakeTag = s["tag"].get<std::string>();
        out.shake = s["distance"].get<float>();
    }
    if (ui.contains("music")) {
        const engine::Json& list = ui["music"];
        if (!list.is_array()) return "settings.ui.music: expected a list of the music's clip names";
        for (const engine::Json& n : list) {
            if (!n.is_string() || n.get<std::string>().empty())
                return "settings.ui.music: expected a list of the music's clip names";
            out.music.push_back(n.get<std::string>());
        }
    }
    if (ui.contains("pointers")) {
        const engine::Json& list = ui["pointers"];
        if (!list.is_array()) return "settings.ui.pointers: expected a list of {\"tag\" or \"name\", \"color\", ...}";
        for (size_t i = 0; i < list.size(); ++i) {
            const engine::Json& p = list[i];
            std::string where = "settings.ui.pointers[" + std::to_string(i) + "]";
            if (!p.is_object()) return where + ": expected an object";
            PointerRule r;
            for (auto it = p.begin(); it != p.end(); ++it) {
                const std::string& k = it.key();
                if (k == "tag" || k == "name") {
                    if (!it.value().is_string() || it.value().get<std::string>().empty())
                        return where + "." + k + ": expected a name";
                    (k == "tag" ? r.tag : r.name) = it.value().get<std::string>();
                } else if (k == "color") {
                    std::string err;
                    if (!engine::fields::ReadColor(it.value(), r.color, err)) return where + ".color: " + err;
                } else if (k == "crowd" || k == "icon") {
                    if (!it.value().is_boolean()) return where + "." + k + ": expected true or false";
                    (k == "crowd" ? r.crowd : r.icon) = it.value().get<bool>();
                } else if (k != "comment") {
                    return where + "." + k + ": unknown key";
                }
            }
            if (r.tag.empty() == r.name.empty()) return where + ": give exactly one of \"tag\" and \"name\"";
            out.pointers.push_back(r);
        }
    }
    return "";
}

std::string ReadControlsFile(const std::string& dataDir, ControlsLayout& out) {
    std::string file = dataDir + "/controls.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return file + ": missing (the window's controls are described there)";
    try {
        std::string problem = ParseControls(engine::ReadJsonFile(file), out);
        return problem.empty() ? "" : file + ": " + problem;
    } catch (const engine::DataError& e) {
        return e.message;
    }
}

}  // namespace frontend
