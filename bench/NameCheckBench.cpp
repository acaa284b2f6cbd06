// Cost of the server's name check (NFKC, hidden characters, marks, the
// blacklist on the text and on its skeleton) for the names a player types.
#include <benchmark/benchmark.h>

#include "data/names/BlackListAsset.h"
#include "server/NameCheck.h"

namespace {

const Scores::NameCheck& Shipped() {
    static const Scores::NameCheck check(
        Fundamental::Authen::BlackListAsset::FromFile(std::string(BRIXO_ASSETS_DIR) + "/BlackList.json"));
    return check;
}

void Check(benchmark::State& state, const std::string& name) {
    const Scores::NameCheck& check = Shipped();
    for (auto _ : state) benchmark::DoNotOptimize(check.Refusal(name));
}

}  // namespace

BENCHMARK_CAPTURE(Check, short_latin, std::string("Mira"));
BENCHMARK_CAPTURE(Check, two_words, std::string("Thomas Schmidt"));
BENCHMARK_CAPTURE(Check, vietnamese_23, std::string("Nguy\u1EC5n V\u0103n An Tr\u1EA7n B\u00ECnh"));
BENCHMARK_CAPTURE(Check, cjk, std::string("\u5C71\u7530\u592A\u90CE"));
BENCHMARK_CAPTURE(Check, spaced_out_refused, std::string("f u c k y o u"));
BENCHMARK_CAPTURE(Check, look_alike_refused, std::string("\uFF46\u0443\u0441k"));
BENCHMARK_CAPTURE(Check, hundred_thousand_refused, std::string(100'000, 'a'));

BENCHMARK_MAIN();
