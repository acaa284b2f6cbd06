// What adding a finished game to the pending list costs the thread that
// adds it (today the frame thread): one row written and committed to a real
// prefs.db (WAL, synchronous=FULL) in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/Data.h"
#include "data/storage/SqliteStorage.h"
#include "services/leaderboard/PendingGames.h"

namespace {

void BM_AddPendingGame(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brixo-pending-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    {
        std::shared_ptr<Fundamental::IKeyValueStorage> storage = Fundamental::SqliteStorage::Open(folder, nullptr);
        Fundamental::Data::SetStorage(storage);
        Fundamental::PendingGames pending;
        pending.Load([] { return std::string("0123456789abcdef"); });
        // A dealt game's report: a move log of about 300 placements (1.6 KB).
        const std::string moves(1600, 'a');
        int added = 0;
        for (auto _ : state) {
            const uint64_t place = pending.Add({"classic", 1000 + added, "0123456789abcdef", moves, 1, false});
            ++added;
            state.PauseTiming();
            pending.Remove(place);  // keeps the list short, outside the measure
            state.ResumeTiming();
        }
        Fundamental::Data::SetStorage(nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AddPendingGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
