// Walks every float range of either sign for which e^(-r / 750) is neither 0 nor beyond the
// double range, and counts the arguments whose e^x rounding is not certain (ExponentialIsCertain).
// Usage: exponential_walk [stride]   (stride 1, the default, is every range: about 2.7e9)
// Prints the counts and each uncertain range; exits 1 when there is one.

#include "nuclear/core/Exponential.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const std::uint32_t stride = argc > 1 ? static_cast<std::uint32_t>(std::atoi(argv[1])) : 1;
    if (stride == 0) {
        std::fprintf(stderr, "usage: exponential_walk [stride >= 1]\n");
        return 2;
    }
    // e^(-r/750) is 0 beyond r = 558,850 and infinite below r = -532,335.
    const std::uint32_t last = std::bit_cast<std::uint32_t>(560000.0f);
    std::atomic<std::uint64_t> walked = 0;
    std::atomic<std::uint64_t> uncertain = 0;
    std::mutex print;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::uint64_t mine = 0;
            for (std::uint64_t bits = std::uint64_t{t} * stride; bits <= last;
                 bits += std::uint64_t{threads} * stride) {
                const float range = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                for (const float r : {range, -range}) {
                    ++mine;
                    if (!ExponentialIsCertain(-static_cast<double>(r) / 750.0)) {
                        ++uncertain;
                        const std::lock_guard lock(print);
                        std::printf("uncertain: range %a\n", static_cast<double>(r));
                    }
                }
            }
            walked += mine;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%llu ranges walked (stride %u), %llu uncertain\n",
                static_cast<unsigned long long>(walked.load()), stride,
                static_cast<unsigned long long>(uncertain.load()));
    return uncertain == 0 ? 0 : 1;
}
