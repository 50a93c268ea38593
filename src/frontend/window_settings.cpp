// Reading the window's UI settings of project.json through the engine's
// typed reader (the controls file is controls_layout.h's).
#include <utility>

#include "engine/struct_reader.h"
#include "frontend/game_window.h"

namespace frontend {

namespace {

using engine::Json;
using engine::StructBuilder;
using engine::StructReader;

// The view's shake when the player is hit.
struct ShakeFile {
    std::string tag;
    float distance = 0.0f;
};

// Both keys are required, so a shake is given whole or not at all, and its distance must lie in 0
// to 2.
void Describe(StructBuilder<ShakeFile>& s) {
    s.Field("tag", &ShakeFile::tag).Required();
    s.Field("distance", &ShakeFile::distance).Required().Range(0, 2);
}

}  // namespace

void Describe(StructBuilder<PointerRule>& s) {
    s.Field("tag", &PointerRule::tag);
    s.Field("name", &PointerRule::name);
    s.Field("color", &PointerRule::color);
    s.Field("crowd", &PointerRule::crowd);
    s.Field("icon", &PointerRule::icon);
    s.Check([](const PointerRule& r) {
        // Equal emptiness means both are given or neither is, and either case is refused; an empty
        // result means the rule passes.
        return r.tag.empty() == r.name.empty() ? "tag: give exactly one of \"tag\" and \"name\"" : "";
    });
}

void Describe(StructBuilder<UiSettings>& s) {
    s.Field("font", &UiSettings::font);
    s.Field("referenceHeight", &UiSettings::referenceHeight).Range(100, 10000);
    s.Field("minTextShare", &UiSettings::minTextShare).Range(0, 0.2);
    s.Field("pointers", &UiSettings::pointers);
    s.Field("pointerCrowd", &UiSettings::pointerCrowd).AtLeast(1);
    // The file nests tag and distance under one key, while UiSettings holds them as two plain
    // members, so a temporary ShakeFile takes the object and is then split up.
    s.Field("shake", [](UiSettings& u, const Json& j, StructReader& r) {
        ShakeFile shake;
        r.Value(j, shake);
        u.shakeTag = std::move(shake.tag);
        u.shake = shake.distance;
    });
    s.Field("music", &UiSettings::music);
    s.Check([](const UiSettings& u) { return u.font.empty() ? "font: expected a font name such as \"DejaVu Sans\"" : ""; });
    s.Check([](const UiSettings& u) {
        // An empty list passes; a single empty name in it is enough to refuse the settings.
        for (const std::string& clip : u.music)
            if (clip.empty()) return "music: expected a list of the music's clip names";
        return "";
    });
}

// Returns "" on success and also when there is no "ui" key, which leaves `out` as the caller had
// it.
std::string ReadUiSettings(const Json& settings, UiSettings& out) {
    if (!settings.contains("ui")) return "";
    static const engine::JsonDocument none;  // the project's file is read by then: no lines
    engine::PlainContext context;
    StructReader reader(none, context);
    // Reading goes into a fresh object that is moved to `out` only at the end, so a failed read
    // never leaves `out` half changed.
    UiSettings read;
    try {
        reader.Read(settings["ui"], read, "");
    } catch (const engine::DataError& e) {
        std::string where = "settings.ui";
        // A problem in the field "font" is reported as "settings.ui.font: " and the problem;
        // without a field the path stops at "settings.ui".
        if (!e.field.empty()) where += "." + e.field;
        return where + ": " + e.problem;
    }
    out = std::move(read);
    return "";
}

}  // namespace frontend
