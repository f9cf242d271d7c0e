// TextValue and SingleText against their earlier std::from_chars / std::to_chars versions, over
// generated cases and over files of inputs. Prints how many cases each family ran and how many
// differed, shows the first few differences, and fails when there was any.
//
//   number_text_agreement CASES [FOLDER...]
//
// CASES is the number of cases per generated family; every regular file below each FOLDER is
// read as well: the whole file and each of its tails as a text, each run of four bytes as the
// bits of a single. CTest runs a modest count over the fuzzers' corpus; for a full check run
// it by hand with millions, e.g.  number_text_agreement 5000000 tests/fuzz/corpus build-fuzz/corpus

#include "shell/core/NumberText.h"
#include "shell/core/TextValue.h"
#include "tests/agreement/CharconvNumberText.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace {

class Tally {
public:
    explicit Tally(const char* family) : family_(family) {}
    ~Tally() {
        totalCases += cases_;
        std::printf("%-28s %12llu cases %8llu differences\n", family_, cases_, differences_);
    }
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    void Text(std::string_view text) {
        ++cases_;
        const double now = TextValue(text);
        const double before = charconv::TextValue(text);
        if (std::bit_cast<std::uint64_t>(now) != std::bit_cast<std::uint64_t>(before))
            Report("TextValue(\"" + Printable(text) + "\")", Hex(now), Hex(before));
    }

    void Single(float x) {
        ++cases_;
        const std::string now = SingleText(x);
        const std::string before = charconv::SingleText(x);
        if (now != before)
            Report("SingleText(" + Hex(x) + ")", now, before);
    }

    static unsigned long long totalCases;
    static unsigned long long totalDifferences;

private:
    void Report(const std::string& call, const std::string& now, const std::string& before) {
        ++differences_;
        ++totalDifferences;
        if (totalDifferences <= 20)
            std::printf("DIFFERENT %s: now %s, before %s\n", call.c_str(), now.c_str(),
                        before.c_str());
    }

    static std::string Hex(double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%a", value);
        return buffer;
    }

    static std::string Printable(std::string_view text) {
        std::string shown;
        for (const char c : text.substr(0, 120)) {
            if (c >= 0x20 && c < 0x7f) {
                shown += c;
            } else {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                shown += escape;
            }
        }
        if (text.size() > 120)
            shown += "...(" + std::to_string(text.size()) + " bytes)";
        return shown;
    }

    const char* family_;
    unsigned long long cases_ = 0;
    unsigned long long differences_ = 0;
};

unsigned long long Tally::totalCases = 0;
unsigned long long Tally::totalDifferences = 0;

using Random = std::mt19937_64;

std::string Digits(Random& random, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random() % 10);
    return digits;
}

// A length that is mostly short and now and then very long.
std::size_t Length(Random& random, std::size_t shortest, std::size_t usual) {
    switch (random() % 16) {
    case 0:
        return shortest + random() % 800; // past the 767 digits that can decide a double
    case 1:
        return shortest + random() % 40;
    default:
        return shortest + random() % (usual + 1);
    }
}

// Any double as a text, in the forms printf writes, with a few digits more or fewer than a
// double holds.
std::string PrintedDouble(Random& random) {
    const auto value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
    char buffer[512];
    switch (random() % 3) {
    case 0:
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        break;
    case 1:
        std::snprintf(buffer, sizeof buffer, "%.*e", static_cast<int>(random() % 30), value);
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(random() % 12),
                      std::fabs(value) < 1e100 ? value : std::ldexp(value, -900));
        break;
    }
    return buffer;
}

// The exact decimal of the point halfway between a double and the next one up (a long double
// holds it exactly), then that text cut short, or with its last digit raised: the cases where
// a reader that rounds at all inexactly picks the wrong neighbour.
std::string NearHalfway(Random& random) {
    double below = 0;
    do {
        below = std::fabs(std::bit_cast<double>(static_cast<std::uint64_t>(random())));
    } while (!std::isfinite(below));
    const double above = std::nextafter(below, INFINITY);
    const long double halfway = (static_cast<long double>(below) + above) / 2;
    static char buffer[1200];
    std::snprintf(buffer, sizeof buffer, "%.800Le", halfway);
    std::string text = buffer;
    const std::size_t mark = text.find('e');
    std::string mantissa = text.substr(0, mark);
    const std::string exponent = text.substr(mark);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    switch (random() % 3) {
    case 0: // exactly halfway: ties to even
        break;
    case 1: // just below
        mantissa.resize(std::max<std::size_t>(3, mantissa.size() - 1 - random() % 4));
        break;
    default: // just above
        mantissa += Digits(random, 1 + random() % 3);
        if (mantissa.back() == '0')
            mantissa.back() = '1';
        break;
    }
    return mantissa + exponent;
}

std::string Exponent(Random& random) {
    std::string text = random() % 2 ? "e" : "E";
    const char* signs[] = {"", "+", "-"};
    text += signs[random() % 3];
    switch (random() % 4) {
    case 0: // at the ends of the double range: 308 and 324, give or take the digits
        text += std::to_string(290 + random() % 50);
        break;
    case 1: // far beyond it, and past what a long long holds
        text += Digits(random, 3 + random() % 25);
        break;
    default:
        text += std::to_string(random() % 40);
        break;
    }
    return text;
}

// A text shaped like a typed number: blanks, signs, digits, a point, an exponent, a tail.
std::string ShapedText(Random& random) {
    const char* blanks[] = {"", "", "", " ", "  \t", "\n\r\v\f "};
    const char* signs[] = {"", "", "-", "+", "--", "+-", "-+"};
    using namespace std::string_view_literals;
    constexpr std::string_view tails[] = {"",
                                          "",
                                          " m",
                                          "x",
                                          "e",
                                          "E+",
                                          "e-x",
                                          ".5",
                                          "..",
                                          ",5",
                                          "e5",
                                          "1",
                                          " 1",
                                          "inf",
                                          "\0"
                                          "9"sv};
    std::string text = blanks[random() % std::size(blanks)];
    text += signs[random() % std::size(signs)];
    if (random() % 8 == 0)
        text += std::string(random() % 30, '0'); // leading zeros
    text += Digits(random, random() % 3 == 0 ? 0 : Length(random, 1, 18));
    if (random() % 2) {
        text += '.';
        if (random() % 6 == 0)
            text += std::string(random() % 400, '0'); // zeros before the first digit
        text += Digits(random, Length(random, 0, 18));
    }
    if (random() % 2)
        text += Exponent(random);
    text += tails[random() % std::size(tails)];
    return text;
}

// A short run of bytes from the characters a number is made of, and a few others.
std::string Scrambled(Random& random) {
    static constexpr std::string_view kBytes = "0123456789012345678901234567890123456789+-.eE \t,x";
    std::string text;
    const std::size_t length = random() % 24;
    for (std::size_t i = 0; i < length; ++i)
        text += kBytes[random() % kBytes.size()];
    return text;
}

// Singles near the edges of SingleText's forms: whole values of seven and eight digits, halves
// of seven-digit values, and the singles around every power of ten.
float EdgeSingle(Random& random) {
    float x = 0;
    switch (random() % 4) {
    case 0:
        x = static_cast<float>(1000000 + random() % 9000000) + 0.5f; // a tie in the eighth digit
        break;
    case 1:
        x = static_cast<float>(9000000 + random() % 30000000); // seven to eight digits
        break;
    case 2: {
        float power = std::pow(10.0f, static_cast<float>(static_cast<int>(random() % 84) - 45));
        const int steps = static_cast<int>(random() % 65) - 32;
        for (int i = 0; i < std::abs(steps); ++i)
            power = std::nextafter(power, steps < 0 ? 0.0f : INFINITY);
        x = power;
        break;
    }
    default: // a random value with few significant digits, rounded to a single
        x = static_cast<float>(static_cast<double>(random() % 100000) *
                               std::pow(10.0, static_cast<int>(random() % 80) - 45));
        break;
    }
    return random() % 2 ? -x : x;
}

void ReadFiles(const char* folder) {
    Tally texts("file texts and tails");
    Tally singles("file singles");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        for (std::size_t start = 0; start < bytes.size() || start == 0; ++start) {
            texts.Text(std::string_view(bytes).substr(start));
            if (bytes.empty())
                break;
        }
        for (std::size_t start = 0; start + 4 <= bytes.size(); ++start) {
            std::uint32_t pattern = 0;
            std::memcpy(&pattern, bytes.data() + start, 4);
            singles.Single(std::bit_cast<float>(pattern));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CASES [FOLDER...]\n", argv[0]);
        return 2;
    }
    const unsigned long long cases = std::strtoull(argv[1], nullptr, 10);
    Random random(20240611);

    {
        Tally tally("single bit patterns");
        for (unsigned long long i = 0; i < cases; ++i)
            tally.Single(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    }
    {
        Tally tally("single edges");
        for (unsigned long long i = 0; i < cases; ++i)
            tally.Single(EdgeSingle(random));
    }
    {
        Tally tally("printed doubles");
        for (unsigned long long i = 0; i < cases; ++i)
            tally.Text(PrintedDouble(random));
    }
    {
        Tally tally("near halfway");
        for (unsigned long long i = 0; i < cases; ++i)
            tally.Text(NearHalfway(random));
    }
    {
        Tally tally("shaped texts");
        for (unsigned long long i = 0; i < cases; ++i)
            tally.Text(ShapedText(random));
    }
    {
        Tally tally("scrambled texts");
        for (unsigned long long i = 0; i < cases; ++i)
            tally.Text(Scrambled(random));
    }
    for (int i = 2; i < argc; ++i)
        ReadFiles(argv[i]);

    std::printf("%-28s %12llu cases %8llu differences\n", "total", Tally::totalCases,
                Tally::totalDifferences);
    return Tally::totalDifferences == 0 ? 0 : 1;
}
