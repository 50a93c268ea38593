// Sprites drawn by SDL's software renderer, which the sprite drawer feeds
// from copies scaled (and flipped) once to the size they are drawn at: the
// picture still has each source pixel where it belongs, flipped when asked,
// tinted, see-through where the art is, and blended when the tint fades a
// frame that has no see-through pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>

#include <SDL.h>

#include "engine/assets.h"
#include "frontend/sprite_drawer.h"

namespace {

constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu, kClear = 0x00000000u;
constexpr uint32_t kGrey = 0x808080FFu;  // the background

struct SoftwareCanvas : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::Assets assets;
    frontend::SpriteDrawer drawer;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        // 2 x 2: red, green on top; blue, see-through below.
        assets.frames["quad"] = {"quad", 2, 2, {kRed, kGreen, kBlue, kClear}};
        // 2 x 1 and opaque: red, green.
        assets.frames["pair"] = {"pair", 2, 1, {kRed, kGreen}};
        ASSERT_EQ(drawer.Build(renderer, assets), "");
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }

    void Clear() {
        SDL_SetRenderDrawColor(renderer, 0x80, 0x80, 0x80, 0xFF);
        SDL_RenderClear(renderer);
    }
    uint32_t At(int x, int y) {
        SDL_RenderFlush(renderer);
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    static int Channel(uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFFu); }
};

}  // namespace

TEST_F(SoftwareCanvas, AFrameScaledFourTimesKeepsEachPixelInItsPlaceAndFlipsWhenAsked) {
    struct Case {
        bool flip;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    for (Case c : {Case{false, kRed, kGreen, kBlue, kGrey}, Case{true, kGreen, kRed, kGrey, kBlue}}) {
        SCOPED_TRACE(c.flip ? "flipped" : "upright");
        for (int round = 0; round < 2; ++round) {  // made, then drawn again from what was kept
            Clear();
            ASSERT_TRUE(drawer.DrawFrame("quad", {4, 4, 8, 8}, engine::Color::White(), 0.0f, c.flip));
            EXPECT_EQ(At(3, 3), kGrey) << "nothing outside the rectangle";
            EXPECT_EQ(At(4, 4), c.topLeft);
            EXPECT_EQ(At(7, 7), c.topLeft);
            EXPECT_EQ(At(8, 4), c.topRight);
            EXPECT_EQ(At(11, 7), c.topRight);
            EXPECT_EQ(At(4, 8), c.bottomLeft);
            EXPECT_EQ(At(11, 11), c.bottomRight);
            EXPECT_EQ(At(12, 12), kGrey);
        }
    }
}

TEST_F(SoftwareCanvas, TintsColourTheFrameAndAFadingTintBlendsEvenAFrameWithoutSeeThroughPixels) {
    Clear();
    drawer.DrawFrame("pair", {0, 0, 8, 4}, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(At(1, 1), kRed);
    EXPECT_EQ(At(5, 1), 0x000000FFu) << "green under a red tint is black";

    Clear();
    drawer.DrawFrame("pair", {0, 0, 8, 4}, {1.0f, 1.0f, 1.0f, 0.5f});
    uint32_t left = At(1, 1), right = At(5, 1);
    EXPECT_NEAR(Channel(left, 24), (0xFF + 0x80) / 2, 2) << "half red over grey";
    EXPECT_NEAR(Channel(left, 16), 0x80 / 2, 2);
    EXPECT_NEAR(Channel(right, 16), (0xFF + 0x80) / 2, 2) << "half green over grey";
    EXPECT_NEAR(Channel(right, 24), 0x80 / 2, 2);
}
