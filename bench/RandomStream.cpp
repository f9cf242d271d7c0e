// Writes the programs' random draws to standard output as raw bits, for statistical batteries
// such as dieharder's raw-input generator (bench/battery.sh).
//
//   random_stream [--no-reseed] [DRAWS]
//
// Every draw is preceded by a Reseed, as the volley loop draws: the worst case for the generator,
// since each re-seed mixes a clock reading that barely moves between two calls. --no-reseed draws
// the plain sequence instead. DRAWS bounds the stream (default: until the reader stops reading).
//
// Packing: a draw is k / 2^24 for a whole k in 0 .. 2^24 - 1, each k equally likely, so k's 24
// bits are uniform on their own. Each draw is written as those 24 bits, most significant byte
// first, three bytes per draw with no padding: the stream is the plain concatenation of the
// draws' bits, and any 32-bit word a reader cuts from it is made of uniform bits.

#include "shell/core/SystemRandom.h"

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr float kDrawsPerUnit = 16777216.0f; // 2^24

// A whole number of three-byte draws per write keeps each draw's bytes together.
constexpr std::size_t kDrawsPerBlock = 4096;

struct Options {
    bool reseed = true;
    unsigned long long draws = 0; // 0: no bound
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--no-reseed") {
            options.reseed = false;
            continue;
        }
        char* end = nullptr;
        options.draws = std::strtoull(argv[i], &end, 10);
        if (argument.empty() || *end != '\0' || argument.front() == '-')
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--no-reseed] [DRAWS]\n", argv[0]);
        return 2;
    }

    // A reader that has had enough closes the pipe: the failed write below ends the stream.
    std::signal(SIGPIPE, SIG_IGN);

    SystemRandom random;
    std::array<unsigned char, 3 * kDrawsPerBlock> block{};
    unsigned long long written = 0;
    while (options.draws == 0 || written < options.draws) {
        std::size_t inBlock = 0;
        for (; inBlock < kDrawsPerBlock && (options.draws == 0 || written < options.draws);
             ++inBlock, ++written) {
            if (options.reseed)
                random.Reseed();
            // Exact: the draw is a multiple of 2^-24 below 1.
            const auto k = static_cast<std::uint32_t>(random.RandomUnit() * kDrawsPerUnit);
            block[3 * inBlock] = static_cast<unsigned char>(k >> 16);
            block[3 * inBlock + 1] = static_cast<unsigned char>(k >> 8);
            block[3 * inBlock + 2] = static_cast<unsigned char>(k);
        }
        if (std::fwrite(block.data(), 3, inBlock, stdout) != inBlock)
            return 0;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
