// A list of a million rows exported as a spreadsheet (the 存盘 list of a large search): time,
// file size, the peak memory of the process beyond the list itself, and the peak of the working
// files in the temporary folder beside the estimate the export checks the free space against.
//   build-bench/bench/sheets_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "optimise/result_list.h"
#include "sheets/table_exports.h"
#include "sheets/xlsx_file.h"

namespace {

using namespace pile;

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KB on Linux
}

// Formula two's list of a search: every column filled, Ra and Rc with two decimals. The rows
// are candidates spread over a search of every section (the default items with d in steps of a
// thousandth of a millimetre), as a filter leaves them.
// The bytes of the files this process holds open in `folder` (the working files have no name
// there: the descriptor's link reads "folder/#123 (deleted)").
std::uint64_t bytesOpenIn(const std::string& folder) {
    std::uint64_t total = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (error || !target.starts_with(folder + "/")) continue;
        struct stat st {};
        if (::stat(fd.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            total += static_cast<std::uint64_t>(st.st_blocks) * 512;
    }
    return total;
}

// The peak of bytesOpenIn(folder) while `work` runs, sampled every 2 ms.
template <typename Work>
std::uint64_t peakBytesOpenIn(const std::string& folder, Work work) {
    std::atomic<bool> done{false};
    std::uint64_t peak = 0;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, bytesOpenIn(folder));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    work();
    done = true;
    sampler.join();
    return peak;
}

ResultList formulaTwoList(std::size_t n) {
    ItemTexts texts = defaultItemTexts();
    texts[item_row::kDiameter] = {"1000", "2000", "0.001"};
    const auto ranges = std::get<ItemRanges>(readItemRanges(texts));
    const std::uint64_t stride = candidateCount(ranges) / n;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> force(4000, 20000);
    ResultList list(formulaTwoListLayout());
    list.listCandidates(ranges);
    list.reserve(n);
    ListRowValues v;
    v.kesair = 0.8567;
    v.qgn = 1075.5;
    v.dragLoad = true;
    v.mode = RoundingMode::TwoDecimals;
    for (std::size_t i = 0; i < n; ++i) {
        v.ra = force(rng);
        v.rc = force(rng);
        v.nkLimit = v.ra - 500;
        v.nLimit = v.rc - 400;
        list.appendCandidate(i * stride, v);
    }
    list.assignPileNumbers();
    return list;
}

void BM_ListSheet(benchmark::State& state) {
    const ResultList list = formulaTwoList(static_cast<std::size_t>(state.range(0)));
    const double listMegabytes = peakRssMegabytes();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "rockpile-sheets-bench.xlsx";
    const std::string tmp = std::filesystem::temp_directory_path().string();
    std::uint64_t tmpPeak = 0;
    for (auto _ : state)
        tmpPeak = peakBytesOpenIn(tmp, [&] { saveListSheet(path, list, "原始结果"); });
    state.SetItemsProcessed(state.range(0) * state.iterations());
    const double rows = static_cast<double>(list.size());
    state.counters["tmp_peak_MB"] = static_cast<double>(tmpPeak) / 1e6;
    state.counters["tmp_peak_bytes_per_row"] = static_cast<double>(tmpPeak) / rows;
    // The sheet's columns: the file's number, then the list's shown ones with the depth in two.
    const XlsxExtent extent{list.size(), 20};
    state.counters["estimate_bytes_per_row"] =
        static_cast<double>(XlsxFile::workingBytes(extent)) / rows;
    state.counters["file_bytes_per_row"] =
        static_cast<double>(std::filesystem::file_size(path)) / rows;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["peak_rss_MB"] = peakRssMegabytes();
    state.counters["list_rss_MB"] = listMegabytes;
    state.counters["bytes_per_row"] =
        static_cast<double>(list.bytesUsed()) / static_cast<double>(list.size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_ListSheet)->Arg(1'000'000)->Arg(200'000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
