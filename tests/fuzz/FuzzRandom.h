#pragma once

#include "shell/core/RandomSource.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A random source whose draws come from a fuzzer's input, so that the fuzzer steers every draw.
//
// Each draw takes four bytes (low byte first) and maps them onto the bit patterns of the singles
// in [0, 1): every such single can come up, 0, denormals, exact thresholds such as 0.25 and
// 11744051 / 2^24 (0.7 as a single) and 1 - 2^-24 included; 1 and negative values never.
//
// Unlike the tests' scripted source it never throws: when the input runs out, the draws go on
// from a small fixed generator (SplitMix64) seeded with the input's length, as multiples of
// 2^-24 like the program's own. A constant padding would not do: a redraw loop such as the
// equipment draw's would spin for ever on one repeated value.
//
// It records every call like the scripted source: 'R' for a re-seed, 'D' for a draw.
class FuzzRandom final : public RandomSource {
public:
    explicit FuzzRandom(std::span<const std::uint8_t> bytes)
        : bytes_(bytes), fallback_(bytes.size()) {}

    void Reseed() override {
        ++reseeds_;
        calls_ += 'R';
    }

    float RandomUnit() override {
        ++draws_;
        calls_ += 'D';
        if (pos_ + 4 <= bytes_.size()) {
            std::uint32_t word = 0;
            for (int shift = 0; shift < 32; shift += 8)
                word |= std::uint32_t{bytes_[pos_++]} << shift;
            // The singles in [0, 1) are exactly the bit patterns 0 .. 0x3f7fffff.
            return std::bit_cast<float>(word % kOneBits);
        }
        return static_cast<float>(NextFallback() >> 40) * (1.0f / 16777216.0f);
    }

    std::size_t reseeds() const { return reseeds_; }
    std::size_t draws() const { return draws_; }
    const std::string& calls() const { return calls_; }

private:
    static constexpr std::uint32_t kOneBits = 0x3f800000; // the bit pattern of 1.0f

    std::uint64_t NextFallback() {
        std::uint64_t x = (fallback_ += 0x9e3779b97f4a7c15ULL);
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::uint64_t fallback_;
    std::size_t reseeds_ = 0;
    std::size_t draws_ = 0;
    std::string calls_;
};
