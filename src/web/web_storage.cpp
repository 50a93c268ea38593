// The browser's storage (see web_storage.h), in the page's JavaScript.
#include "web/web_storage.h"

#include <emscripten.h>

namespace {
// Kept here because the answer comes back from JavaScript through arena_storage_opened, which
// carries only the flag.
void (*g_ready)(bool) = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void arena_storage_opened(int stored) {
    if (g_ready) g_ready(stored != 0);
}

namespace web {

EM_JS(void, MountAndLoad, (const char* dir), {
    var path = UTF8ToString(dir);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("note: no storage for the preferences (" + e + "); nothing is kept");
        _arena_storage_opened(0);
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.warn("note: the browser's storage could not be read (" + err + "); the defaults hold");
        _arena_storage_opened(err ? 0 : 1);
    });
});

EM_JS(void, SyncToBrowser, (), {
    // One sync at a time: a request during one runs once it is done.
    var s = Module.arenaSync || (Module.arenaSync = {running: false, again: false});
    if (s.running) {
        s.again = true;
        return;
    }
    var run = function() {
        s.running = true;
        // Cleared before the sync begins, so a request made while it runs sets it again and the
        // callback starts one more; however many saves fall in that time, they share that one.
        s.again = false;
        FS.syncfs(false, function(err) {
            s.running = false;
            if (err) console.warn("error: the preferences could not be stored (" + err + ")");
            else console.log("web: preferences stored");
            if (s.again) run();
        });
    };
    run();
});

void OpenStorage(void (*ready)(bool)) {
    // Set before MountAndLoad: when the mount throws, the catch answers at once, inside this call,
    // and a callback set later would be missed, so the game would never start.
    g_ready = ready;
    MountAndLoad(kPreferencesDir);
}

void SyncStorage() { SyncToBrowser(); }

}  // namespace web
