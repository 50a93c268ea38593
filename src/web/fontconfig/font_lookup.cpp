// The browser's font lookup (see fontconfig/fontconfig.h): the first font
// file, by name, in the data pack's /fonts folder.
#include "fontconfig/fontconfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Lists the font folder once, keeps the alphabetically first font path in the config, and copies
// that path into the pattern that a match returns. Parsed patterns stay empty and the substitution
// calls change nothing, so the requested name has no influence. Configs and patterns are heap
// objects, each released by its own destroy call.
struct FcConfigInBrowser {
    std::string file;
};
struct FcPatternInBrowser {
    std::string file;
};

namespace {
constexpr const char* kFontFolder = "/fonts";

bool IsFontFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Extensions compare without regard to case, so "A.TTF" counts; the unsigned char parameter
    // keeps tolower defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}
}  // namespace

extern "C" {

FcConfig* FcInitLoadConfigAndFonts(void) {
    std::error_code ec;
    std::vector<std::string> files;
    // A folder that cannot be opened sets ec and yields an empty range, which ends in the null
    // return below.
    for (const auto& entry : std::filesystem::directory_iterator(kFontFolder, ec))
        if (entry.is_regular_file(ec) && IsFontFile(entry.path())) files.push_back(entry.path().string());
    if (files.empty()) return nullptr;
    // Directory order is unspecified; sorting makes the choice repeatable, "a.otf" before "b.ttf".
    std::sort(files.begin(), files.end());
    return new FcConfigInBrowser{files.front()};
}

void FcConfigDestroy(FcConfig* config) { delete config; }

FcPattern* FcNameParse(const FcChar8*) { return new FcPatternInBrowser{}; }

int FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) { return 1; }

void FcDefaultSubstitute(FcPattern*) {}

FcPattern* FcFontMatch(FcConfig* config, FcPattern*, FcResult* result) {
    if (!config) {
        if (result) *result = FcResultNoMatch;
        return nullptr;
    }
    if (result) *result = FcResultMatch;
    return new FcPatternInBrowser{config->file};
}

FcResult FcPatternGetString(const FcPattern* pattern, const char* object, int n, FcChar8** out) {
    // A pattern straight from FcNameParse has an empty path and so gives no match; only one from
    // FcFontMatch can carry a file.
    if (!pattern || n != 0 || std::string(object) != FC_FILE || pattern->file.empty()) return FcResultNoMatch;
    *out = reinterpret_cast<FcChar8*>(const_cast<char*>(pattern->file.c_str()));
    return FcResultMatch;
}

void FcPatternDestroy(FcPattern* pattern) { delete pattern; }
}
