// The worker threads of the optimisation search.
#include "app/model/search_workers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/model/formula_one_window.h"
#include "app/model/formula_two_window.h"
#include "app/model/input_screen.h"
#include "app/model/optimisation_screen.h"
#include "app/model/platform.h"
#include "app/model/project_file.h"

namespace pile {

namespace {

// A clone computes and nothing else: no file, box, link or permission is ever asked for.
class QuietPlatform : DocumentsFolder,
                      Clock,
                      PermissionService,
                      MessageBox,
                      ErrorBox,
                      UrlOpener,
                      CancellingDialogs {
  public:
    Platform platform{*this, *this, *this, *this, *this, *this, *this};

  private:
    std::filesystem::path documentsPath() const override { return {}; }
    std::string timeText() const override { return {}; }
    void request(const std::vector<std::string>&, const RationaleHandler&,
                 const ResultHandler&) override {}
    void showMessage(const std::string&) override {}
    void showError(const std::string&) override {}
    void openUrl(const std::string&) override {}
};

class WindowClone : public SearchClone {
  public:
    explicit WindowClone(const TypedState& state) {
        if (state.formula == 2)
            m_window = std::make_unique<FormulaTwoWindow>(m_platform.platform);
        else
            m_window = std::make_unique<FormulaOneWindow>(m_platform.platform);
        typeState(*m_window, state);
        // Computed piles go to the optimisation screen, not the books.
        m_window->setOptimisationMode(true);
    }
    InputScreen& input() override { return m_window->inputScreen(); }
    OptimisationScreen& screen() override { return m_window->optimisationScreen(); }

  private:
    QuietPlatform m_platform;  // outlives the window
    std::unique_ptr<CalculatorWindow> m_window;
};

}  // namespace

SearchCloneMaker windowCloneMaker(const TypedState& state) {
    auto shared = std::make_shared<const TypedState>(state);
    return [shared]() -> std::unique_ptr<SearchClone> {
        return std::make_unique<WindowClone>(*shared);
    };
}

unsigned defaultSearchThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// ---- Chunks ------------------------------------------------------------------------------

bool sameTexts(const InputTexts& a, const InputTexts& b) {
    return a.section == b.section && a.dd == b.dd && a.tyzd == b.tyzd && a.hr == b.hr &&
           a.gradeIndex == b.gradeIndex && a.gradeText == b.gradeText && a.process == b.process &&
           a.processText == b.processText && a.mode == b.mode && a.frk == b.frk && a.fuk == b.fuk &&
           a.slope == b.slope;
}

void replayCandidate(OptimisationScreen& screen, const Candidate& candidate) {
    screen.setRowSink([](const ListRowValues&) {});
    try {
        screen.computeSearchCandidate(candidate);
    } catch (...) {
        screen.setRowSink({});
        throw;
    }
    screen.setRowSink({});
}

void computeChunk(SearchClone& clone, SearchChunk& chunk, CandidateGenerator& generator,
                  const CandidateHook& hook, const std::atomic<bool>* stop) {
    OptimisationScreen& screen = clone.screen();
    chunk.rows.clear();
    chunk.marks.clear();
    chunk.refused = false;
    chunk.error = nullptr;
    chunk.rows.reserve(chunk.count);
    const ListLayout& layout = screen.rawList().layout();
    screen.setRowSink([&chunk, &layout](const ListRowValues& row) {
        chunk.rows.push_back(ResultList::prepareRow(layout, row));
    });
    try {
        // The generator gives candidateCount() candidates; should it give fewer, the chunk
        // fails rather than read past the end.
        if (!generator.seek(chunk.first))
            throw std::logic_error("the search ran out of candidates");
        for (std::uint64_t i = 0; i < chunk.count; ++i) {
            if (stop && stop->load(std::memory_order_relaxed)) break;
            if (i > 0 && i % chunk.markSpan == 0)
                clone.input().readTexts(chunk.marks.emplace_back());
            const Candidate* candidate = generator.next();
            if (!candidate) throw std::logic_error("the search ran out of candidates");
            if (hook) hook(chunk.first + i);
            if (!screen.computeSearchCandidate(*candidate)) {
                chunk.refused = true;
                break;
            }
        }
    } catch (...) {
        chunk.error = std::current_exception();
    }
    screen.setRowSink({});
    clone.input().readTexts(chunk.endTexts);
}

// ---- The pool ----------------------------------------------------------------------------

SearchWorkers::SearchWorkers(Job job)
    : m_job(std::move(job)),
      m_chunks(m_job.chunkSize ? (m_job.total + m_job.chunkSize - 1) / m_job.chunkSize : 0),
      m_ahead(2 * std::max(1u, m_job.threads)),
      m_batch(std::max(1u, m_job.threads)),
      m_slots(m_ahead) {
    const auto threads = std::min<std::uint64_t>(std::max(1u, m_job.threads), m_chunks);
    try {
        for (std::uint64_t i = 0; i < threads; ++i) m_threads.emplace_back([this] { work(); });
    } catch (...) {
        stop();
        throw;
    }
}

SearchWorkers::~SearchWorkers() { stop(); }

void SearchWorkers::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_stopFlag.store(true, std::memory_order_relaxed);
    }
    m_workerWake.notify_all();
    for (std::thread& thread : m_threads)
        if (thread.joinable()) thread.join();
    m_threads.clear();
}

std::optional<std::uint64_t> SearchWorkers::take(SearchChunk& chunk) {
    std::unique_lock lock(m_mutex);
    const auto mayTake = [this] {
        return m_stopping || m_nextToHand >= m_chunks || m_nextToHand < m_nextToTake + m_ahead;
    };
    if (!mayTake()) {
        ++m_workersWaiting;
        m_workerWake.wait(lock, mayTake);
        --m_workersWaiting;
    }
    if (m_stopping || m_nextToHand >= m_chunks) return std::nullopt;
    if (!m_spare.empty()) {
        chunk = std::move(m_spare.back());
        m_spare.pop_back();
    }
    return m_nextToHand++;
}

void SearchWorkers::recycle(SearchChunk chunk) {
    std::lock_guard lock(m_mutex);
    if (m_spare.size() < m_ahead + 2) m_spare.push_back(std::move(chunk));
}

void SearchWorkers::deliver(std::uint64_t number, SearchChunk chunk) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_slots[number % m_ahead] = std::move(chunk);
        wake = m_searchWaiting && batchReady();
    }
    if (wake) m_chunkReady.notify_one();
}

bool SearchWorkers::batchReady() const {
    // Each chunk taken is a wake-up of the search, and on a machine with a core for each
    // worker a wake-up takes a core from a worker: the search waits for as many chunks as
    // there are workers, which finish about together. Every chunk handed out is delivered,
    // computed or not, so the wait ends.
    const std::uint64_t last = std::min(m_nextToTake + m_batch, m_chunks) - 1;
    return m_slots[m_nextToTake % m_ahead].has_value() && m_slots[last % m_ahead].has_value();
}

std::optional<SearchChunk> SearchWorkers::next() {
    std::optional<SearchChunk> chunk;
    bool wake = false;
    {
        std::unique_lock lock(m_mutex);
        if (m_nextToTake >= m_chunks) return std::nullopt;
        std::optional<SearchChunk>& slot = m_slots[m_nextToTake % m_ahead];
        if (!slot) {
            m_searchWaiting = true;
            m_chunkReady.wait(lock, [this] { return batchReady(); });
            m_searchWaiting = false;
        }
        chunk = std::move(slot);
        slot.reset();
        ++m_nextToTake;
        wake = m_workersWaiting > 0;
    }
    if (wake) m_workerWake.notify_all();
    return chunk;
}

void SearchWorkers::work() {
    std::unique_ptr<SearchClone> clone;
    CandidateGenerator generator(m_job.ranges);

    // A worker that failed outside a candidate (no memory, no clone) hands its chunks on
    // uncomputed, with the error: its generator and clone are not to be trusted any more.
    std::exception_ptr broken;

    for (;;) {
        SearchChunk chunk;
        const auto number = take(chunk);
        if (!number) break;
        chunk.count = 0;
        chunk.started = false;
        chunk.refused = false;
        chunk.error = nullptr;
        chunk.first = *number * m_job.chunkSize;
        chunk.markSpan = markSpanOf(m_job.chunkSize);
        const std::uint64_t end = std::min(chunk.first + m_job.chunkSize, m_job.total);
        if (broken) {
            chunk.error = broken;
            deliver(*number, std::move(chunk));
            continue;
        }
        try {
            // The candidates that set the state the chunk starts from, the older first: the
            // last one before the chunk, and before it the last one of the other rock mode.
            std::array<std::optional<Candidate>, 2> guess;
            if (chunk.first > 0) {
                const std::uint64_t before = chunk.first - 1;
                const CandidateOrder& order = generator.order();
                std::array<std::optional<std::uint64_t>, 2> last{
                    order.lastOfRockTypeBefore(chunk.first, 1),
                    order.lastOfRockTypeBefore(chunk.first, 2)};
                if (last[1] != before) std::swap(last[0], last[1]);  // the newest is `before`
                for (std::size_t slot = 0; slot < 2; ++slot) {
                    if (!last[slot]) continue;
                    if (!generator.seek(*last[slot]) || !generator.next(guess[slot].emplace()))
                        throw std::logic_error("the search ran out of candidates");
                }
            }
            // The chunk's candidates can be had: from here on, the search can compute them
            // itself if this worker fails.
            chunk.count = end - chunk.first;
            if (!clone) clone = m_job.makeClone();
            for (const std::optional<Candidate>& c : guess)
                if (c) replayCandidate(clone->screen(), *c);
            clone->input().readTexts(chunk.startTexts);
            chunk.started = true;
            computeChunk(*clone, chunk, generator, m_job.hook, &m_stopFlag);
        } catch (...) {
            // The search computes the chunk again itself, or gives up with this error.
            chunk.started = false;
            chunk.error = broken = std::current_exception();
        }
        deliver(*number, std::move(chunk));
    }
}

}  // namespace pile
