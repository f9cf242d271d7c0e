/*
 * Runs fixed inputs through the calculation cores and writes one line per case, "kind | inputs |
 * outcome". The sections come in a fixed order: reading and writing numbers, volleys, nuclear
 * presses and damages, exponentials, and Rodazod rolls. Outcome turns the two arithmetic errors
 * into their names, so a failing case still yields a line. Floating values are shown by their bits
 * in hex wherever text could hide a last-bit difference.
 */
#include "web/testing/CaseTable.h"

#include "missiles/core/ResolveVolley.h"
#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/DamageAtRange.h"
#include "nuclear/core/Exponential.h"
#include "nuclear/core/PressCalculate.h"
#include "rodazod/core/RollVariant.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FieldSink.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/NumberText.h"
#include "shell/core/Rounding.h"
#include "shell/core/SystemRandom.h"
#include "shell/core/TextValue.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// BitCast, which the WebAssembly build's C++ library lacks.
template <typename To, typename From> To BitCast(const From& from) {
    // The sizes are checked at compile time, so memcpy copies exactly one object's bytes.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

std::string Hex(std::uint64_t bits) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

std::string DoubleBits(double x) {
    return Hex(BitCast<std::uint64_t>(x));
}

// The result of one case, or the name of the error that ended it.
std::string Outcome(const std::function<std::string()>& run) {
    // Float flags left by an earlier case are cleared first. Only OverflowError and FloatError
    // become names; any other exception leaves CaseTable.
    ClearFloatFlags();
    try {
        return run();
    } catch (const OverflowError&) {
        return "OverflowError";
    } catch (const FloatError&) {
        return "FloatError";
    }
}

class Lines {
public:
    void Add(std::string_view kind, std::string_view inputs, const std::string& outcome) {
        // The empty text gives a line with two spaces between the bars, "TextValue |  | ...", so
        // every line keeps three fields.
        text_.append(kind).append(" | ").append(inputs).append(" | ").append(outcome).append("\n");
    }
    std::string text() const { return text_; }

private:
    std::string text_;
};

// Texts that a user might type, and a few that probe the edges of reading a number.
const std::vector<std::string>& NumberTexts() {
    // The texts probe the 16-bit edges at 32767.5 and -32768.5, exponents beyond a double's range,
    // and words after a number. Their order is part of the table.
    static const std::vector<std::string> texts = {"",
                                                   " ",
                                                   "0",
                                                   "12",
                                                   "-4",
                                                   "2.5",
                                                   "3.5",
                                                   "-2.5",
                                                   "2,5",
                                                   "100 m",
                                                   "abc",
                                                   "  7x",
                                                   "32766",
                                                   "32767",
                                                   "32767.4",
                                                   "32767.5",
                                                   "32768",
                                                   "-32768.5",
                                                   "-32768.6",
                                                   "-32769",
                                                   "1e3",
                                                   "1e",
                                                   "5em",
                                                   "3e2m",
                                                   ".5",
                                                   "-.25",
                                                   "+8",
                                                   "0.1",
                                                   "1e400",
                                                   "-1e400",
                                                   "1e-400",
                                                   "123456789012345678901234567890",
                                                   "0.30000000000000004",
                                                   "3.4028235e38",
                                                   "3.5e38",
                                                   "9007199254740993",
                                                   "2.2250738585072011e-308"};
    return texts;
}

void AddNumbers(Lines& lines) {
    for (const std::string& text : NumberTexts()) {
        // Each text gives three lines: the double's bits, the 16-bit conversion or its error, and
        // the double written as a single.
        const double value = TextValue(text);
        lines.Add("TextValue", text, DoubleBits(value));
        lines.Add("ToInteger16", text, Outcome([&] { return IntegerText(ToInteger16(value)); }));
        lines.Add("SingleText", text, SingleText(static_cast<float>(value)));
    }
    // Singles across the whole range, and the edges of the plain form and of seven digits.
    SystemRandom random = SystemRandom::Reproducible(1);
    std::vector<float> singles = {0.0f,          -0.0f,       1500.0f,   -3.0f,      0.1f,
                                  1e-4f,         9.99999e-5f, 9999999.f, 10000000.f, 16777217.f,
                                  3.4028235e38f, 1.4e-45f,    0.5f,      2.5e-5f,    123456.75f};
    for (int i = 0; i < 2000; ++i) {
        // << binds tighter than ^, so the first scaled draw, shifted left 8, is xored with the
        // second, and both ends of the 32 bits vary.
        const std::uint32_t bits = static_cast<std::uint32_t>(random.RandomUnit() * 16777216.0f)
                                       << 8 ^
                                   static_cast<std::uint32_t>(random.RandomUnit() * 16777216.0f);
        const float x = BitCast<float>(bits);
        // Patterns with every exponent bit set are NaN or infinity and are skipped. The number
        // kept still matches between builds because the draws do.
        if (std::isfinite(x))
            singles.push_back(x);
    }
    for (const float x : singles)
        lines.Add("SingleText", Hex(BitCast<std::uint32_t>(x)), SingleText(x));
}

void AddVolleys(Lines& lines) {
    const std::vector<std::string> counts = {
        "0", "12",   "-4",    "2.5",   "3.5",   "100 missiles", "abc",
        "",  "1000", "32766", "32767", "32768", "-32769"};
    std::uint64_t seed = 100;
    for (const std::string& count : counts)
        // Every code of each list, its start value and the first code beyond it.
        for (Int16 attack = kAttackCodes.start; attack <= kAttackCodes.Highest() + 1; ++attack)
            for (Int16 jamming = kJammingCodes.start; jamming <= kJammingCodes.Highest() + 1;
                 ++jamming)
                for (Int16 missile = kMissileCodes.start; missile <= kMissileCodes.Highest() + 1;
                     ++missile) {
                    // Each case gets a fresh generator with its own seed, 101 for the first, so
                    // its draws never depend on how many draws earlier cases took. The loops cover
                    // every count with every code of each list plus the first code beyond it.
                    SystemRandom random = SystemRandom::Reproducible(++seed);
                    const std::string inputs = count + " " + std::to_string(attack) + " " +
                                               std::to_string(jamming) + " " +
                                               std::to_string(missile);
                    lines.Add("ResolveVolley", inputs, Outcome([&] {
                                  return IntegerText(
                                      ResolveVolley(count, attack, jamming, missile, random));
                              }));
                }
}

void AddNuclear(Lines& lines) {
    const std::vector<std::string> texts = {"0",      "1",    "20",       "100",   "1000",
                                            "100 m",  "abc",  "-5",       "0.001", "1e-50",
                                            "3.5e38", "1e30", "-1000000", "750",   "2.5"};
    // Seeds run from 5001, one per case: each of the 225 yield and range pairs is tried with every
    // location code and the first one beyond.
    std::uint64_t seed = 5000;
    for (const std::string& yield : texts)
        for (const std::string& range : texts)
            for (Int16 location = kLocationCodes.start; location <= kLocationCodes.Highest() + 1;
                 ++location) {
                SystemRandom random = SystemRandom::Reproducible(++seed);
                lines.Add("PressCalculate", yield + " " + range + " " + std::to_string(location),
                          Outcome([&] {
                              const CalculateOutcome outcome =
                                  PressCalculate(yield, range, location, random);
                              // The line says whether the press gave a damage or a message,
                              // followed by its text.
                              return std::string(outcome.kind == CalculateOutcome::Kind::Damage
                                                     ? "damage "
                                                     : "message ") +
                                     outcome.text;
                          }));
            }

    // Damages over many yields and ranges, both rules and all four factors, shown as the bits
    // of the single; the atmosphere rule goes through exp and pow.
    SystemRandom random = SystemRandom::Reproducible(7);
    // One generator seeded 7 serves all 5000 pairs. Each pair is tried under four factors and two
    // locations, giving 40000 lines.
    for (int i = 0; i < 5000; ++i) {
        // One draw per statement: the order of a call's arguments is the compiler's choice.
        const float yieldMantissa = random.RandomUnit() + 0.5f;
        // If u lies in [0, 1), int(u*20)-4 spans -4 to 15. ldexp(m, e) is m times 2 to the e, so a
        // mantissa of 0.75 with exponent 3 gives a yield of 6.
        const int yieldExponent = static_cast<int>(random.RandomUnit() * 20) - 4;
        const float rangeMantissa = random.RandomUnit() + 0.5f;
        const int rangeExponent = static_cast<int>(random.RandomUnit() * 16);
        const float yield = std::ldexp(yieldMantissa, yieldExponent);
        const float range = std::ldexp(rangeMantissa, rangeExponent);
        for (Int16 factor = 1; factor <= 4; ++factor)
            for (const Int16 location : {Location::Space, Location::Atmosphere}) {
                const std::string inputs = Hex(BitCast<std::uint32_t>(yield)) + " " +
                                           Hex(BitCast<std::uint32_t>(range)) + " " +
                                           std::to_string(factor) + " " + std::to_string(location);
                lines.Add("DamageAtRange", inputs, Outcome([&] {
                              return SingleText(DamageAtRange(yield, range, factor, location));
                          }));
            }
    }
}

// e^(-R/750) for every quarter metre from 1 m to 200 km, a hash of the bits per 10 km: the
// exponential is where C libraries part, in the last bit of about one range in a thousand.
void AddExponentials(Lines& lines) {
    for (int block = 0; block < 20; ++block) {
        // Each block starts from the same value and folds in every attenuation's 64 bits in order,
        // xor then multiply, so one line stands for 40000 results.
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        // Quarters start at 4, that is 1 m: block 0 covers 1 to 10000.75 m, and block 19 ends at
        // 200000.75 m.
        for (int quarter = block * 40000 + 4; quarter < (block + 1) * 40000 + 4; ++quarter) {
            // Each quarter divided by 4 is exact in a single, since 200000.75 needs only 20
            // significant bits.
            const float range = static_cast<float>(quarter) / 4.0f;
            const double attenuation = Exponential(-static_cast<double>(range) / 750.0);
            hash = (hash ^ BitCast<std::uint64_t>(attenuation)) * 0x100000001b3ULL;
        }
        lines.Add("Exponential", "quarter metres of block " + std::to_string(block), Hex(hash));
    }
}

// Records a press's writes in order, as the window would receive them.
class WriteLog final : public FieldSink {
public:
    void SetText(std::string_view field, std::string_view text) override {
        // Writes are joined as "field=text;" in call order, so the whole sequence of writes is
        // compared, not just the last text of each field.
        log_.append(field).append("=").append(text).append(";");
    }
    const std::string& log() const { return log_; }

private:
    std::string log_;
};

void AddRodazod(Lines& lines) {
    // Gives 300 lines, one per seed: the log of writes, then "done" or the error's name. Writes
    // made before an error stay in the line.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SystemRandom random = SystemRandom::Reproducible(seed);
        WriteLog sink;
        const std::string outcome = Outcome([&] {
            RollVariant(random, sink);
            return std::string("done");
        });
        lines.Add("RollVariant", std::to_string(seed), sink.log() + " " + outcome);
    }
}

} // namespace

// The order of the sections fixes the order of the lines, and both builds must share it for their
// texts to match.
std::string CaseTable() {
    Lines lines;
    AddNumbers(lines);
    AddVolleys(lines);
    AddNuclear(lines);
    AddExponentials(lines);
    AddRodazod(lines);
    return lines.text();
}
