#include <unistd.h>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// One explicit durable save (WAL, synchronous=FULL) after a handful of changed keys, as the shop does.
void BM_PrefsSaveHandfulOfKeys(benchmark::State& state) {
    // On the real disk, not a RAM folder, so the fsync is measured.
    const fs::path dir = fs::current_path() / ("prefs-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        cl::PrefsStore store(dir);
        for (int i = 0; i < 40; ++i) store.set_int("key" + std::to_string(i), i);
        store.save();
        int n = 0;
        for (auto _ : state) {
            store.set_int("PlayerCoins", ++n);
            store.set_int("CharacterOwned_" + std::to_string(n % 5), 1);
            store.set_int("SelectedCharacter", n % 5);
            store.set_float("MusicVolume", static_cast<float>(n % 10) / 10.0f);
            store.set_string("note", "save " + std::to_string(n));
            if (!store.save()) state.SkipWithError("save failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSaveHandfulOfKeys)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
