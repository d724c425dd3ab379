// The game killed (SIGKILL) at seeded moments while it commits preferences and changes scenes: after
// every kill the store opens, passes SQLite's integrity check and holds every value committed before it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/child_process.h"
#include "build_paths.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "tests/fixtures";
constexpr int kKeys = 40;  // written each round, so a commit takes long enough to be killed inside

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        result = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                               : sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// CHALKLINE_KILLS (make soak) asks for more.
int kills_wanted() {
    const char* v = std::getenv("CHALKLINE_KILLS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : 50;
}

TEST(CrashConsistency, EveryValueCommittedBeforeAKillSurvivesIt) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    std::mt19937 rng(20261223);  // the moments; the machine's timing does the rest
    std::vector<int> committed(kKeys, -1);
    int value = 0, kills = 0, rounds_committed = 0, cut_rounds_kept = 0, cut_rounds_lost = 0;
    const int wanted = kills_wanted();
    for (int run = 0; run < wanted; ++run) {
        ChildProcess game({CHALKLINE_BINARY, "--headless", "--script", "-", "--assets", kFixtures.string(),
                           "--data-dir", data.string(), "--seed", std::to_string(run)});
        ASSERT_TRUE(game.started());
        // a round: every key gets a newer value, then a scene change commits them
        auto write_round = [&](int v) {
            for (int k = 0; k < kKeys; ++k)
                game.write_line("pref k" + std::to_string(k) + " " + std::to_string(v));
            game.write_line(run % 2 ? "load Alpha" : "load Beta");
        };
        const int whole_rounds = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int r = 0; r < whole_rounds; ++r) {
            write_round(++value);
            bool timed_out = false;
            for (int i = 0; i <= kKeys; ++i)
                ASSERT_EQ(game.read_line(30000, &timed_out), "ok") << "run " << run;
            for (int k = 0; k < kKeys; ++k) committed[static_cast<std::size_t>(k)] = value;
            ++rounds_committed;
        }
        // then a round cut short somewhere between its first write and the end of its commit
        write_round(++value);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        game.kill_now();
        ++kills;

        const fs::path file = data / "prefs.db";
        if (!fs::exists(file)) continue;  // killed before the first commit
        ASSERT_EQ(integrity(file), "ok") << "after kill " << kills;
        PrefsStore store(data);
        const int first = store.get_int("k0", -1);
        for (int k = 0; k < kKeys; ++k) {
            const int got = store.get_int("k" + std::to_string(k), -1);
            // the cut round may have committed, an earlier one always has
            ASSERT_GE(got, committed[static_cast<std::size_t>(k)]) << "key k" << k << " after kill " << kills;
            ASSERT_LE(got, value);
            ASSERT_EQ(got, first) << "a round committed in part, after kill " << kills;
        }
        ++(first == value ? cut_rounds_kept : cut_rounds_lost);
        for (const auto& e : fs::directory_iterator(data))
            ASSERT_FALSE(e.path().filename().string().starts_with("prefs.db.corrupt-")) << e.path();
    }
    EXPECT_EQ(kills, wanted);
    EXPECT_GT(rounds_committed, 0);
    std::cout << kills << " kills; " << rounds_committed << " rounds of " << kKeys
              << " values committed before them; " << cut_rounds_kept << " cut rounds committed whole, "
              << cut_rounds_lost << " not at all\n";
}

}  // namespace
}  // namespace cl::test
