// pilecalc compute: one pile per input line, one JSON answer per output line.
#include <iostream>
#include <optional>
#include <string>

#include "app/model/project_file.h"
#include "books/text_file.h"
#include "cli/commands.h"
#include "cli/headless_window.h"
#include "cli/json_input.h"
#include "cli/options.h"
#include "core/number_format.h"
#include "core/pile_calc.h"
#include "soil/formula_two.h"

namespace pile::cli {

// A request line and a project file share one byte cap; this check fails the build if the two
// constants ever differ.
static_assert(kMaxInputBytes == kMaxProjectBytes, "a request is bounded as a project file is");

using nlohmann::ordered_json;

namespace {

// Builds the "result" object. Because it is an ordered_json, keys come out in the order they are
// set here. The fixed keys are always written, while the optional quantities appear only when the
// calculation produced them.
ordered_json resultJson(const PileResult& r) {
    ordered_json j;
    j["area"] = r.area;
    j["perimeter"] = r.perimeter;
    j["depthRatio"] = r.depthRatio;
    j["rUsed"] = r.rUsed;
    j["capped"] = r.capped;
    // An empty optional leaves its key out altogether rather than writing null, so a reader tests
    // for the key's presence.
    auto optional = [&j](const char* key, const std::optional<double>& v) {
        if (v) j[key] = *v;
    };
    optional("sideRatio", r.sideRatio);
    optional("zetaR", r.zetaR);
    optional("beta", r.beta);
    optional("alpha0", r.alpha0);
    optional("coef", r.coef);
    j["psiC"] = r.psiC;
    j["fc"] = r.fc;
    j["Qrk"] = r.Qrk;
    j["Qsk"] = r.Qsk;
    j["Quk"] = r.Quk;
    j["K"] = r.K;
    j["Ra"] = r.Ra;
    j["Rc"] = r.Rc;
    optional("Qgn", r.Qgn);
    optional("NkLimit", r.NkLimit);
    optional("NLimit", r.NLimit);
    return j;
}

ordered_json rejectionJson(const Rejection& r) {
    ordered_json j;
    j["ok"] = false;
    j["message"] = r.message;
    // The window names a refusing control or screen ("cbe_dd", "drag"); inputKeyOf turns it into
    // the input key the caller typed ("d", kDragKey).
    j["field"] = inputKeyOf(r.field);
    return j;
}

// A line that could not be read gets "error" instead of the "message" and "field" pair of a
// refusal, so a reader can tell the two failures apart.
ordered_json errorJson(const std::string& problem) {
    ordered_json j;
    j["ok"] = false;
    j["error"] = problem;
    return j;
}

// A soil screen after its calculation: the result label, the message label and every grid
// row as its cell texts.
ordered_json soilGridJson(const Label& label, const Label& message, const Grid& grid) {
    // Starting from an explicit array makes a grid with no rows print "rows": [] rather than null.
    ordered_json rows = ordered_json::array();
    for (int row = 0; row < grid.rowCount(); ++row) rows.push_back(grid.row(row));
    ordered_json j;
    j["label"] = label.text();
    j["message"] = message.text();
    j["rows"] = std::move(rows);
    return j;
}

// What the input screen shows after Compute. The pile is typed into a new window, as a
// missing key means the default of a new window; formula two also ticks its soil switches and
// fills its soil screens.
ordered_json computeLine(const PileLine& line, int formula, RoundingMode mode) {
    // A window built for each call, so no line's entries or switches carry into the next line's
    // answer.
    HeadlessWindow window(formula);
    window.setRoundingMode(mode);
    window.enterPile(line.texts);
    window.enterSoil(line.soil);
    const auto outcome = window.compute();
    // A refusal answers without reading the screens, and the result below is dereferenced only on
    // this path, where compute gave no rejection.
    if (outcome.rejection) return rejectionJson(*outcome.rejection);
    const InputScreen& screen = window.screen();
    const FormulaTwoWindow* two = window.formulaTwo();
    const PileResult& r = *outcome.result;

    ordered_json j;
    j["ok"] = true;
    // These are the screen's texts as the window formatted them under the chosen rounding mode,
    // not the raw numbers, which go under "result".
    j["kesair"] = screen.edt_kesair.text();
    j["ra"] = screen.edt_ra.text();
    j["rc"] = screen.edt_rc.text();
    // lb_shuoming: the rock class in frk mode (formula two reports its limits in "message").
    j["rockClass"] =
        two ? (r.rockClass ? RockClassName(*r.rockClass) : "") : screen.lb_shuoming.text();
    j["d"] = screen.cbe_dd.text();
    j["c"] = screen.cbe_tyzd.text();
    // Formula two adds its limit fields, its verdict and its message. lastRun() is dereferenced,
    // so a run is expected to exist once compute has succeeded.
    if (two) {
        const FormulaTwoInputScreen& input = two->formulaTwoInput();
        j["qgn"] = input.edt_Qgn.text();
        j["nk"] = input.edt_Nkxianzhi.text();
        j["n"] = input.edt_Nxianzhi.text();
        j["verdict"] = limitVerdictText(input.lastRun()->result.verdict);
        j["message"] = input.lb_shuoming.text();
    }
    j["result"] = resultJson(r);
    // The drag grid is reported only when the negative-friction switch is ticked on the
    // formula-two input screen; otherwise "dragLoad" is absent.
    if (two && two->formulaTwoInput().ckb_fumozhuli.checked()) {
        const NegativeFrictionScreen& drag = two->dragScreen();
        j["dragLoad"] = soilGridJson(drag.lb_FQgn, drag.lb_FMZxinxi, drag.Grid1_Fumozhulijisuan);
    }
    // Likewise, "sideLoad" appears only when the side-resistance switch is ticked.
    if (two && two->formulaTwoInput().ckb_zhengmozhuli.checked()) {
        const SideResistanceScreen& side = two->sideScreen();
        j["sideLoad"] = soilGridJson(side.lb_Qsk, side.lb_ZMZxinxi, side.Grid1_Zhengmozhulijisuan);
    }
    return j;
}

}  // namespace

// Accepts exactly one character from '0' to '4', so "3" sets mode to 3, while "03", " 3" and "5"
// are refused with a message and leave mode as it was.
bool parsePrecision(const std::string& text, int& mode, std::ostream& err) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '4') {
        mode = text[0] - '0';
        return true;
    }
    err << "pilecalc: --precision takes 0, 1, 2, 3 or 4, not \"" << text << "\"\n";
    return false;
}

// Only the exact texts "1" and "2" pass; "01" or "2 " print the message and leave formula
// unchanged.
bool parseFormula(const std::string& text, int& formula, std::ostream& err) {
    if (text == "1" || text == "2") {
        formula = text[0] - '0';
        return true;
    }
    err << "pilecalc: --formula takes 1 or 2, not \"" << text << "\"\n";
    return false;
}

namespace {

// The pile of a project file, computed as the window that opened it computes it when 计算 is
// pressed: one answer line. The formula and the precision are the project's.
int computeProject(const std::string& file, std::ostream& out, std::ostream& err) {
    // The read yields either a ProjectProblem or the TypedState the window would show; both
    // alternatives are handled below.
    auto read = readProjectFile(pathFromUtf8(file));
    if (const auto* problem = std::get_if<ProjectProblem>(&read)) {
        err << "pilecalc compute: " << file << ": " << problem->englishText() << '\n';
        // An unreadable project writes nothing to out, only the problem to err, and exits as a
        // usage error.
        return kExitUsage;
    }
    const TypedState& state = std::get<TypedState>(read);
    PileLine line;
    line.texts = state.pile;
    line.soil = state.soil;
    const ordered_json answer =
        computeLine(line, state.formula, static_cast<RoundingMode>(state.precision));
    // No indent, non-ASCII kept as UTF-8, and a malformed byte replaced instead of making dump
    // throw, so every answer fits on one line.
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return outputStatus(out, err, "pilecalc compute", kExitOk);
}

}  // namespace

int runComputeCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    // Without options, lines compute under formula 1 at RoundingMode::Units.
    int precision = static_cast<int>(RoundingMode::Units);
    int formula = 1;
    std::optional<std::string> project;
    const CommandSpec& command = commandSpec("compute");
    const bool read =
        readOptions(command, args, err, [&](std::string_view option, const std::string& value) {
            if (option == "--precision") return parsePrecision(value, precision, err);
            if (option == "--formula") return parseFormula(value, formula, err);
            if (option == "--project") {
                project = value;
                return true;
            }
            return unhandledOption(command, option, err);
        });
    if (!read) return kExitUsage;
    if (project) {
        // --project with its file makes up exactly two arguments, so any other count means another
        // option came with it.
        if (args.size() != 2) {
            err << "pilecalc compute: --project takes one file and no other option\n";
            printCommandUsage(err, command);
            return kExitUsage;
        }
        return computeProject(*project, out, err);
    }
    const auto mode = static_cast<RoundingMode>(precision);

    std::string line;
    // Each pass reads one line into `line` until the input ends; a line over the limit is answered
    // without its content.
    for (LineRead read; (read = readLine(in, line)) != LineRead::End;) {
        if (read == LineRead::TooLong) {
            // Answered at once, then passed over unread: an endless line takes no memory.
            out << errorJson(std::string("the line ") + kTooLongText).dump() << '\n';
            // A failed flush means no later answer could be delivered, so reading stops.
            if (!out.flush()) break;
            skipLine(in);
            continue;
        }
        // A blank line gets no answer, so answers pair with the non-blank lines only.
        if (isBlankLine(line)) continue;
        auto parsed = parsePileLine(line);
        ordered_json answer;
        // A bad line is answered with an error and the loop goes on; one faulty line does not end
        // the batch.
        if (auto* problem = std::get_if<std::string>(&parsed)) {
            answer = errorJson(*problem);
        } else {
            const auto& pl = std::get<PileLine>(parsed);
            // Precision and deleteLast lines parse cleanly but have no meaning for this command,
            // so each gets an error answer.
            if (pl.kind != PileLine::Kind::Pile)
                answer = errorJson(
                    "pilecalc compute takes piles only; precision and "
                    "deleteLast lines belong to pilecalc book");
            else
                answer = computeLine(pl, formula, mode);
        }
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) break;  // nothing more would arrive
    }
    // The exit status is worked out from the state of both streams once the loop ends, whether by
    // end of input or a write failure.
    return streamStatus(in, out, err, "pilecalc compute", kExitOk);
}

}  // namespace pile::cli
