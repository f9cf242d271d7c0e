// A missile volley: ResolveVolley with any count text, any codes and steered draws.
//
// Input: AttackMode, JammingType and MissileType as 16-bit codes, a count text of up to 255
// bytes (its length first), then the draws (see FuzzRandom). Properties:
// - a count outside 16 bits raises OverflowError before any draw;
// - no draw without Random attack or jamming: the result is the count itself;
// - otherwise the result lies between 0 and the count (0 for a count of 0 or below), every draw
//   follows its own Reseed, and the draws are one per missile of each loop;
// - the result is the number of draws above the thresholds, counted again from the recorded
//   draws; a loop over 32767 missiles ends with OverflowError after its last draw.

#include "missiles/core/JammingChance.h"
#include "missiles/core/ResolveVolley.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/RandomSource.h"
#include "shell/core/Rounding.h"
#include "shell/core/TextValue.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzRandom.h"
#include "tests/fuzz/Require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Passes the draws on and keeps them, to count the volley again afterwards.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(RandomSource& source) : source_(source) {}
    void Reseed() override { source_.Reseed(); }
    float RandomUnit() override { return draws_.emplace_back(source_.RandomUnit()); }
    const std::vector<float>& draws() const { return draws_; }

private:
    RandomSource& source_;
    std::vector<float> draws_;
};

// The volley counted again from the recorded draws: how many missiles stay after the attack and
// how many hit; nullopt where a loop over 32767 missiles overflows its counter.
struct Expected {
    long drawsUsed = 0;
    std::optional<long> result;
};

Expected CountAgain(long count, Int16 attackMode, Int16 jammingType, Int16 missileType,
                    const std::vector<float>& draws) {
    Expected expected;
    long volley = count;
    auto loop = [&](float threshold) -> std::optional<long> {
        long above = 0;
        for (long missile = 1; missile <= volley; ++missile) {
            if (expected.drawsUsed < static_cast<long>(draws.size()) &&
                draws[static_cast<std::size_t>(expected.drawsUsed)] > threshold)
                ++above;
            ++expected.drawsUsed;
        }
        if (volley >= 32767)
            return std::nullopt;
        return above;
    };
    if (attackMode == Attack::Random) {
        const auto kept = loop(0.5f);
        if (!kept)
            return expected;
        volley = *kept;
    }
    if (jammingType == Jamming::None) {
        expected.result = volley;
        return expected;
    }
    expected.result = loop(JammingChance(jammingType, missileType));
    return expected;
}

std::string Describe(std::string_view text, Int16 attack, Int16 jamming, Int16 missile) {
    return "count \"" + std::string(text) + "\" attack " + std::to_string(attack) + " jamming " +
           std::to_string(jamming) + " missile " + std::to_string(missile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const Int16 attackMode = input.Integer16();
    const Int16 jammingType = input.Integer16();
    const Int16 missileType = input.Integer16();
    const std::string_view countText = input.ShortText();
    FuzzRandom source(input.Remaining());
    RecordingRandom random(source);
    const std::string what = Describe(countText, attackMode, jammingType, missileType);

    std::optional<Int16> count;
    try {
        count = ToInteger16(TextValue(countText));
    } catch (const OverflowError&) {
    }

    std::optional<Int16> result;
    try {
        result = ResolveVolley(countText, attackMode, jammingType, missileType, random);
    } catch (const OverflowError&) {
    }

    if (!count) {
        Require(!result && source.calls().empty(), "an overlong count fails before any draw", what);
        return 0;
    }
    Require(source.calls().size() == 2 * source.draws() &&
                source.calls().find("DD") == std::string::npos &&
                source.calls().find("RR") == std::string::npos,
            "every draw follows its own Reseed", what + " calls " + source.calls());

    const Expected expected =
        CountAgain(*count, attackMode, jammingType, missileType, random.draws());
    Require(static_cast<long>(source.draws()) == expected.drawsUsed, "one draw per missile",
            what + " draws " + std::to_string(source.draws()));
    Require(result.has_value() == expected.result.has_value(),
            "only a loop over 32767 missiles overflows", what);
    if (!result)
        return 0;
    if (attackMode != Attack::Random && jammingType == Jamming::None)
        Require(*result == *count, "without attack or jamming the count is the result", what);
    else
        Require(*result >= 0 && *result <= std::max<Int16>(*count, 0),
                "hits lie between 0 and the count", what + " hits " + std::to_string(*result));
    Require(*result == *expected.result, "hits are the draws above the thresholds",
            what + " hits " + std::to_string(*result) + " expected " +
                std::to_string(*expected.result));
    return 0;
}
