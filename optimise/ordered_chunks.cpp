// The ordered writing of texts made in chunks on several threads.
#include "optimise/ordered_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pile {
namespace {

// Chunks taken but not yet written, at most, for each thread: enough that a thread seldom
// waits for room while the chunk written next is still being made.
constexpr std::size_t kChunksAheadPerThread = 3;

class OrderedChunks {
  public:
    OrderedChunks(std::size_t count, std::size_t chunkItems, unsigned threads,
                  const ChunkMaker& make, const ChunkWriter& write)
        : m_count(count),
          m_chunkItems(chunkItems),
          m_chunks((count + chunkItems - 1) / chunkItems),
          m_ahead(threads * kChunksAheadPerThread),
          m_make(make),
          m_write(write),
          m_slots(m_ahead),
          m_end(m_chunks) {}

    void run(unsigned threads) {
        std::vector<std::thread> workers;
        const std::size_t helpers = std::min<std::size_t>(threads - 1, m_chunks - 1);
        try {
            for (std::size_t i = 0; i < helpers; ++i) workers.emplace_back([this] { work(); });
            writeAll();
        } catch (...) {
            // The writer failed (or a thread could not start): that chunk is the end.
            std::lock_guard lock(m_mutex);
            m_end = m_nextToWrite;
            m_error = std::current_exception();
            wakeAll();
        }
        for (std::thread& worker : workers) worker.join();
        if (m_error) std::rethrow_exception(m_error);
    }

  private:
    struct Slot {
        std::string text;  // the chunk's text, or a buffer kept for the next chunk of the slot
        bool ready = false;
    };

    // Under m_mutex: whether a chunk may be taken now (one is left before the end and it is
    // not too far ahead), and whether one ever may.
    bool mayTake() const { return m_nextToMake < m_end && m_nextToMake < m_nextToWrite + m_ahead; }
    bool takingEnded() const { return m_nextToMake >= m_end; }

    void wakeAll() {
        m_room.notify_all();
        m_chunkReady.notify_all();
    }

    // Makes chunk `number`, taken under `lock`, and stores its text; returns with the lock
    // held. A chunk that fails becomes the end, unless an earlier one failed: the text written
    // and the failure thrown are those of one thread, whatever the count.
    void make(std::unique_lock<std::mutex>& lock, std::size_t number) {
        Slot& slot = m_slots[number % m_ahead];
        std::string text = std::move(slot.text);
        lock.unlock();
        std::exception_ptr error;
        try {
            text.clear();
            const std::size_t first = number * m_chunkItems;
            m_make(first, std::min(first + m_chunkItems, m_count), text);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error) {
            if (number < m_end) {
                m_end = number;
                m_error = error;
            }
            wakeAll();
            return;
        }
        slot.text = std::move(text);
        slot.ready = true;
        if (number == m_nextToWrite && m_writerWaiting) m_chunkReady.notify_one();
    }

    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_room.wait(lock, [this] { return takingEnded() || mayTake(); });
            if (takingEnded()) return;
            make(lock, m_nextToMake++);
        }
    }

    // Every chunk before the end was taken before the end was set there, and is made or
    // fails (which moves the end before it).
    void writeAll() {
        std::unique_lock lock(m_mutex);
        while (m_nextToWrite < m_end) {
            Slot& slot = m_slots[m_nextToWrite % m_ahead];
            if (slot.ready) {
                // No chunk is taken into this slot before m_nextToWrite passes it.
                lock.unlock();
                m_write(slot.text);
                lock.lock();
                slot.ready = false;
                ++m_nextToWrite;
                m_room.notify_one();
            } else if (mayTake()) {
                make(lock, m_nextToMake++);
            } else {
                m_writerWaiting = true;
                m_chunkReady.wait(lock, [&] { return slot.ready || m_nextToWrite >= m_end; });
                m_writerWaiting = false;
            }
        }
    }

    const std::size_t m_count;
    const std::size_t m_chunkItems;
    const std::size_t m_chunks;
    const std::size_t m_ahead;  // chunks taken beyond the one written next, at most
    const ChunkMaker& m_make;
    const ChunkWriter& m_write;

    std::mutex m_mutex;
    std::condition_variable m_room;        // a chunk may be taken, or taking ended
    std::condition_variable m_chunkReady;  // the chunk written next is made, or the end moved
    std::vector<Slot> m_slots;             // chunk n in slot n % m_ahead
    std::size_t m_nextToMake = 0;
    std::size_t m_nextToWrite = 0;
    std::size_t m_end;  // the chunks before it are written: all, or up to the first failure
    bool m_writerWaiting = false;
    std::exception_ptr m_error;  // the failure at m_end
};

}  // namespace

void writeInOrder(std::size_t count, unsigned threads, const ChunkMaker& make,
                  const ChunkWriter& write, std::size_t chunkItems) {
    chunkItems = std::max<std::size_t>(1, chunkItems);
    if (threads <= 1 || count <= chunkItems) {
        std::string text;
        for (std::size_t first = 0; first < count; first += chunkItems) {
            text.clear();
            make(first, std::min(first + chunkItems, count), text);
            write(text);
        }
        return;
    }
    OrderedChunks(count, chunkItems, threads, make, write).run(threads);
}

}  // namespace pile
