// Books as bytes: each field in turn, numbers in the machine's order, texts behind their length.
// One function per block lists its fields for both directions.
#include "books/book_bytes.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace pile {

namespace {

// Writes each field's bytes onto the end of the caller's string, which it holds by reference, so
// the string must outlive the writer. A write never clears what the string already holds.
class Writer {
  public:
    explicit Writer(std::string& out) : m_out(out) {}
    template <class T>
    void number(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        // Only types that can be copied byte for byte are allowed here. The value's bytes are
        // appended with its own width and byte order.
        m_out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void operator()(const std::string& text) {
        // A text is written as a four-byte length followed by its bytes, with no terminator. On a
        // little-endian machine, "mm" becomes 02 00 00 00 'm' 'm'.
        number(std::uint32_t(text.size()));
        m_out += text;
    }
    void operator()(const std::vector<std::string>& texts) {
        number(std::uint32_t(texts.size()));
        for (const std::string& text : texts) (*this)(text);
    }
    // An int is always stored in four bytes, so the stored width does not depend on the size of
    // int.
    void operator()(const int& value) { number(std::int32_t(value)); }
    void operator()(const double& value) { number(value); }
    // A bool is stored as one byte, 0 or 1. The reader takes any nonzero byte as true.
    void operator()(const bool& value) { number(std::uint8_t(value ? 1 : 0)); }
    // The enumerator's underlying value is stored in one byte: Left 0, Right 1, Centre 2.
    void operator()(const CellAlign& value) { number(std::uint8_t(value)); }

  private:
    std::string& m_out;
};

// Consumes the view from its front. The bytes must stay alive while reading, and every read throws
// std::runtime_error as soon as too few bytes remain.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    template <class T>
    T number() {
        T value{};
        if (m_bytes.size() < sizeof value) throw std::runtime_error("a stored book is cut short");
        std::memcpy(&value, m_bytes.data(), sizeof value);
        m_bytes.remove_prefix(sizeof value);
        return value;
    }
    void operator()(std::string& text) {
        const auto size = number<std::uint32_t>();
        // The length is checked before substr because substr would otherwise clamp silently, and a
        // cut-short text would read as shorter rather than fail.
        if (m_bytes.size() < size) throw std::runtime_error("a stored book is cut short");
        text.assign(m_bytes.substr(0, size));
        m_bytes.remove_prefix(size);
    }
    void operator()(std::vector<std::string>& texts) {
        // The vector is sized from the stored count first. If that count exceeds what is left, the
        // first missing text throws.
        texts.resize(number<std::uint32_t>());
        for (std::string& text : texts) (*this)(text);
    }
    void operator()(int& value) { value = number<std::int32_t>(); }
    void operator()(double& value) { value = number<double>(); }
    void operator()(bool& value) { value = number<std::uint8_t>() != 0; }
    void operator()(CellAlign& value) { value = CellAlign(number<std::uint8_t>()); }
    // bookFromBytes uses this to reject bytes left over after the last block.
    bool atEnd() const { return m_bytes.empty(); }

  private:
    std::string_view m_bytes;
};

// The fields of each block, in order; `io` is a Writer over const blocks or a Reader.
template <class Io, class T>
void fields(Io& io, T& b) {
    using B = std::remove_const_t<T>;
    // One field list serves both directions, so the write order and the read order cannot drift
    // apart. A field added to a block must be added here. A block type reached through write or
    // read without a branch stops the build at the static_assert.
    if constexpr (std::is_same_v<B, BookTitle>) {
        io(b.name), io(b.number), io(b.label), io(b.pile);
    } else if constexpr (std::is_same_v<B, BookHeading>) {
        io(b.level), io(b.number), io(b.text), io(b.suffix);
    } else if constexpr (std::is_same_v<B, BookValue>) {
        io(b.number), io(b.labelLines), io(b.value), io(b.unit), io(b.column), io(b.width);
    } else if constexpr (std::is_same_v<B, BookNote>) {
        io(b.lines), io(b.indent), io(b.continuation);
    } else if constexpr (std::is_same_v<B, BookFormula>) {
        io(b.text), io(b.clause), io(b.indent), io(b.clauseColumn), io(b.upper), io(b.lower),
            io(b.limitColumn), io(b.limitWidth);
    } else if constexpr (std::is_same_v<B, BookColumn>) {
        io(b.caption1), io(b.caption2), io(b.lead), io(b.width), io(b.align), io(b.gap);
    } else if constexpr (std::is_same_v<B, BookSoilLayer>) {
        io(b.number), io(b.top), io(b.bottom), io(b.bottomText), io(b.pile), io(b.pileTop),
            io(b.qTop), io(b.qBottom), io(b.shape), io(b.cappedLength);
    } else if constexpr (std::is_same_v<B, BookClosing>) {
        io(b.timeText);
    } else {
        static_assert(std::is_same_v<B, void>, "a block without its fields");
    }
}

// A table's nested vectors need counts, so it is written by hand: the column count and each
// column's fields, the row count and each row as counted texts, then indent, rule and closed. The
// matching read must keep exactly this order.
void write(Writer& w, const BookTable& b) {
    w.number(std::uint32_t(b.columns.size()));
    for (const BookColumn& column : b.columns) fields(w, column);
    w.number(std::uint32_t(b.rows.size()));
    for (const auto& row : b.rows) w(row);
    w(b.indent), w(b.rule), w(b.closed);
}
void read(Reader& r, BookTable& b) {
    b.columns.resize(r.number<std::uint32_t>());
    for (BookColumn& column : b.columns) fields(r, column);
    b.rows.resize(r.number<std::uint32_t>());
    for (auto& row : b.rows) r(row);
    r(b.indent), r(b.rule), r(b.closed);
}
// The figure's scalar fields go around its counted layer list, and the reader mirrors this order
// exactly.
void write(Writer& w, const BookSoilFigure& b) {
    w(b.eg), w(b.ep), w(b.egText), w(b.epText), w(b.socket), w(b.socketText);
    w.number(std::uint32_t(b.layers.size()));
    for (const BookSoilLayer& layer : b.layers) fields(w, layer);
    w(b.rockText), w(b.diameter), w(b.diameterText);
}
void read(Reader& r, BookSoilFigure& b) {
    r(b.eg), r(b.ep), r(b.egText), r(b.epText), r(b.socket), r(b.socketText);
    b.layers.resize(r.number<std::uint32_t>());
    for (BookSoilLayer& layer : b.layers) fields(r, layer);
    r(b.rockText), r(b.diameter), r(b.diameterText);
}
// The generic overloads cover the other blocks. For BookTable and BookSoilFigure, overload
// resolution prefers the non-template overloads above.
template <class T>
void write(Writer& w, const T& b) {
    fields(w, b);
}
template <class T>
void read(Reader& r, T& b) {
    fields(r, b);
}

// Maps the stored index to a variant alternative by compile-time recursion. For example, index 5
// reaches BookTable, which is read and returned. An index of 8 or more runs past the alternatives
// and throws.
template <std::size_t I = 0>
BookBlock blockOf(std::size_t index, Reader& r) {
    if constexpr (I < std::variant_size_v<BookBlock>) {
        if (index != I) return blockOf<I + 1>(index, r);
        std::variant_alternative_t<I, BookBlock> block;
        read(r, block);
        return block;
    } else {
        throw std::runtime_error("a stored book holds an unknown block");
    }
}

}  // namespace

// The layout is a four-byte block count, then for each block a one-byte variant index followed by
// its fields. The eight alternatives fit in that byte.
void appendBookBytes(std::string& out, const BookModel& book) {
    Writer w(out);
    w.number(std::uint32_t(book.blocks.size()));
    for (const BookBlock& block : book.blocks) {
        w.number(std::uint8_t(block.index()));
        std::visit([&w](const auto& b) { write(w, b); }, block);
    }
}

BookModel bookFromBytes(std::string_view bytes) {
    Reader r(bytes);
    BookModel book;
    const auto count = r.number<std::uint32_t>();
    book.blocks.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        book.blocks.push_back(blockOf(r.number<std::uint8_t>(), r));
    // The bytes must hold exactly one book, so trailing bytes are an error.
    if (!r.atEnd()) throw std::runtime_error("a stored book has bytes after its end");
    return book;
}

}  // namespace pile
