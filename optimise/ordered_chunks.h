// Long texts made in chunks on several threads and written in order.
//
// The text of a list of millions of rows is made row by row, and making it costs far more
// than writing it. So the rows are cut into chunks of consecutive rows; worker threads make
// the text of each chunk into a buffer of its own, and the calling thread writes the buffers
// in row order, making chunks itself while the next one to write is not ready. The text
// written is the same for any number of threads. Workers run at most a few chunks ahead of
// the one written next, so the memory held is a few chunks' text, not the whole text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pile {

// Appends the text of items first .. last - 1 to `text`, which is empty; called on any
// thread, for different chunks at once.
using ChunkMaker = std::function<void(std::size_t first, std::size_t last, std::string& text)>;
// Takes the text of the next chunk, on the calling thread.
using ChunkWriter = std::function<void(std::string_view text)>;

// Items in a chunk unless told otherwise: a list row is 100 to 300 bytes of text.
inline constexpr std::size_t kTextChunkItems = 1024;

// Makes the text of items 0 .. count - 1 in chunks of `chunkItems` on `threads` threads (the
// calling thread one of them; 1 makes every chunk on the calling thread) and hands each
// chunk's text to `write`, in order. An exception thrown by `make` or `write` stops the
// workers: the chunks before the one that failed are written, and once every worker has ended
// the exception is thrown here (of several, the one of the earliest chunk, as one thread would
// meet it).
void writeInOrder(std::size_t count, unsigned threads, const ChunkMaker& make,
                  const ChunkWriter& write, std::size_t chunkItems = kTextChunkItems);

}  // namespace pile
