// pilecalc book --formula 2 --odt over a long batch of piles of 20 soil layers: the books wait in
// the archive on disk and go into the ODF package a book at a time (content.xml written pile by
// pile, then each soil figure as a PNG image), so the peak memory stays flat and the time grows
// with the piles alone.
//
//   build-bench/bench/book_odf_bench --benchmark_filter='/10000/'
//   (peak_rss_MB: the process's peak during the run; odt_MB: the file; s_per_pile: seconds a pile)
#include <benchmark/benchmark.h>

#include "bench/book_batch.h"

namespace {

void BM_FormulaTwoBooksToOdt(benchmark::State& state) {
    bench::typesetBatch(state, "--odt", ".odt", "odt_MB");
}
BENCHMARK(BM_FormulaTwoBooksToOdt)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
