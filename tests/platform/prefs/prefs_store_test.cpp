/*
 * Checks a preferences store against real SQLite files: round trips, damaged files, blocked or
 * full storage, and a killed writer. Tests usually write through one PrefsStore, let it go out of
 * scope and open another on the same folder, so that what they read comes from disk. Small helpers
 * open the database file directly, to prepare it or to inspect it apart from the store. Cases that
 * could hang, that change process limits or that need a kill run in a forked child and report
 * through a pipe. Log lines are drained before the step under test, because many checks demand an
 * exact number of them.
 */
#include "platform/prefs/prefs_store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <regex>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The level must match exactly, while part may stand anywhere in the text.
int count_lines(const std::vector<LogLine>& lines, const std::string& level, const std::string& part) {
    int n = 0;
    for (const auto& l : lines)
        if (l.level == level && l.text.find(part) != std::string::npos) ++n;
    return n;
}

// Matches by prefix, so the "-wal" and "-shm" companions of a moved database are listed too;
// callers that want the database itself filter them out.
std::vector<fs::path> corrupt_files(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.db.corrupt-")) out.push_back(e.path());
    return out;
}

// A failed ASSERT leaves this helper but not the test that called it; the failure is still
// recorded. ASSERT macros also need a function returning void, which is why there is no result.
void exec_sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives "ok" for a sound database, otherwise the first problem SQLite lists or its error message,
// so a failed comparison shows the cause.
std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        // The column text belongs to the statement and must be copied into result before the
        // finalize below frees it.
        result = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                               : sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// Runs body in a child process; its returned text (empty = all well) comes back through a pipe.
std::string in_child(const std::function<std::string()>& body) {
    // The body runs on a copy of the parent's memory: it can use captured variables, but its
    // changes to them do not come back. Only the returned text does.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string out = body();
        (void)!write(fds[1], out.data(), out.size());
        // _exit skips exit handlers and static destructors, which belong to the parent's test run
        // and must not run a second time in the child.
        _exit(0);
    }
    // Without this close the parent would hold a write end itself, and the read loop would never
    // see the end of the pipe.
    close(fds[1]);
    std::string out;
    char buf[256];
    // Reading goes before waitpid: a child with more text than the pipe can hold would block in
    // write while the parent waited for it to end.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, such as the one from alarm(), may have written nothing. This text
    // keeps an empty result from meaning success then.
    if (!WIFEXITED(status)) return "child did not exit normally";
    return out;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    // Drops lines logged by earlier tests, which would upset the checks for exactly zero or one
    // line.
    void SetUp() override { log::take_recent(); }
    TempDir dir;
};

TEST_F(PrefsStoreTest, SavedValuesSurviveReopenWithTheirTypes) {
    // The quote would end a string literal if the key were pasted into SQL, so the round trip
    // works only when the key is handled as data.
    const std::string tricky_key = "k'); DROP TABLE prefs; --";
    // The explicit length 3 keeps the NUL and the b; built from the bare literal, the string would
    // stop after a.
    const std::string text_with_nul = std::string("a\0b", 3) + "é";
    {
        PrefsStore store(dir.path());
        store.set_int("level", 3);
        store.set_int("min", INT_MIN);
        store.set_int("max", INT_MAX);
        store.set_float("MusicVolume", 0.7f);
        // 1e-38 lies just below the smallest normal float, about 1.18e-38, so this also covers
        // subnormal values.
        store.set_float("tiny", 1e-38f);
        store.set_string("name", "");
        store.set_string(tricky_key, text_with_nul);
        store.set_int("gone", 1);
        store.delete_key("gone");
        ASSERT_TRUE(store.save());
        store.set_int("unsaved", 5);  // never saved: lost, as after a crash
    }
    PrefsStore store(dir.path());
    EXPECT_EQ(store.get_int("level"), 3);
    EXPECT_EQ(store.get_int("min"), INT_MIN);
    EXPECT_EQ(store.get_int("max"), INT_MAX);
    EXPECT_EQ(store.get_float("MusicVolume"), 0.7f);
    EXPECT_EQ(store.get_float("tiny"), 1e-38f);
    // An empty string is a stored value, not an absent key: has_key is true, and the default "x"
    // must not come back on the next line.
    EXPECT_TRUE(store.has_key("name"));
    EXPECT_EQ(store.get_string("name", "x"), "");
    EXPECT_EQ(store.get_string(tricky_key), text_with_nul);
    EXPECT_FALSE(store.has_key("gone"));
    EXPECT_FALSE(store.has_key("unsaved"));
    EXPECT_EQ(integrity(store.file()), "ok");

    const auto j = store.to_json();
    EXPECT_TRUE(j["level"].is_number_integer());
    // 0.7f widened to double would print as 0.699999988079071; the JSON has to show the short form
    // instead.
    EXPECT_EQ(j["MusicVolume"].dump(), "0.7");
    EXPECT_TRUE(std::is_sorted(j.items().begin(), j.items().end(),
                               [](const auto& a, const auto& b) { return a.key() < b.key(); }));
    EXPECT_EQ(log::take_recent().size(), 0u);
}

TEST_F(PrefsStoreTest, DeletionsAndDeleteAllReachTheFile) {
    {
        PrefsStore store(dir.path());
        for (const char* k : {"a", "b", "c"}) store.set_int(k, 1);
        ASSERT_TRUE(store.save());
        // The key is already on disk from the first save, so the second one has to remove a row
        // rather than merely leave it out.
        store.delete_key("a");
        ASSERT_TRUE(store.save());
    }
    {
        PrefsStore store(dir.path());
        EXPECT_EQ(store.to_json(), (nlohmann::json{{"b", 1}, {"c", 1}}));
        // The clearing and the new key go into the same save; the file must end up without b and c
        // but with the key set afterwards.
        store.delete_all();
        store.set_string("after", "x");
        EXPECT_FALSE(store.has_key("b"));
        ASSERT_TRUE(store.save());
    }
    PrefsStore store(dir.path());
    EXPECT_EQ(store.to_json(), (nlohmann::json{{"after", "x"}}));
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheCallersDefault) {
    PrefsStore store({});
    store.set_int("i", 7);
    store.set_float("f", 2.5f);
    store.set_string("s", "text");
    struct Case {
        const char* key;
        int want_int;
        float want_float;
        std::string want_string;
    };
    // Each stored key answers through the getter of its own type and gives the default through the
    // other two. For "f" that means -1, 2.5 and "def", so 2.5 is not rounded to an int.
    for (const Case& c : {Case{"i", 7, -1.0f, "def"}, Case{"f", -1, 2.5f, "def"},
                          Case{"s", -1, -1.0f, "text"}, Case{"absent", -1, -1.0f, "def"}}) {
        EXPECT_EQ(store.get_int(c.key, -1), c.want_int) << c.key;
        EXPECT_EQ(store.get_float(c.key, -1.0f), c.want_float) << c.key;
        EXPECT_EQ(store.get_string(c.key, "def"), c.want_string) << c.key;
    }
    EXPECT_EQ(store.get_int("absent"), 0);
    store.set_float("i", 1.0f);  // a new type replaces the old one
    // Neither the old 7 nor a converted 1 may appear here, since the key now holds a float.
    EXPECT_EQ(store.get_int("i", -1), -1);
    EXPECT_TRUE(store.save()) << "memory only saves trivially";
}

TEST_F(PrefsStoreTest, CorruptStoresAreMovedAsideAndAFreshStoreWorks) {
    const fs::path db = dir.path() / "prefs.db";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each entry leaves a different unusable prefs.db in the folder. They range from files SQLite
    // cannot read to valid databases whose table, version or rows do not fit, and all must end the
    // same way.
    const std::vector<Case> cases = {
        {"random bytes",
         [&] {
             // The fixed seed yields the same bytes on each run, so a failure can be repeated.
             std::mt19937 rng(42);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             test::write_file(db, bytes);
             test::write_file(dir.path() / "prefs.db-wal", "junk wal");
         }},
        {"sqlite header then garbage",
         [&] { test::write_file(db, std::string("SQLite format 3\0", 16) + std::string(2000, 'x')); }},
        {"truncated database",
         [&] {
             {
                 // 300 values of 400 characters make at least 120000 bytes, well past the 16384
                 // asserted below. The scope ends the store before its file is read and cut.
                 PrefsStore big(dir.path());
                 for (int i = 0; i < 300; ++i)
                     big.set_string("key" + std::to_string(i), std::string(400, 'a' + i % 26));
                 ASSERT_TRUE(big.save());
             }
             const std::string bytes = test::read_file(db);
             ASSERT_GT(bytes.size(), 16384u);
             // The first half keeps a valid header, so the damage shows only in the pages that are
             // gone.
             test::write_file(db, bytes.substr(0, bytes.size() / 2));
         }},
        {"a database with a wrong table",
         [&] { exec_sql(db, "CREATE TABLE settings (a, b); INSERT INTO settings VALUES (1, 2);"); }},
        {"a prefs table with wrong columns",
         [&] { exec_sql(db, "CREATE TABLE prefs (key TEXT, value); PRAGMA user_version = 1;"); }},
        {"the right column names without their key",  // every save would fail on the missing key
         [&] {
             exec_sql(db,
                      "CREATE TABLE prefs (key TEXT, type INTEGER, value);"
                      "PRAGMA user_version = 1; INSERT INTO prefs VALUES ('level', 0, 3);");
         }},
        {"a later schema version",
         [&] {
             // The layout is the accepted one; the version number alone makes this store unusable.
             exec_sql(db,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                      "PRAGMA user_version = 2;");
         }},
        {"a row of an unknown type",
         [&] {
             // Type 0 goes with whole numbers in the other rows of these tests, but here the value
             // is text. The value column has no declared type, so SQLite stores the text
             // unchanged.
             exec_sql(db,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                      "PRAGMA user_version = 1; INSERT INTO prefs VALUES ('level', 0, 'three');");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files moved aside by the previous case would otherwise be counted again, and the check
        // for a single main file would fail.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        c.make();
        // Taken before the store opens the folder, to compare later with the file that was moved
        // aside.
        const std::string original = test::read_file(db);
        // Building a case may itself log, as the truncated one runs a whole store; the count below
        // should cover the opening alone.
        log::take_recent();
        {
            PrefsStore store(dir.path());
            const auto logs = log::take_recent();
            EXPECT_EQ(count_lines(logs, "error", "moved it to prefs.db.corrupt-"), 1);
            EXPECT_EQ(logs.size(), 1u);
            EXPECT_EQ(store.to_json(), nlohmann::json::object());
            store.set_int("level", 4);
            EXPECT_TRUE(store.save());
        }
        const auto aside = corrupt_files(dir.path());
        // Side files carry the same prefix, so they are sorted out here to leave the database file
        // itself.
        std::vector<fs::path> main_files;
        for (const auto& p : aside)
            if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) main_files.push_back(p);
        ASSERT_EQ(main_files.size(), 1u);
        // The suffix must be eight digits, a T and six digits, with nothing after it.
        EXPECT_TRUE(std::regex_match(main_files[0].filename().string(),
                                     std::regex(R"(prefs\.db\.corrupt-\d{8}T\d{6})")));
        EXPECT_TRUE(test::read_file(main_files[0]) == original) << "kept byte for byte";
        if (std::string(c.name) == "random bytes") {
            EXPECT_EQ(test::read_file(main_files[0].string() + "-wal"), "junk wal")
                << "side file moved along";
        }
        // The replacement must be a normal store: it opens without a log line and still has the
        // value saved after the move.
        PrefsStore reopened(dir.path());
        EXPECT_EQ(reopened.get_int("level"), 4);
        EXPECT_EQ(log::take_recent().size(), 0u);
    }
}

// What one SQL query answers on the file, one row a line.
std::string query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* text, int n, char** values, char**) {
                auto& o = *static_cast<std::string*>(text);
                // Columns are joined by one space, and a null pointer becomes NULL because a
                // string cannot be built from it. A row of 1 and SQL NULL gives "1 NULL".
                for (int i = 0; i < n; ++i) o += std::string(i ? " " : "") + (values[i] ? values[i] : "NULL");
                o += "\n";
                // Zero tells sqlite3_exec to continue with the next row; any other value would
                // stop the query.
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

TEST_F(PrefsStoreTest, AStoreInTodaysFormatKeepsItsValuesAndAFreshStoreWritesTheSame) {
    // the exact layout and version the game's stores have on disk: changing either strands them
    const std::string today =
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "PRAGMA user_version = 1;";
    const fs::path db = dir.path() / "prefs.db";
    // One row for each stored type: 0 comes back as a whole number, 1 as a float and 2 as a
    // string.
    exec_sql(
        db, today + "INSERT INTO prefs VALUES ('level', 0, 7), ('MusicVolume', 1, 0.5), ('name', 2, 'Ann');");
    {
        PrefsStore store(dir.path());
        EXPECT_EQ(store.to_json(), (nlohmann::json{{"level", 7}, {"MusicVolume", 0.5}, {"name", "Ann"}}));
        store.set_int("level", 8);
        EXPECT_TRUE(store.save());
    }
    EXPECT_TRUE(corrupt_files(dir.path()).empty());
    EXPECT_EQ(PrefsStore(dir.path()).get_int("level"), 8);
    EXPECT_EQ(log::take_recent().size(), 0u);

    TempDir fresh_dir, reference_dir;
    {
        PrefsStore fresh(fresh_dir.path());
        fresh.set_int("level", 1);
        ASSERT_TRUE(fresh.save());
    }
    // The reference database is made from the SQL text above without the store, so the two layouts
    // have independent origins.
    exec_sql(reference_dir.path() / "prefs.db", today);
    const std::string layout =
        "SELECT type, name, sql FROM sqlite_master ORDER BY name; PRAGMA user_version;";
    // SQLite keeps the text of CREATE TABLE in sqlite_master, so even different spacing in the
    // column list would fail here. The index behind the text primary key is listed as well, with
    // NULL for its SQL.
    EXPECT_EQ(query(fresh_dir.path() / "prefs.db", layout), query(reference_dir.path() / "prefs.db", layout));
}

TEST_F(PrefsStoreTest, AStoreThatCannotBeCreatedReportsOnceAndKeepsValues) {
    // A path below a regular file cannot be created, whatever rights the user has, so this failure
    // also works for root.
    test::write_file(dir.path() / "blocker", "a file where the folder should be");
    const fs::path data = dir.path() / "blocker" / "data";
    PrefsStore store(data);
    store.set_int("PlayerCoins", 250);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    const auto logs = log::take_recent();
    EXPECT_EQ(count_lines(logs, "error", "Cannot save preferences"), 1);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(store.get_int("PlayerCoins"), 250);

    // The same store object must recover once the obstacle is gone, creating the missing folder
    // and writing the value it kept in memory.
    fs::remove(dir.path() / "blocker");
    EXPECT_TRUE(store.save()) << "a later save retries";
    EXPECT_EQ(log::take_recent().size(), 0u);
    PrefsStore reopened(data);
    EXPECT_EQ(reopened.get_int("PlayerCoins"), 250);
}

// A pipe in place of prefs.db would block the start on its first read; a folder cannot hold a store.
// Each is left as it is, reported once, and the game plays with the values in memory.
TEST_F(PrefsStoreTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> kinds = {
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        TempDir data;
        make(data.path() / "prefs.db");
        // Opening a pipe that nobody writes to can block for good, so the store is tried in a
        // child that can be ended.
        const std::string failures = in_child([&]() -> std::string {
            alarm(20);  // a hang ends the child, and the test fails
            log::take_recent();
            PrefsStore store(data.path());
            store.set_int("coins", 5);
            if (store.save()) return "saved into something that is not a file";
            if (store.get_int("coins") != 5) return "the value was lost";
            const auto logs = log::take_recent();
            if (count_lines(logs, "error", "not a regular file") != 1) return "expected one error naming it";
            return "";
        });
        EXPECT_EQ(failures, "");
        // The pipe or folder must be neither replaced by a database nor renamed as a corrupt one.
        EXPECT_FALSE(fs::is_regular_file(data.path() / "prefs.db"));
        EXPECT_TRUE(corrupt_files(data.path()).empty());
    }
}

TEST_F(PrefsStoreTest, ReadOnlyFolderKeepsTheStoredValuesReadable) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    {
        PrefsStore store(dir.path());
        store.set_int("level", 6);
        ASSERT_TRUE(store.save());
    }
    fs::permissions(dir.path() / "prefs.db", fs::perms::owner_read);
    // Without write permission on the folder no new file can be made in it, which also rules out
    // SQLite's side files.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        PrefsStore store(dir.path());
        EXPECT_EQ(store.get_int("level"), 6);
        store.set_int("live", 1);
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.save());
        EXPECT_EQ(count_lines(log::take_recent(), "error", "Cannot save preferences"), 1);
        EXPECT_EQ(store.get_int("live"), 1);
    }
    // Deleting files needs write permission on their folder, so the rights are put back once the
    // store is gone.
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(dir.path() / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrefsStoreTest, AFullDiskFailsTheSaveKeepsValuesAndReportsOncePerRun) {
    {
        PrefsStore store(dir.path());
        store.set_int("level", 1);
        ASSERT_TRUE(store.save());
    }
    // 1 << 20 bytes is 1 MiB, four times the 256 KiB limit set below, so this value cannot fit.
    const std::string big(1 << 20, 'z');
    // The file size limit stands in for a full disk; it is set in a child so the test runner keeps writing.
    const std::string failures = in_child([&]() -> std::string {
        // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails
        // with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        auto limit = [](rlim_t bytes) {
            rlimit r{};
            getrlimit(RLIMIT_FSIZE, &r);
            // Only the soft limit changes. The hard one stays, so the process may raise the soft
            // limit again later.
            r.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &r);
        };
        PrefsStore store(dir.path());
        limit(256 * 1024);
        log::take_recent();
        store.set_string("big", big);
        store.set_int("level", 2);
        if (store.save()) return "save succeeded on a full disk";
        if (store.save()) return "second save succeeded on a full disk";
        auto logs = log::take_recent();
        if (count_lines(logs, "error", "Cannot save preferences") != 1 || logs.size() != 1)
            return "expected one error, got " + std::to_string(logs.size()) + " lines";
        if (store.get_string("big") != big || store.get_int("level") != 2) return "values lost in memory";
        // A successful save ends the run of failures, so the failure after it must be logged anew.
        // Two failures in a row before it gave one line.
        limit(RLIM_INFINITY);
        if (!store.save()) return "save failed once the disk had room";
        limit(256 * 1024);
        store.set_string("big2", big);
        if (store.save()) return "save succeeded on a full disk again";
        logs = log::take_recent();
        if (count_lines(logs, "error", "Cannot save preferences") != 1)
            return "a new failure run was not reported";
        return "";
    });
    EXPECT_EQ(failures, "");
    // The parent has no size limit and reads what the child left: the values of the one successful
    // save, without big2 from the failed save.
    PrefsStore store(dir.path());
    EXPECT_EQ(store.get_int("level"), 2);
    EXPECT_EQ(store.get_string("big").size(), big.size());
    EXPECT_FALSE(store.has_key("big2"));
    EXPECT_EQ(integrity(store.file()), "ok");
}

// A child saves in an endless loop and sends the number of each successful save through a pipe.
// The parent kills it in mid-work and checks that the file holds at least everything that was
// reported.
TEST_F(PrefsStoreTest, EverySaveReportedBeforeAKillIsOnDisk) {
    constexpr int kKeys = 50;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PrefsStore store(dir.path());
        for (int i = 0;; ++i) {
            // Both keys are derived from the same i, so a save torn in half would show. For i =
            // 349, k49 becomes 349 and s49 gets 49 characters.
            store.set_int("k" + std::to_string(i % kKeys), i);
            store.set_string("s" + std::to_string(i % kKeys),
                             std::string(static_cast<std::size_t>(i % 300), 'q'));
            // The number is sent only after save() returned true; sent earlier, it would promise
            // data that might not be on disk.
            if (store.save() && write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // Once the child is dead no write end remains open, so read_one returns false instead of
    // blocking.
    close(fds[1]);
    std::vector<int> last(kKeys, -1);
    int reported = 0;
    auto read_one = [&] {
        int i = 0;
        if (read(fds[0], &i, sizeof i) != sizeof i) return false;
        last[static_cast<std::size_t>(i % kKeys)] = i;
        ++reported;
        return true;
    };
    // 300 reports are six rounds over the 50 keys, so each key has been overwritten several times
    // before the kill.
    while (reported < 300 && read_one()) {
    }
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to finish the
    // store's work.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Reports sent before the kill may still sit in the pipe; they count as promises too and must
    // be in last before the comparison.
    while (read_one()) {
    }
    close(fds[0]);
    ASSERT_GE(reported, 300);

    EXPECT_EQ(integrity(dir.path() / "prefs.db"), "ok");
    PrefsStore store(dir.path());
    for (int k = 0; k < kKeys; ++k) {
        const int got = store.get_int("k" + std::to_string(k), -1);
        // A save may have committed after its report was cut off, never the other way round.
        EXPECT_GE(got, last[static_cast<std::size_t>(k)]) << "key k" << k;
        // Key k receives only numbers with remainder k, so this finds values under a wrong key. A
        // missing key gives -1 and fails as well.
        EXPECT_EQ(got % kKeys, k);
        EXPECT_EQ(store.get_string("s" + std::to_string(k)).size(), static_cast<std::size_t>(got % 300));
    }
    EXPECT_TRUE(corrupt_files(dir.path()).empty());
}

}  // namespace
}  // namespace cl
