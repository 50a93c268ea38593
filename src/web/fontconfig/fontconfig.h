// The browser's font lookup, in the few calls of fontconfig's interface
// that the text drawer makes. A page carries no font collection to search:
// the data pack holds the one font that the project's settings name, in
// /fonts, and every pattern matches it. Only the browser build puts this
// folder on its include path; the desktop build uses the real library.
#pragma once

extern "C" {

typedef unsigned char FcChar8;
typedef struct FcConfigInBrowser FcConfig;
typedef struct FcPatternInBrowser FcPattern;
typedef enum { FcResultMatch, FcResultNoMatch, FcResultTypeMismatch, FcResultNoId, FcResultOutOfMemory } FcResult;
typedef enum { FcMatchPattern, FcMatchFont, FcMatchScan } FcMatchKind;

#define FC_FILE "file"

// The folder of packed fonts; null when it holds no font.
FcConfig* FcInitLoadConfigAndFonts(void);
void FcConfigDestroy(FcConfig* config);
FcPattern* FcNameParse(const FcChar8* name);
int FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* pattern);
// The packed font, whatever the pattern asks for.
FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result);
// Only FC_FILE is known; the string stays the pattern's.
FcResult FcPatternGetString(const FcPattern* pattern, const char* object, int n, FcChar8** out);
void FcPatternDestroy(FcPattern* pattern);
}
