// How every command reads its standard input and ends when its standard streams failed.
#include <iostream>
#include <limits>

#include "cli/commands.h"

namespace pile::cli {

int streamStatus(std::istream& in, std::ostream& out, std::ostream& err, const char* command,
                 int status) {
    if (in.bad()) {
        err << command << ": standard input could not be read\n";
        return kExitStreamFailed;
    }
    return outputStatus(out, err, command, status);
}

int outputStatus(std::ostream& out, std::ostream& err, const char* command, int status) {
    if (!out.flush()) {
        err << command << ": standard output could not be written\n";
        return kExitStreamFailed;
    }
    return status;
}

LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    if (!in.good()) return LineRead::End;
    char chunk[4096];
    bool any = false;
    for (;;) {
        // Up to a chunk, stopping before a line end, which stays unread.
        in.get(chunk, sizeof chunk, '\n');
        const auto n = static_cast<std::size_t>(in.gcount());
        any = any || n > 0;
        if (line.size() + n > kMaxInputBytes) return LineRead::TooLong;
        line.append(chunk, n);
        if (in.bad()) return LineRead::End;
        if (in.eof()) return any ? LineRead::Line : LineRead::End;
        // Nothing taken (the next byte ends the line) sets failbit; it is no failure here.
        in.clear(in.rdstate() & ~std::ios_base::failbit);
        if (in.peek() == '\n') {
            in.get();
            return LineRead::Line;
        }
    }
}

void skipLine(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

}  // namespace pile::cli
