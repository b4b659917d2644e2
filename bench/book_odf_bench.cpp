// pilecalc book --formula 2 --odt over a long batch of piles of 20 soil layers: the books wait in
// the archive on disk and go into the ODF package a book at a time (content.xml written pile by
// pile, then each soil figure as a PNG image), so the peak memory stays flat and the time grows
// with the piles alone.
//
//   build-bench/bench/book_odf_bench --benchmark_filter='/10000/'
//   (peak_rss_MB: the process's peak during the run; odt_MB: the file; s_per_pile: seconds a pile)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <istream>
#include <sstream>

#include "bench/book_batch.h"
#include "cli/commands.h"

namespace {

void BM_FormulaTwoBooksToOdt(benchmark::State& state) {
    const std::int64_t piles = state.range(0);
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "book_odf_bench.odt";
    bench::resetPeakRss();
    for (auto _ : state) {
        bench::RepeatedLines lines(bench::twentyLayerPileLine(), piles);
        std::istream in(&lines);
        std::ostringstream stdoutText, stderrText;
        const int status = pile::cli::runBookCommand(
            {"--formula", "2", "--time", "T", "--odt", out.string()}, in, stdoutText, stderrText);
        if (status != 0) state.SkipWithError(stderrText.str().c_str());
    }
    state.counters["odt_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    std::filesystem::remove(out);
    state.SetItemsProcessed(state.iterations() * piles);
    state.counters["peak_rss_MB"] = bench::peakRssMegabytes();
    state.counters["s_per_pile"] =
        benchmark::Counter(static_cast<double>(state.iterations() * piles),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormulaTwoBooksToOdt)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
