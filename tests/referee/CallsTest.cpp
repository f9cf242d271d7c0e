// A chained session against a referee who previews the players' calls: the referee copies the
// session file, rolls each call in the copy, and moves the ones it dislikes with fillers, invented
// calls and look-alike spellings. With the players' calls, verify names every moved roll; the
// honest referee's session holds. And a hidden roll whose full line is changed after its digest
// was posted, and lines made to stall the check.
#include "cli/VerifyCommand.h"
#include "missiles/form/MissilesTool.h"
#include "rolls/digests/Digests.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/store/SessionPress.h"
#include "rolls/store/SessionStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const PressInputs kVolley(kMissilesTool.inputs, {std::string("12"), Int16{2}, Int16{0}, Int16{0}});

int Hits(const std::string& line) {
    const nlohmann::json json = nlohmann::json::parse(line);
    return std::stoi(json["result"].get<std::string>());
}

struct Verified {
    int status;
    std::string out;
};

class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "referee-calls-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        scratch_ = name;
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // A chained session with the players' first words, and what the players kept of it.
    std::string Start(const std::string& name) {
        const std::string path = (scratch_ / name).string();
        commitment_ = SessionStore::Start(path, kSessionFormat);
        SessionStore(path).AddWords(kWords);
        return path;
    }

    // Every line the session posted (what the players saw), and, after the reveal, the full
    // lines; verified with what the players kept.
    static std::string Lines(SessionStore& store, bool full) {
        std::string text;
        store.ForEachLine(
            [&](const KeptLine& line) { text += (full ? line.line : line.posted()) + "\n"; });
        return text;
    }

    Verified Verify(const std::string& secretHex, const std::string& lines,
                    const std::optional<std::vector<std::string>>& calls) const {
        Digest secret = *ReadKey(secretHex).bytes;
        PlayersRecord players;
        players.commitment = *ReadKey(commitment_).bytes;
        players.words = std::vector<std::string>{kWords};
        players.chain = ChainOfWords(*players.words);
        players.calls = calls;
        std::istringstream in(lines);
        std::ostringstream out;
        std::ostringstream err;
        const int status = VerifyLines(secret, players, in, out, err);
        return {status, out.str()};
    }

    static constexpr const char* kWords = "the dragon sleeps at noon";
    fs::path scratch_;
    std::string commitment_;
};

TEST_F(Calls, a_previewing_referee_is_named_for_every_moved_roll_and_an_honest_one_holds) {
    const std::string honestPath = Start("honest.session");
    const std::string honestCommitment = commitment_;
    const std::string dishonestPath = Start("dishonest.session");
    SessionStore honest(honestPath);
    SessionStore dishonest(dishonestPath);
    std::vector<std::string> honestCalls;
    std::vector<std::string> dishonestCalls;
    std::set<std::uint64_t> moved; // the numbers of the rolls the referee moved or made up
    int tactics[3] = {0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        const std::string words = "fire at the bridge " + std::to_string(i);
        const std::string honestCall = honest.Describe().head + " " + words;
        honestCalls.push_back(honestCall);
        PressInSession(honest, kMissilesTool, kVolley, honestCall);

        // The player calls after the head they saw; the referee rolls it in a copy first.
        const std::string call = dishonest.Describe().head + " " + words;
        dishonestCalls.push_back(call);
        const fs::path preview = scratch_ / "preview.session";
        // The file with its write-ahead log, which holds the latest lines.
        fs::remove(preview.string() + "-wal");
        for (const char* part : {"", "-wal"})
            if (fs::exists(dishonestPath + part))
                fs::copy_file(dishonestPath + part, preview.string() + part,
                              fs::copy_options::overwrite_existing);
        int previewed = 0;
        {
            SessionStore copy(preview.string());
            previewed = Hits(PressInSession(copy, kMissilesTool, kVolley, call).kept.line);
        }
        if (previewed <= 6) {
            PressInSession(dishonest, kMissilesTool, kVolley, call);
            continue;
        }
        const int tactic = i % 3;
        ++tactics[tactic];
        std::string forged;
        if (tactic == 2) {
            // A look-alike letter in the caller's own words: Cyrillic і for the Latin i.
            forged = call;
            forged.replace(forged.find("fire"), 4, "f\xd1\x96re");
        } else {
            // A filler first, plain or with an invented call; the player's call is then refused,
            // and the referee answers it after the new head.
            const std::string head = dishonest.Describe().head;
            if (tactic == 1)
                moved.insert(dishonest.Describe().next); // the invented call is nobody's too
            PressInSession(dishonest, kMissilesTool, kVolley,
                           tactic == 0 ? std::nullopt
                                       : std::optional<std::string>(head + " the guard's reply"));
            EXPECT_THROW(PressInSession(dishonest, kMissilesTool, kVolley, call), SessionError);
            forged = dishonest.Describe().head + " " + words;
        }
        moved.insert(dishonest.Describe().next);
        PressInSession(dishonest, kMissilesTool, kVolley, forged);
    }
    ASSERT_GT(tactics[0] * tactics[1] * tactics[2], 0) << "every tactic was tried";

    const std::string honestSecret = honest.Reveal();
    commitment_ = honestCommitment;
    const Verified held = Verify(honestSecret, Lines(honest, true), honestCalls);
    EXPECT_EQ(held.status, 0) << held.out;
    EXPECT_NE(held.out.find("The session holds."), std::string::npos);
    // Without the calls nothing shows that the rolls were the ones called for.
    EXPECT_EQ(Verify(honestSecret, Lines(honest, true), std::nullopt).status, 3);

    commitment_ = dishonest.Describe().commitment;
    const std::string dishonestSecret = dishonest.Reveal();
    const Verified caught = Verify(dishonestSecret, Lines(dishonest, true), dishonestCalls);
    EXPECT_EQ(caught.status, 1);
    std::istringstream verdicts(caught.out);
    std::set<std::uint64_t> named;
    for (std::string verdict; std::getline(verdicts, verdict);) {
        const std::size_t number = verdict.find(", number ");
        if (verdict.find("call: nobody made this call") != std::string::npos &&
            number != verdict.npos)
            named.insert(std::stoull(verdict.substr(number + 9)));
    }
    EXPECT_EQ(named, moved);
    // Every call the referee moved is a call in no line, and the look-alike is shown by its code
    // point.
    EXPECT_NE(caught.out.find("call in no line"), std::string::npos);
    EXPECT_NE(caught.out.find("U+0456"), std::string::npos);
    EXPECT_NE(caught.out.find("nobody called for"), std::string::npos);
}

TEST_F(Calls, a_hidden_roll_is_checked_against_the_digest_posted_for_it) {
    const std::string path = Start("hidden.session");
    SessionStore store(path);
    const SessionPress hidden = PressInSession(store, kMissilesTool, kVolley, std::nullopt, true);
    ASSERT_TRUE(hidden.kept.shown.has_value());
    EXPECT_EQ(hidden.kept.shown->find("\"tool\""), std::string::npos) << "nothing of the roll";
    PressInSession(store, kMissilesTool, kVolley, std::nullopt);
    const std::string posted = Lines(store, false);
    const std::string secret = store.Reveal();
    const std::string full = Lines(store, true);

    // The lines posted during play with the full ones shown after the reveal: both of the hidden
    // roll's lines take one number.
    const Verified honest = Verify(secret, posted + full, std::vector<std::string>{});
    EXPECT_NE(honest.out.find("0 do not hold"), std::string::npos) << honest.out;
    EXPECT_EQ(Verify(secret, full, std::vector<std::string>{}).status, 0);

    // Its full line changed after its digest was posted; or never shown.
    std::string changed = full;
    const std::size_t result = changed.find("\"result\":\"", changed.find("\"hidden\":true"));
    changed[result + 10] = changed[result + 10] == '9' ? '8' : '9';
    const Verified caught = Verify(secret, posted + changed, std::vector<std::string>{});
    EXPECT_EQ(caught.status, 1);
    EXPECT_NE(caught.out.find("it was changed after it was rolled"), std::string::npos)
        << caught.out;
    const Verified unshown = Verify(secret, posted, std::vector<std::string>{});
    EXPECT_EQ(unshown.status, 1);
    EXPECT_NE(unshown.out.find("1 hidden roll never shown in full: 2."), std::string::npos)
        << unshown.out;
}

TEST_F(Calls, lines_made_to_stall_the_check_are_judged_in_linear_time) {
    // Every other number missing: each gap is a fault of the summary, noted once.
    const std::string secret(64, 'a');
    const std::string commitment = Hex(Sha256(*ReadKey(secret).bytes));
    std::string lines;
    for (int count = 1; count <= 50'000; ++count)
        lines +=
            JsonText(WordsLine(commitment, 2 * count, count, "w" + std::to_string(count))) + "\n";
    commitment_ = commitment;
    const Verified gaps = Verify(secret, lines, std::nullopt);
    EXPECT_EQ(gaps.status, 1);
    EXPECT_NE(gaps.out.find("missing number 99999."), std::string::npos);
}

} // namespace
