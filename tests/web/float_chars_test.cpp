// The browser build's float texts against the desktop's std::to_chars:
// the game's log and HUD must read the same in both. Values that sit at
// the edges of the forms (fixed against scientific, ties of length,
// subnormals, the largest floats) and a sweep of random bit patterns.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "web/logic/float_chars.h"

namespace {

std::string Desktop(float v, web::FloatForm form) {
    char buf[128];
    std::to_chars_result r = form == web::FloatForm::Shortest ? std::to_chars(buf, buf + sizeof buf, v)
                             : form == web::FloatForm::Fixed
                                 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                                 : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return std::string(buf, r.ptr);
}

void ExpectSame(float v) {
    for (web::FloatForm form : {web::FloatForm::Shortest, web::FloatForm::Fixed, web::FloatForm::Scientific})
        ASSERT_EQ(web::FloatText(v, form), Desktop(v, form))
            << "value bits 0x" << std::hex << [&] {
                   uint32_t b;
                   std::memcpy(&b, &v, sizeof b);
                   return b;
               }() << " form " << static_cast<int>(form);
}

TEST(FloatChars, EdgeValuesReadAsOnTheDesktop) {
    const float lim = std::numeric_limits<float>::max();
    const float values[] = {
        0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.2f, 0.3f, 1.0f / 3.0f, 0.033333335f, 2.0f / 60.0f,
        100.0f, 99.99f, 0.001f, 0.0001f, 0.00001f, 1e-7f, 123456.0f, 1234567.0f, 12345678.0f, 123456789.0f,
        100000.0f, 1000000.0f, 1e10f, 1e20f, 3.4e38f, lim, -lim, std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(), 1e-40f, 7.5f, -7.5f, 16777216.0f, 16777217.0f, 0.15f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 9.999999e9f,
    };
    for (float v : values) ExpectSame(v);
}

TEST(FloatChars, RandomBitPatternsReadAsOnTheDesktop) {
    std::mt19937 gen(20261223);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = gen();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (v != v) continue;  // the texts of NaN payloads differ by library; the game never logs one
        ExpectSame(v);
    }
}

TEST(FloatChars, GameSizedValuesReadAsOnTheDesktop) {
    // Times, lives, positions and speeds as the game has them.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> span(-200.0f, 200.0f);
    for (int i = 0; i < 20000; ++i) ExpectSame(span(gen));
    for (int frame = 0; frame < 3600; ++frame) ExpectSame(static_cast<float>(frame) / 60.0f);
}

}  // namespace
