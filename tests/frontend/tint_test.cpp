// Tints as the window draws them: a hit's tint is a bright flash of its
// colour over the art, a recolouring tint multiplies, and white changes
// nothing either way.
#include <gtest/gtest.h>

#include "frontend/logic/tint.h"

using engine::Color;
using frontend::LookOfTint;

TEST(Tint, AHitFlashesBrightInItsColourAndWhiteIsTheIdentity) {
    struct Case {
        Color tint;
        bool flash;
        Color base;
        float overlayAlpha;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, true, {1, 1, 1, 1}, 0.0f},        // untinted: the art as drawn
        {{1, 1, 1, 1}, false, {1, 1, 1, 1}, 0.0f},
        {{1, 0, 0, 1}, true, {1, 1, 1, 1}, 0.8f},        // a monster's red hit: full flash, the art not darkened
        {{1, 0.5f, 0.5f, 1}, true, {1, 1, 1, 1}, 0.4f},  // the player's blink half way to red
        {{1, 0, 0, 0.5f}, true, {1, 1, 1, 0.5f}, 0.4f},  // a faded sprite flashes faded
        {{1, 0, 0, 1}, false, {1, 0, 0, 1}, 0.0f},       // recolouring multiplies, as before
        {{0.62f, 0.6f, 0.62f, 1}, false, {0.62f, 0.6f, 0.62f, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        frontend::TintLook look = LookOfTint(c.tint, c.flash);
        EXPECT_FLOAT_EQ(look.base.r, c.base.r);
        EXPECT_FLOAT_EQ(look.base.g, c.base.g);
        EXPECT_FLOAT_EQ(look.base.a, c.base.a);
        EXPECT_NEAR(look.overlay.a, c.overlayAlpha, 1e-5f) << c.tint.r << "," << c.tint.g << " flash " << c.flash;
    }
    // The flash is the tint's own hue, bright: red stays red and light.
    frontend::TintLook red = LookOfTint({1, 0, 0, 1}, true);
    EXPECT_FLOAT_EQ(red.overlay.r, 1.0f);
    EXPECT_GT(red.overlay.g, 0.2f);
    EXPECT_LT(red.overlay.g, 0.5f);
    EXPECT_FLOAT_EQ(red.overlay.g, red.overlay.b);
    frontend::TintLook dark = LookOfTint({0.4f, 0, 0, 1}, true);
    EXPECT_FLOAT_EQ(dark.overlay.r, 1.0f) << "a dark red still flashes bright";
}
