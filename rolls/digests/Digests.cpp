/*
 * Builds the session's digests on top of Sha256, whichever library supplies it. The players' words
 * are chained, each hashed with the digest before it. A line is read as JSON and hashed through
 * its LineMessage. Random bytes come from getrandom.
 */
#include "rolls/digests/Digests.h"

#include "rolls/lines/JsonReader.h"
#include "rolls/lines/LineChain.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

Digest Sha256(std::string_view bytes) {
    return Sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::vector<Digest> ChainOfWords(const std::vector<std::string>& words) {
    std::vector<Digest> chain;
    // W1 is hashed over a value-initialised previous digest, and each later word over the digest
    // before it, so changing or reordering any word changes every digest from there on.
    Digest previous{};
    for (const std::string& text : words)
        chain.push_back(previous = Sha256(WordsMessage(previous, text)));
    return chain;
}

Digest LineDigest(std::string_view line) {
    rapidjson::Document json;
    ReadJson(line, json);
    return Sha256(LineMessage(json));
}

void SystemRandomBytes(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may fill fewer bytes than asked, so the loop resumes at filled, and an
        // interruption by a signal (EINTR) is retried rather than raised.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("the system's random source failed: ") +
                                     std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
}
