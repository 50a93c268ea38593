// The browser's storage for the player's preferences: IndexedDB through
// Emscripten's file system, mounted at /prefs. Reading it back takes a
// moment, so the game starts once it is done; every save is followed by a
// sync, so a closed tab keeps what was saved.
#pragma once

namespace web {

constexpr const char* kPreferencesDir = "/prefs";
constexpr const char* kPreferencesFile = "/prefs/preferences.json";

// Mounts /prefs and reads what the browser keeps there, then calls `ready`
// (from the browser's event loop). Without storage (a private window may
// refuse it) `ready` still comes, with false: the game runs and keeps nothing.
void OpenStorage(void (*ready)(bool stored));

// Writes /prefs back to the browser's storage; a sync asked for while one
// runs follows it. The outcome goes to the console.
void SyncStorage();

}  // namespace web
