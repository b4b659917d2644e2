// pilecalc book --formula 2 --pdf over a long batch of piles of 20 soil layers: the books wait in
// the archive on disk and are typeset a book at a time into the file, so the peak memory stays
// flat and the time grows with the piles alone (each book laid out twice: once to count the
// pages for the footer's total, once to paint them).
//
//   build-bench/bench/book_pdf_bench --benchmark_filter='/1000/'
//   (peak_rss_MB: the process's peak during the run; s_per_pile: seconds a pile)
#include <benchmark/benchmark.h>

#include "bench/book_batch.h"

namespace {

void BM_FormulaTwoBooksToPdf(benchmark::State& state) {
    bench::typesetBatch(state, "--pdf", ".pdf", "pdf_MB");
}
BENCHMARK(BM_FormulaTwoBooksToPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
