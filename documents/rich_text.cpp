// Markup to runs, and runs to HTML for the typeset books.
#include "documents/rich_text.h"

#include <QChar>

namespace pile::documents {

namespace {

// Every code unit from U+2E80 up counts, so this also takes in fullwidth forms and the surrogate
// halves of characters beyond the BMP; captionMarkup uses it to decide whether a run of blanks
// joins two such characters.
bool isCjk(QChar c) { return c.unicode() >= 0x2E80; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// Walks the bytes once, with a stack of open marks: "Q_{uk}" gives {"Q", Normal} and {"uk", Sub}.
// A '}' with no open mark, and a '_' or '^' not followed by '{', stay as text. Marks left open at
// the end hold to the end.
std::vector<MarkupRun> markupRuns(std::string_view markup) {
    std::vector<MarkupRun> runs;
    std::vector<Script> open;  // the marks entered
    // A byte of the same script as the last run is appended to it, so "x_{a}_{b}" gives one Sub
    // run "ab". This also rebuilds multi-byte UTF-8 characters, whose bytes arrive one at a time.
    const auto add = [&runs](Script script, std::string_view text) {
        if (runs.empty() || runs.back().script != script) runs.push_back({{}, script});
        runs.back().text += text;
    };
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        const char next = i + 1 < markup.size() ? markup[i + 1] : '\0';
        const Script script = open.empty() ? Script::Normal : open.back();
        if ((c == '_' || c == '^') && next == '{') {
            open.push_back(c == '_' ? Script::Sub : Script::Super);
            // Skips the '{' as well as the mark.
            ++i;
        } else if (c == '}' && !open.empty()) {
            open.pop_back();
        } else if (c == '^' && isDigit(next)) {
            // A unit's power: m^2.
            add(Script::Super, std::string_view(&markup[i + 1], 1));
            // Only one digit is raised, whatever mark is open: "m^23" gives "m", a raised "2",
            // then "3" in the current script.
            ++i;
        } else if (c == '.') {
            // A decimal point between digits; elsewhere the product of the fixed-pitch text.
            const bool decimal = i > 0 && isDigit(markup[i - 1]) && isDigit(next);
            // "3.5" keeps its point, while "Q.l" and a trailing "1." both get U+00B7.
            add(script, decimal ? "." : "\u00B7");
        } else {
            add(script, std::string_view(&markup[i], 1));
        }
    }
    return runs;
}

QString htmlText(std::string_view text) { return fromUtf8(text).toHtmlEscaped(); }

QString richText(std::string_view markup) {
    QString html;
    for (const MarkupRun& run : markupRuns(markup)) {
        QString text = fromUtf8(run.text);
        // '&' is escaped first so the '&' of the entities added next is not escaped again.
        text.replace(u'&', QStringLiteral("&amp;"));
        text.replace(u'<', QStringLiteral("&lt;"));
        text.replace(u'>', QStringLiteral("&gt;"));
        switch (run.script) {
            case Script::Normal:
                html += text;
                break;
            case Script::Sub:
                html += QStringLiteral("<sub>") + text + QStringLiteral("</sub>");
                break;
            case Script::Super:
                html += QStringLiteral("<sup>") + text + QStringLiteral("</sup>");
                break;
        }
    }
    return html;
}

std::string captionMarkup(std::string_view markup) {
    const QString text = fromUtf8(markup).trimmed();
    QString joined;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only U+0020 is joined; tabs and other blanks are kept. A run of blanks between two CJK
        // characters is dropped and any other run becomes one blank: "基    桩" gives "基桩", "Q   uk"
        // gives "Q uk".
        if (text[i] == u' ') {
            qsizetype end = i;
            while (end < text.size() && text[end] == u' ') ++end;
            const bool between =
                i > 0 && end < text.size() && isCjk(text[i - 1]) && isCjk(text[end]);
            if (!between) joined += u' ';
            // The loop's ++i then lands on the first character after the run.
            i = end - 1;
            continue;
        }
        joined += text[i];
    }
    return joined.toStdString();
}

QString captionText(std::string_view markup) { return richText(captionMarkup(markup)); }

}  // namespace pile::documents
