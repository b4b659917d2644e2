// Texts made in chunks on several threads: written in order, the same for any thread count,
// with only a few chunks made ahead of the one written, and the first failure thrown once every
// thread has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "optimise/ordered_chunks.h"

namespace pile {
namespace {

// The text of item i: its number and a length that varies, so that a chunk out of place or cut
// short shows.
void itemText(std::size_t i, std::string& text) {
    text += std::to_string(i);
    text.append(i % 5, '.');
    text += '\n';
}

std::string serialText(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) itemText(i, text);
    return text;
}

TEST(OrderedChunks, TheTextIsTheSameForAnyThreadCount) {
    constexpr std::size_t kChunk = 7;
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, kChunk - 1, kChunk, kChunk + 1, std::size_t{1000}}) {
        for (const unsigned threads : {1u, 2u, 3u, 8u}) {
            SCOPED_TRACE(std::to_string(count) + " items on " + std::to_string(threads));
            std::vector<std::size_t> sizes;
            std::string text;
            writeInOrder(
                count, threads,
                [](std::size_t first, std::size_t last, std::string& chunk) {
                    EXPECT_TRUE(chunk.empty());  // a recycled buffer comes back cleared
                    for (std::size_t i = first; i < last; ++i) itemText(i, chunk);
                },
                [&](std::string_view chunk) {
                    sizes.push_back(chunk.size());
                    text += chunk;
                },
                kChunk);
            EXPECT_EQ(text, serialText(count));
            EXPECT_EQ(sizes.size(), (count + kChunk - 1) / kChunk);
        }
    }
}

// The memory stays bounded: chunks made but not yet written never exceed a few for each thread,
// however slowly the text is written.
TEST(OrderedChunks, OnlyAFewChunksAhead) {
    for (const unsigned threads : {2u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        std::atomic<std::size_t> made{0};
        std::size_t written = 0;
        std::size_t mostAhead = 0;
        std::string text;
        writeInOrder(
            5000, threads,
            [&](std::size_t first, std::size_t last, std::string& chunk) {
                for (std::size_t i = first; i < last; ++i) itemText(i, chunk);
                ++made;
            },
            [&](std::string_view chunk) {
                if (written == 0) {
                    // A slow start: the workers make what they may meanwhile.
                    while (made.load() < 2) std::this_thread::yield();
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                mostAhead = std::max(mostAhead, made.load() - written);
                ++written;
                text += chunk;
            },
            10);
        EXPECT_EQ(text, serialText(5000));
        EXPECT_GT(mostAhead, 1u);  // the workers did run ahead
        EXPECT_LE(mostAhead, 3u * threads);
    }
}

// A chunk that fails, and a writer that fails: the chunks before are written in order, nothing
// after, and the failure comes out once the threads have ended.
TEST(OrderedChunks, FirstFailureIsThrownAfterTheChunksBefore) {
    constexpr std::size_t kChunk = 10;
    for (const unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        std::string text;
        const auto make = [](std::size_t first, std::size_t last, std::string& chunk) {
            if (first == 40 * kChunk) throw std::runtime_error("chunk 40");
            for (std::size_t i = first; i < last; ++i) itemText(i, chunk);
        };
        EXPECT_THROW(
            writeInOrder(
                1000, threads, make, [&](std::string_view chunk) { text += chunk; }, kChunk),
            std::runtime_error);
        EXPECT_EQ(text, serialText(40 * kChunk));

        std::size_t chunks = 0;
        try {
            writeInOrder(
                1000, threads, make,
                [&](std::string_view) {
                    if (++chunks == 3) throw std::logic_error("disk full");
                },
                kChunk);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "disk full");
        }
        EXPECT_EQ(chunks, 3u);
    }
}

}  // namespace
}  // namespace pile
