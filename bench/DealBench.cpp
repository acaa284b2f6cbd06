// Times one deal per board for the plain look-ahead and the bitboard one,
// over the same boards and piece orders, and prints median / p99 / max per
// family with the speed-up of the fast dealer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DealCorpus.h"
#include "LiteralDeal.h"
#include "game/flow/DealSearch.h"

using namespace Blocks;
using namespace Blocks::Oracle;

namespace {

constexpr int BOARDS_PER_MODE = 40;
constexpr int ADVERSARIAL_BOARDS = 60;
// The shortest span one board's sample may cover; quicker deals are repeated until they fill it.
constexpr int MIN_SAMPLE_US = 20;

const std::vector<std::string>& Families() {
    static const std::vector<std::string> families = {"20", "40", "60", "75", "85", "adversarial"};
    return families;
}

// Builds a family's boards on first use and keeps them, so both dealers are timed on the same
// cases. The returned reference stays good while other families are added, because a std::map does
// not move its elements.
const std::vector<DealCase>& Boards(const std::string& family) {
    static std::map<std::string, std::vector<DealCase>> corpus;
    auto it = corpus.find(family);
    if (it != corpus.end()) return it->second;
    std::vector<DealCase> cases;
    if (family == "adversarial") {
        cases = DealCorpus::Adversarial(ADVERSARIAL_BOARDS, 4242);
    } else {
        const int fill = std::stoi(family);
        // Each fill and mode gets a seed of its own: fill 20 uses 1020, 1021 and 1022 for the
        // three modes, fill 40 starts at 1040.
        uint32_t seed = 1000u + static_cast<uint32_t>(fill);
        for (const MasterMode& mode : {DealCorpus::Classic(), DealCorpus::Regions(), DealCorpus::Border()}) {
            auto more = DealCorpus::PlayOuts(mode, fill, BOARDS_PER_MODE, seed++);
            cases.insert(cases.end(), more.begin(), more.end());
        }
    }
    return corpus.emplace(family, std::move(cases)).first->second;
}

// Per-board seconds, keyed by "Literal/20" etc.
std::map<std::string, std::vector<double>> samples;

template <typename Deal>
void RunFamily(benchmark::State& state, const std::string& key, const std::string& family, Deal deal) {
    const auto& boards = Boards(family);
    for (const DealCase& c : boards) deal(c);  // the game builds its piece tables once per run
    // Each iteration appends one figure per board, so with five iterations the fast dealer has
    // five figures for a board and the literal one has one.
    auto& out = samples[key];
    for (auto _ : state) {
        double total = 0;
        for (const DealCase& c : boards) {
            // A deal of a few hundred nanoseconds is repeated until the clock
            // can see it, so each board gets its own steady figure.
            int reps = 0;
            const auto t0 = std::chrono::steady_clock::now();
            auto t1 = t0;
            // The body runs at least once, so a deal longer than 20 us is timed singly, while one
            // of 500 ns is repeated about 40 times and averaged. The clock read after each deal is
            // part of that average.
            do {
                auto pieces = deal(c);
                benchmark::DoNotOptimize(pieces);
                ++reps;
                t1 = std::chrono::steady_clock::now();
            } while (t1 - t0 < std::chrono::microseconds(MIN_SAMPLE_US));
            const double s = std::chrono::duration<double>(t1 - t0).count() / reps;
            out.push_back(s);
            total += s;
        }
        // The reported time is the sum of the per-board averages, which is one deal of each board;
        // the wall time would also count the repeats.
        state.SetIterationTime(total);
    }
    state.counters["boards"] = static_cast<double>(boards.size());
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void PrintTable() {
    std::printf("\n%-12s %14s %14s %14s %14s %14s %14s %9s %9s\n", "fill", "literal med", "literal p99", "literal max",
                "fast med", "fast p99", "fast max", "x median", "x total");
    for (const std::string& family : Families()) {
        const auto& lit = samples["Literal/" + family];
        const auto& fast = samples["Fast/" + family];
        // A benchmark filter can leave one dealer without samples, and then there is nothing to
        // compare in this row.
        if (lit.empty() || fast.empty()) continue;
        double litSum = 0, fastSum = 0;
        for (double s : lit) litSum += s;
        for (double s : fast) fastSum += s;
        // The totals are compared as means, since the two dealers have different numbers of
        // samples for the same boards.
        litSum /= static_cast<double>(lit.size());
        fastSum /= static_cast<double>(fast.size());
        const double us = 1e6;
        std::printf("%-12s %12.1fus %12.1fus %12.1fus %12.2fus %12.2fus %12.2fus %8.0fx %8.0fx\n", family.c_str(),
                    Percentile(lit, 0.5) * us, Percentile(lit, 0.99) * us, Percentile(lit, 1.0) * us,
                    Percentile(fast, 0.5) * us, Percentile(fast, 0.99) * us, Percentile(fast, 1.0) * us,
                    Percentile(lit, 0.5) / Percentile(fast, 0.5), litSum / fastSum);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& family : Families()) {
        // Registering only stores the lambda, with its own copy of the family name; the boards are
        // built when the benchmark runs.
        benchmark::RegisterBenchmark(("BM_DealLiteral/" + family).c_str(),
                                     [family](benchmark::State& state) {
                                         RunFamily(state, "Literal/" + family, family, [](const DealCase& c) {
                                             return LiteralDeal(c.mode).PickCanCompleteItems(c.board, c.patterns);
                                         });
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DealFast/" + family).c_str(),
                                     [family](benchmark::State& state) {
                                         RunFamily(state, "Fast/" + family, family, [](const DealCase& c) {
                                             return DealSearch::PickCanCompleteItems(c.mode, c.board, c.patterns);
                                         });
                                     })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so whatever is left is a mistake and ends the run
    // before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The samples are filled by the benchmarks, so the table can only come after them.
    PrintTable();
    return 0;
}
