// The two SQLite files kept from one version to the next: every kept file of an earlier or the
// current version (tests/referee/formats/) opens, reads back as it was written and takes new lines
// after; a later version's file or another program's is refused and left byte for byte as it was;
// and a migration is all or nothing.
#include "rodazod/form/RodazodTool.h"
#include "rolls/store/RollLog.h"
#include "rolls/store/SessionPress.h"
#include "rolls/store/SessionStore.h"
#include "rolls/store/Sqlite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFormats = REFEREE_FORMATS_DIR;

std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> LinesOf(const fs::path& path) {
    std::istringstream text(Bytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// A folder of its own for each test, and copies of kept files in it, private as the programs
// keep them: the kept files themselves are never opened.
class StoreFormats : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "referee-stores-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        scratch_ = name;
    }
    void TearDown() override { fs::remove_all(scratch_); }

    std::string Copy(const fs::path& kept) {
        const fs::path copy =
            scratch_ / (kept.parent_path().filename().string() + "-" + kept.filename().string());
        fs::copy_file(kept, copy);
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
        return copy.string();
    }

    // Sets a copy's user version as a later program would, and gives its bytes.
    static std::string Stamped(const std::string& path, const char* pragma) {
        SqliteDatabase(path, false).Execute(pragma);
        return Bytes(path);
    }

    fs::path scratch_;
};

std::vector<std::string> SessionLines(SessionStore& store) {
    std::vector<std::string> lines;
    store.ForEachLine([&](const KeptLine& line) { lines.push_back(line.line); });
    return lines;
}

TEST_F(StoreFormats, kept_session_files_read_back_and_take_new_lines) {
    // Each kept session file, with its lines and its commitment: revealed after play, or still in
    // play (words given, rolls made), as the first referee of the store's version left them.
    struct Kept {
        const char* folder;
        bool revealed;
        std::uint64_t words;
    };
    for (const Kept kept : {Kept{"2", true, 2}, Kept{"session-2-in-play", false, 2}}) {
        SCOPED_TRACE(kept.folder);
        const fs::path folder = kFormats / kept.folder;
        const std::string before = Bytes(folder / "table.session");
        const std::string path = Copy(folder / "table.session");
        const std::vector<std::string> lines = LinesOf(folder / "lines.jsonl");
        {
            SessionStore store(path);
            const SessionStore::Summary summary = store.Describe();
            EXPECT_EQ(summary.commitment, LinesOf(folder / "commitment.txt").at(0));
            EXPECT_EQ(summary.revealed, kept.revealed);
            EXPECT_EQ(summary.words, kept.words);
            EXPECT_EQ(summary.next, lines.size() + 1);
            EXPECT_EQ(SessionLines(store), lines);
            if (kept.revealed) {
                EXPECT_THROW(store.AddWords("too late"), SessionError);
                continue;
            }
            store.AddWords("words after the update");
            PressInSession(store, kRodazodTool, PressInputs(kRodazodTool.inputs, {}), std::nullopt);
        }
        SessionStore reopened(path);
        const std::vector<std::string> now = SessionLines(reopened);
        ASSERT_EQ(now.size(), lines.size() + 2);
        EXPECT_TRUE(std::equal(lines.begin(), lines.end(), now.begin()));
        EXPECT_NE(now[lines.size()].find("\"words\":\"words after the update\""),
                  std::string::npos);
        EXPECT_NE(now.back().find("\"tool\":\"rodazod\""), std::string::npos);
        EXPECT_EQ(reopened.Describe().words, kept.words + 1);
        EXPECT_EQ(Bytes(folder / "table.session"), before);
    }
}

TEST_F(StoreFormats, kept_roll_log_reads_back_and_takes_new_entries) {
    const fs::path source = kFormats / "roll-log-1" / "rolls.sqlite";
    const std::string before = Bytes(source);
    const std::string path = Copy(source);
    // The log as the first version kept it: a press outside a session, then the session of
    // formats/2 played from the log's window, entry by entry.
    const std::vector<std::string> session = LinesOf(kFormats / "2" / "lines.jsonl");
    const std::vector<std::string> plain = LinesOf(kFormats / "2" / "plain.jsonl");
    {
        RollLog log(path);
        const std::vector<LogEntry> entries = log.All();
        ASSERT_EQ(entries.size(), session.size() + 1);
        EXPECT_EQ(entries[0].line, plain.at(0));
        EXPECT_EQ(entries[0].tool, "rodazod");
        EXPECT_FALSE(entries[0].session);
        for (std::size_t i = 0; i < session.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entries[i + 1].number, i + 2);
            EXPECT_EQ(entries[i + 1].line, session[i]);
            EXPECT_TRUE(entries[i + 1].session);
        }
        EXPECT_EQ(entries[1].tool, "");
        EXPECT_EQ(entries[1].chat, "Players' words #2 · \"the dragon sleeps at noon — ünïcode\"");
        EXPECT_EQ(entries[0].time, "2026-12-14 00:41:07");
        EXPECT_EQ(log.Session().value_or(""), "/home/referee/table.session");
        EXPECT_EQ(log.AppendWords("after the update", "{}").number, session.size() + 2);
    }
    RollLog reopened(path);
    EXPECT_EQ(reopened.Newest(1).at(0).chat, "Players' words #10 · \"after the update\"");
    EXPECT_EQ(reopened.All().size(), session.size() + 2);
    EXPECT_EQ(Bytes(source), before);
}

// A later version's file, another program's and a version that never was are refused with what
// they are, and left as they were.
TEST_F(StoreFormats, files_it_does_not_know_are_refused_untouched) {
    struct Case {
        const char* tag;
        fs::path kept;
        const char* pragma;
        bool log;
        const char* message;
    };
    const fs::path session = kFormats / "session-2-in-play" / "table.session";
    const fs::path log = kFormats / "roll-log-1" / "rolls.sqlite";
    const std::array cases{
        Case{"newer session", session, "PRAGMA user_version = 4", false,
             "was made by a newer referee (store version 4; this one reads versions up to 3). It "
             "is left as it was: open it with that referee or a later one."},
        Case{"session of a version that never was", session, "PRAGMA user_version = 1", false,
             "is not a session file of referee."},
        Case{"another program's file as a session", session, "PRAGMA application_id = 7", false,
             "is not a session file of referee."},
        Case{"newer log", log, "PRAGMA user_version = 2", true,
             "was made by newer referee tools (log version 2; these read versions up to 1). It is "
             "left as it was: open it with those tools or later ones."},
        Case{"another program's file as a log", log,
             "PRAGMA application_id = 0; "
             "PRAGMA user_version = 0",
             true, "is not a roll log of the referee tools."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        fs::remove_all(scratch_);
        fs::create_directory(scratch_);
        const std::string path = Copy(c.kept);
        const std::string before = Stamped(path, c.pragma);
        try {
            if (c.log)
                RollLog{path};
            else
                SessionStore{path};
            ADD_FAILURE() << "opened";
        } catch (const SessionError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_TRUE(message.ends_with(c.message)) << message;
        }
        EXPECT_EQ(Bytes(path), before);
    }
}

// A made-up schema of three versions: a file of the first is brought to the third in one
// transaction, and a step that fails leaves it at the first, whole, for the next open.
TEST_F(StoreFormats, migration_is_all_or_nothing) {
    const std::string path = (scratch_ / "migrating.sqlite").string();
    {
        SqliteDatabase db(path, true);
        db.Execute("CREATE TABLE rolls (number INTEGER PRIMARY KEY, line TEXT NOT NULL);"
                   "INSERT INTO rolls VALUES (1, 'a'), (2, 'b');"
                   "PRAGMA application_id = 99; PRAGMA user_version = 1;");
    }
    const char* create = "CREATE TABLE rolls (number INTEGER PRIMARY KEY, line TEXT NOT NULL, "
                         "kept INTEGER NOT NULL, note TEXT)";
    const std::array<const char*, 2> steps{
        "ALTER TABLE rolls ADD COLUMN kept INTEGER NOT NULL DEFAULT 1",
        "ALTER TABLE rolls ADD COLUMN note TEXT"};
    const std::array<const char*, 2> failing{steps[0], "ALTER TABLE no_such_table ADD COLUMN x"};
    const auto version = [](SqliteDatabase& db) {
        SqliteStatement row = db.Prepare("SELECT user_version FROM pragma_user_version");
        row.Step();
        return row.Integer(0);
    };
    {
        SqliteDatabase db(path, false);
        EXPECT_THROW(db.Adopt(SqliteSchema{99, 1, create, failing}, false), SqliteError);
        EXPECT_EQ(version(db), 1);
        SqliteStatement columns = db.Prepare("SELECT COUNT(*) FROM pragma_table_info('rolls')");
        columns.Step();
        EXPECT_EQ(columns.Integer(0), 2);
    }
    const SqliteSchema schema{99, 1, create, steps};
    {
        SqliteDatabase db(path, false);
        const SqliteAdoption found = db.Adopt(schema, false);
        EXPECT_EQ(found.kind, SqliteAdoption::Migrated);
        EXPECT_EQ(found.version, 1);
        EXPECT_EQ(version(db), 3);
        db.Execute("INSERT INTO rolls VALUES (3, 'c', 1, 'after')");
    }
    SqliteDatabase reopened(path, false);
    EXPECT_EQ(reopened.Adopt(schema, false).kind, SqliteAdoption::Current);
    SqliteStatement rows = reopened.Prepare("SELECT group_concat(line || kept, ' ') FROM rolls");
    rows.Step();
    EXPECT_EQ(rows.Text(0), "a1 b1 c1");
}

} // namespace
