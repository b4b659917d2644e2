// pilecalc reads with a bound: an input line or a search request longer than 1 MB is refused
// with a message, the lines after a long line are read as usual, and an endless input is never
// held in memory.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace pile::cli {
namespace {

using nlohmann::json;

// `count` bytes of `fill`, then `tail`, then the end; it stops the test (by throwing out of the
// read, which the stream takes for a read error) once `limit` bytes have been taken.
class GeneratedInput : public std::streambuf {
  public:
    GeneratedInput(size_t count, char fill, std::string tail, size_t limit)
        : m_count(count), m_tail(std::move(tail)), m_limit(limit), m_chunk(64 * 1024, fill) {}

    size_t taken() const { return m_taken; }

  protected:
    int_type underflow() override {
        if (m_taken >= m_limit) throw std::ios_base::failure("read far past the bound");
        if (m_given < m_count) {
            const size_t n = std::min(m_chunk.size(), m_count - m_given);
            m_given += n;
            return serve(m_chunk.data(), n);
        }
        if (!m_tailGiven && !m_tail.empty()) {
            m_tailGiven = true;
            return serve(m_tail.data(), m_tail.size());
        }
        return traits_type::eof();
    }

  private:
    int_type serve(char* data, size_t n) {
        m_taken += n;
        setg(data, data, data + n);
        return traits_type::to_int_type(*data);
    }

    size_t m_count;
    std::string m_tail;
    size_t m_limit;
    std::string m_chunk;
    size_t m_given = 0;
    size_t m_taken = 0;
    bool m_tailGiven = false;
};

constexpr size_t kUnbounded = SIZE_MAX;

TEST(InputBounds, ALongLineIsAnsweredAndTheNextLinesAreRead) {
    // A line of exactly the bound is read (as a line, here not JSON); one byte more is not.
    for (const size_t length : {kMaxInputBytes, kMaxInputBytes + 1, 8 * kMaxInputBytes}) {
        SCOPED_TRACE(length);
        const bool tooLong = length > kMaxInputBytes;
        {
            GeneratedInput input(length, 'x', "\n{}\n", kUnbounded);
            std::istream in(&input);
            std::ostringstream out, err;
            EXPECT_EQ(runComputeCommand({}, in, out, err), kExitOk) << err.str();
            std::istringstream lines(out.str());
            std::vector<json> answers;
            for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
            ASSERT_EQ(answers.size(), 2u);
            EXPECT_EQ(answers[0]["ok"], false);
            EXPECT_EQ(answers[0]["error"] == "the line is longer than 1 MB (1048576 bytes)",
                      tooLong)
                << answers[0];
            EXPECT_EQ(answers[1]["ra"], "8410");
        }
        {
            GeneratedInput input(length, 'x', "\n{}\n", kUnbounded);
            std::istream in(&input);
            std::ostringstream out, err;
            EXPECT_EQ(runBookCommand({"--table"}, in, out, err), kExitOk);
            EXPECT_EQ(err.str().starts_with("line 1: the line is longer than 1 MB"), tooLong)
                << err.str().substr(0, 200);
            EXPECT_NE(out.str().find("ZH1"), std::string::npos);
        }
    }
}

// An endless line costs no memory: compute answers it as soon as it passes the bound, and goes
// on reading without keeping it (here until the input ends, 64 MB later).
TEST(InputBounds, AnEndlessLineIsNotKept) {
    GeneratedInput input(64 * kMaxInputBytes, '\0', "\n{}\n", kUnbounded);
    std::istream in(&input);
    std::ostringstream out, err;
    EXPECT_EQ(runComputeCommand({}, in, out, err), kExitOk);
    const std::string first = out.str().substr(0, out.str().find('\n') + 1);
    EXPECT_EQ(first, R"x({"ok":false,"error":"the line is longer than 1 MB (1048576 bytes)"})x"
                     "\n");
    EXPECT_NE(out.str().find(R"("ra":"8410")", first.size()), std::string::npos);
    EXPECT_EQ(input.taken(), 64 * kMaxInputBytes + 4);
}

TEST(InputBounds, ARequestLongerThanAProjectFileIsRefused) {
    // A request padded with blanks to the bound and past it: within the bound it is read, and
    // refused for its unknown key.
    const std::string request = R"({"unknown": []})";
    for (const size_t length : {kMaxInputBytes, kMaxInputBytes + 1, 10 * kMaxInputBytes}) {
        SCOPED_TRACE(length);
        GeneratedInput input(length - request.size(), ' ', request, kUnbounded);
        std::istream in(&input);
        std::ostringstream out, err;
        const int status = runSearchCommand({"--save"}, in, out, err);
        EXPECT_EQ(status, kExitUsage);
        if (length <= kMaxInputBytes) {
            EXPECT_NE(err.str().find("unknown key \"unknown\""), std::string::npos) << err.str();
        } else {
            EXPECT_EQ(err.str(),
                      "pilecalc search: the request is longer than 1 MB (1048576 bytes)\n");
            EXPECT_EQ(out.str(), "");
        }
    }
    // An endless stream (`< /dev/zero`) is read only to one byte past the bound.
    GeneratedInput endless(kUnbounded, '\0', "", 4 * kMaxInputBytes);
    std::istream in(&endless);
    std::ostringstream out, err;
    EXPECT_EQ(runSearchCommand({}, in, out, err), kExitUsage) << err.str();
    EXPECT_LE(endless.taken(), kMaxInputBytes + 64 * 1024);
}

}  // namespace
}  // namespace pile::cli
