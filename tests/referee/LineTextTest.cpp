// The text of a JSON line, written straight: every draw's digits as nlohmann::json writes them,
// and strings escaped as it escapes them, text that is not UTF-8 included.
#include "rolls/lines/LineWriter.h"
#include "shell/core/JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Digits(char* (*write)(char*, double), double x) {
    char room[kNumberRoom];
    return std::string(room, write(room, x));
}

std::string DrawDigits(float draw) {
    char room[kNumberRoom];
    return std::string(room, WriteDrawNumber(room, draw));
}

TEST(LineText, every_draw_has_the_digits_of_any_other_number) {
    // All 2^24 draws the generator can make: its fast way must agree with the general one on
    // each, ties and near-edge values included.
    long differ = 0;
    for (std::uint32_t k = 0; k < (1u << 24); ++k) {
        const float draw = static_cast<float>(k) / 16777216.0f;
        char fast[kNumberRoom];
        char general[kNumberRoom];
        const std::string_view a(fast, WriteDrawNumber(fast, draw));
        const std::string_view b(general, WriteNumber(general, draw));
        if (a != b && ++differ <= 5)
            ADD_FAILURE() << "k = " << k << ": " << a << " against " << b;
    }
    EXPECT_EQ(differ, 0);
}

TEST(LineText, numbers_are_written_as_nlohmann_json_writes_them) {
    for (const double x :
         {0.0, -0.0, 1.0, 20.0, 0.5731770992279053, 1e-4, 1e-5, 1.0000000116860974e-07, 1e15, 1e16,
          123456789.125, -2.5e-300, 1.7976931348623157e308}) {
        const std::string expected = nlohmann::json(x == 0 ? 0.0 : x).dump();
        EXPECT_EQ(Digits(WriteNumber, x), expected) << x;
    }
    // Values that are not draws of the generator take the general way.
    for (const float draw : {0.1f, 1e-30f, 0.999999f})
        EXPECT_EQ(DrawDigits(draw), nlohmann::json(double{draw}).dump()) << draw;
}

TEST(LineText, strings_are_escaped_as_nlohmann_json_escapes_them) {
    const std::string cases[] = {
        "plain",
        "\"quoted\" back\\slash",
        std::string("\x00\x01\x08\t\n\x0b\x0c\r\x1f\x7f", 10),
        "caf\xc3\xa9 \xf0\x9f\x9a\x80",             // UTF-8 passes
        "\xff \x80 \xc0\xaf \xe0\x80 \xed\xa0\x80", // never UTF-8
        "\xf4\x90\x80\x80 \xf0\x9f\x9a",            // above U+10FFFF; cut short
        "\xe2\x82",                                 // cut short at the end
        "\xe2\x82\"",                               // cut short before a quote
        std::string(200, 'x') + "\xc3",             // longer than a short piece
    };
    for (const std::string& text : cases) {
        JsonWriter out;
        out.BeginArray().String(text).Key(text).EndArray();
        const std::string quoted =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(out.text(), "[" + quoted + "," + quoted + ":]") << text;
    }
}

} // namespace
