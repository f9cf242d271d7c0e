// The referee program: its entry, as main calls it, with any argument vector.
//
// Input: the arguments, apart by NUL bytes (an argument itself can hold no NUL, as in argv), at
// most 16 of them. The output goes to a stream that takes 64 lines or 256 KiB and then fails,
// which ends a run of many results as a full disk would. Properties:
// - nothing escapes and nothing ends the process: the status is 0, 1, 2 or 74;
// - 0: nothing on standard error, and every line printed as a JSON object parses and has the
//   keys of every JSON line, in their order;
// - 1: standard error holds one of the windows' messages, never the message for an unexpected
//   error;
// - 2: nothing on standard output, and the error comes with a usage line;
// - 74: standard error says what could not be written.
// The session subcommands and --session touch files, and verify reads one: arguments that name
// them are left to their own tests and to the verify harness.

#include "cli/RunReferee.h"
#include "nuclear/core/PressCalculate.h"
#include "rolls/lines/LineReader.h"
#include "shell/core/MessageTexts.h"
#include "tests/fuzz/Require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxArgs = 16;
constexpr std::size_t kMaxLines = 64;
constexpr std::size_t kMaxBytes = 256 * 1024;

// Keeps what is written until the line or byte budget is spent, then fails every write.
class BoundedBuffer final : public std::streambuf {
public:
    const std::string& text() const { return text_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (lines_ >= kMaxLines || text_.size() >= kMaxBytes)
            return traits_type::eof();
        text_ += traits_type::to_char_type(c);
        if (traits_type::to_char_type(c) == '\n')
            ++lines_;
        return c;
    }

private:
    std::string text_;
    std::size_t lines_ = 0;
};

std::vector<std::string> SplitArgs(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0)
        return args;
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < kMaxArgs; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (args.size() < kMaxArgs)
        args.push_back(current);
    return args;
}

std::string Describe(const std::vector<std::string>& args, int status, const std::string& err) {
    std::string text = "status " + std::to_string(status) + " for";
    for (const std::string& arg : args)
        text += " [" + arg + "]";
    return text + "\n  stderr: " + err;
}

// The last line of every message a failed run may give.
constexpr std::string_view kKnownMessages[] = {kOverflowMessage, kFloatMessage,
                                               kRangeMissingMessage, kYieldMissingMessage};

// The keys of every JSON line, in order.
const std::vector<std::string> kLineKeys = {"format",  "tool",   "index", "inputs", "seed",
                                            "session", "result", "error", "steps",  "draws"};

bool TouchesFiles(const std::vector<std::string>& args) {
    return std::ranges::any_of(args, [](const std::string& arg) {
        return arg.find("session") != std::string::npos || arg == "verify";
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = SplitArgs(data, size);
    if (TouchesFiles(args))
        return 0;
    BoundedBuffer outBuffer;
    std::ostream out(&outBuffer);
    std::ostringstream err;
    const int status = RunReferee(args, out, err);
    const std::string what = Describe(args, status, err.str());

    Require((status >= 0 && status <= 2) || status == 74, "the status is 0, 1, 2 or 74", what);
    if (status == 0) {
        Require(err.str().empty(), "a run that succeeds says nothing on stderr", what);
        std::istringstream lines(outBuffer.text());
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with('{'))
                continue;
            rapidjson::Document read;
            try {
                ReadJson(line, read);
            } catch (const MalformedLine&) {
            }
            const rapidjson::Value& object = read;
            Require(object.IsObject(), "every JSON line parses", what + "\n" + line);
            std::vector<std::string> keys;
            for (const auto& member : object.GetObject())
                keys.emplace_back(member.name.GetString(), member.name.GetStringLength());
            Require(keys == kLineKeys, "every JSON line has the same keys", what + "\n" + line);
        }
    } else if (status == 1) {
        const std::string& message = err.str();
        const bool known = std::ranges::any_of(kKnownMessages, [&](std::string_view known) {
            return message.ends_with(std::string(known) + '\n');
        });
        Require(known, "a failed result gives one of the known messages", what);
    } else if (status == 74) {
        Require(err.str().starts_with("referee: cannot write the "),
                "an output that cannot be written is said", what);
    } else {
        Require(outBuffer.text().empty(), "a usage error prints nothing on stdout", what);
        Require(err.str().starts_with("referee: ") &&
                    err.str().find("\nUsage: referee") != std::string::npos,
                "a usage error says what is wrong and shows the usage", what);
    }
    return 0;
}
