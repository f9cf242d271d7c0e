#pragma once

#include "shell/core/Integer16.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// Reads a fuzzer's input front to back as the fields a harness needs. Reading past the end is
// never an error: missing bytes read as zeros and a text is cut short, so every input, however
// short, is a valid case.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    std::uint8_t Byte() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }

    // Two bytes, low byte first.
    Int16 Integer16() {
        const auto low = Byte();
        const auto high = Byte();
        return static_cast<Int16>(static_cast<std::uint16_t>(low | (high << 8)));
    }

    // Four bytes, low byte first.
    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8)
            word |= std::uint32_t{Byte()} << shift;
        return word;
    }

    // Any single at all, from its four-byte bit pattern: infinities, NaNs and denormals included.
    float Single() {
        const std::uint32_t bits = Word();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A text whose length is given by the next byte; shorter when the input runs out.
    std::string_view ShortText() { return Text(Byte()); }

    // The next length bytes as a text, or as many as remain.
    std::string_view Text(std::size_t length) {
        const std::size_t taken = length < Remaining().size() ? length : Remaining().size();
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), taken);
        pos_ += taken;
        return text;
    }

    std::span<const std::uint8_t> Remaining() const { return bytes_.subspan(pos_); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};
