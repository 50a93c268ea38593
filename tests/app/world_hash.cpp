// The world hash and the quiet sessions of the determinism and pinned-run tests.
#include "world_hash.h"

#include <gtest/gtest.h>

namespace testing_support {

uint64_t HashWorld(engine::World& w) {
    // FNV-1a over the bytes: floats hash by their bits, so the slightest
    // drift of a position shows.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    double t = w.time();
    mix(&t, sizeof t);
    for (engine::GameObject* o : w.LiveObjects()) {
        mix(o->name().data(), o->name().size());
        mix(o->tag().data(), o->tag().size());
        bool active = o->activeInHierarchy();
        mix(&active, sizeof active);
        engine::Vec3 p = o->position();
        float r = o->rotation();
        mix(&p, sizeof p);
        mix(&r, sizeof r);
    }
    return h;
}

bool OpenQuietSession(app::Options o, app::Session& s) {
    o.headless = true;
    int code = 0;
    std::string problem = app::OpenSession(o, nullptr, s, code);
    if (!problem.empty()) {
        ADD_FAILURE() << problem;
        return false;
    }
    s.world->log().lineStream = nullptr;
    s.world->log().errorStream = nullptr;
    return true;
}

}  // namespace testing_support
