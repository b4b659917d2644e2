// Reading one JSON line into the input screen's texts.
#include "cli/json_input.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/concrete_grades.h"
#include "core/field_text.h"
#include "core/sections.h"

namespace pile::cli {

using nlohmann::json;

// The text's own byte size is passed as the limit, and no text has more characters than bytes, so
// TooLong cannot arise; only control characters and noncharacters make this false.
bool isOneLineText(const std::string& text) {
    const TextFault fault = FindTextFault(text, text.size());
    return fault != TextFault::ControlCharacter && fault != TextFault::NotACharacter;
}

// Turns the fault FindTextFault finds into the end of a sentence the callers prefix with the key's
// name; TextFault::None falls through to nullopt.
std::optional<std::string> typedTextProblem(const std::string& text, std::size_t maxChars) {
    switch (FindTextFault(text, maxChars)) {
        case TextFault::None:
            break;
        case TextFault::ControlCharacter:
            return "must be one line of text, without control characters";
        case TextFault::NotACharacter:
            return "must not hold a noncharacter such as U+FFFE or U+FFFF";
        case TextFault::TooLong:
            return "must be at most " + std::to_string(maxChars) + " characters long";
    }
    return std::nullopt;
}

namespace {

// The deepest nesting of arrays and objects in the text, counted outside strings and given up
// past `limit`: the JSON library's parser is iterative, but its serializer, comparison and
// copies of a value recurse once per level, so a deep value must not get that far.
bool nestedDeeperThan(const std::string& text, int limit) {
    // Scans the raw bytes once. "[[1]]" with a limit of 1 reaches depth 2 and returns true at the
    // second '[', while brackets inside strings, as in "\"[[[\"", are not counted.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the escaped byte keeps "\"a\\\"[\"" inside its string, so neither the
            // escaped quote nor the bracket after it is mistaken for structure.
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            // Unbalanced closers can push depth below zero, but such text is refused by the parse
            // that follows anyway.
            --depth;
        }
    }
    return false;
}

}  // namespace

// The checks run in a fixed order: NUL byte, then depth, then the parse. A duplicate key is
// reported only for text that otherwise parsed, so invalid JSON is named first.
std::variant<json, std::string> parseJsonText(const std::string& text) {
    // The library takes a NUL byte for the end of the input and would ignore what follows; no
    // JSON text holds one (inside a string it must be escaped), so the text is not JSON.
    if (text.find('\0') != std::string::npos)
        return std::string("is not valid JSON (it holds a NUL byte)");
    if (nestedDeeperThan(text, kMaxJsonDepth))
        return "is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    // Keys seen so far in each open object, innermost last.
    std::vector<std::vector<std::string>> open;
    // Only the first duplicate found is kept for the message.
    std::optional<std::string> twice;
    // The callback only records keys and always returns true, so no value is dropped from the
    // result.
    const json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == json::parse_event_t::key && !open.empty()) {
            const std::string key = parsed.get<std::string>();
            auto& keys = open.back();
            if (std::find(keys.begin(), keys.end(), key) != keys.end() && !twice) twice = key;
            keys.push_back(key);
        }
        return true;
    };
    // With exceptions off, malformed text yields a discarded value instead of throwing.
    json value = json::parse(text, noteKeys, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::string("is not valid JSON");
    if (twice) return "has the key \"" + *twice + "\" twice";
    return value;
}

// Names other than these five controls and two screens pass through unchanged.
std::string inputKeyOf(const std::string& field) {
    if (field == "cbe_dd") return "d";
    if (field == "cbe_tyzd") return "c";
    if (field == "cbe_hr") return "hr";
    if (field == "edt_frk") return "frk";
    if (field == "edt_fuk") return "fuk";
    // The soil screens refuse a pile under the names "side" and "drag".
    if (field == "side") return kSideKey;
    if (field == "drag") return kDragKey;
    return field;
}

// The unsigned branch comes first so an integer above the int64 range keeps its digits, and a
// negative one reads as signed. Floats use to_chars' shortest round-trip form, so 1.5 gives "1.5"
// and 1e21 gives "1e+21". Booleans, null, arrays and objects give nothing.
std::optional<std::string> textOfValue(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                          : std::to_string(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        char buffer[32];
        const auto res = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
        return std::string(buffer, res.ptr);
    }
    return std::nullopt;
}

bool onlyKnownKeys(const json& obj, std::initializer_list<const char*> known, const char* where,
                   std::string& problem) {
    // The initializer-list form only wraps its list as a span for the overload below.
    return onlyKnownKeys(obj, std::span<const char* const>(known.begin(), known.size()), where,
                         problem);
}

bool onlyKnownKeys(const json& obj, std::span<const char* const> known, const char* where,
                   std::string& problem) {
    // nlohmann::json keeps object keys in sorted order, so "the first unknown key" is the first in
    // that order, not in the line's order.
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            problem = std::string("unknown key \"") + key + "\"" + where;
            return false;
        }
    }
    return true;
}

// An empty line also counts as blank, since all_of holds on an empty range.
bool isBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    });
}

namespace {

// A field of the input screen (kMaxFieldChars) or of a soil screen (kMaxCellChars).
bool readText(const json& obj, const char* key, std::size_t maxChars, std::string& target,
              std::string& problem) {
    auto it = obj.find(key);
    // A missing key is not an error: the target keeps the default text it already holds.
    if (it == obj.end()) return true;
    std::optional<std::string> typed = textOfValue(*it);
    if (!typed) {
        problem = std::string("key \"") + key + "\" must be a text or a number";
        return false;
    }
    std::string text = std::move(*typed);
    if (auto bad = typedTextProblem(text, maxChars)) {
        problem = std::string("key \"") + key + "\" " + *bad;
        return false;
    }
    // The target changes only after both checks pass, so a refused value leaves the default in
    // place.
    target = std::move(text);
    return true;
}

bool readIndex(const json& obj, const char* key, int lo, int hi, std::optional<int>& target,
               std::string& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // An integer-valued float such as 2.0 is still a float to the library and is refused here.
    if (!it->is_number_integer()) {
        problem = std::string("key \"") + key + "\" must be an integer";
        return false;
    }
    const auto v = it->get<long long>();
    // The bounds are inclusive: with 0..4, a value of 5 gives "must lie in 0..4".
    if (v < lo || v > hi) {
        problem = std::string("key \"") + key + "\" must lie in " + std::to_string(lo) + ".." +
                  std::to_string(hi);
        return false;
    }
    target = static_cast<int>(v);
    return true;
}

bool readFlag(const json& obj, const char* key, bool& target, std::string& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // Only JSON true or false pass; 0, 1 and "true" are refused.
    if (!it->is_boolean()) {
        problem = std::string("key \"") + key + "\" must be true or false";
        return false;
    }
    target = it->get<bool>();
    return true;
}

// "layers": [[cell, ...], ...] with `width` texts a row and 1 to 20 rows.
bool readLayerRows(const json& parent, const char* where, size_t width,
                   std::vector<std::vector<std::string>>& rows, std::string& problem) {
    auto it = parent.find("layers");
    if (it == parent.end()) return true;
    const std::string name = std::string(where) + ".layers";
    // An empty array is refused, so an empty result from this function always means the key was
    // absent.
    if (!it->is_array() || it->empty() || it->size() > static_cast<size_t>(kMaxSoilLayers)) {
        problem = "key \"" + name + "\" must be an array of 1 to 20 layers";
        return false;
    }
    for (const auto& row : *it) {
        const std::string shape = "each row of \"" + name + "\" must be an array of " +
                                  std::to_string(width) + " texts or numbers";
        // Every row needs exactly `width` cells, 4 for drag and 2 for side, so a drag row of three
        // cells fails.
        if (!row.is_array() || row.size() != width) {
            problem = shape;
            return false;
        }
        std::vector<std::string> cells;
        for (const auto& c : row) {
            std::optional<std::string> text = textOfValue(c);
            if (!text) {
                problem = shape;
                return false;
            }
            // A layer cell is printed into the books and list files: one line, as a field.
            if (auto bad = typedTextProblem(*text, kMaxCellChars)) {
                problem = "a cell of \"" + name + "\" " + *bad;
                return false;
            }
            cells.push_back(std::move(*text));
        }
        rows.push_back(std::move(cells));
    }
    return true;
}

// The target points into `obj` and stays usable only as long as obj does, which here covers all of
// readSoil.
bool readObject(const json& obj, const char* key, const json*& target, std::string& problem) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_object()) {
        problem = std::string("key \"") + key + "\" must be an object";
        return false;
    }
    target = &*it;
    return true;
}

// The soil switches and the two soil screens of formula two.
bool readSoil(const json& obj, FormulaTwoSoil& soil, std::string& problem) {
    // Flags and objects are checked for type first, then the keys inside each screen, and only
    // then their values, so an unknown key is named before any bad value.
    if (!readFlag(obj, kNegativeFrictionKey, soil.dragLoad, problem) ||
        !readFlag(obj, kSideResistanceKey, soil.sideResistance, problem))
        return false;
    const json* drag = nullptr;
    const json* side = nullptr;
    if (!readObject(obj, kDragKey, drag, problem) || !readObject(obj, kSideKey, side, problem))
        return false;
    const std::string inDrag = std::string(" in \"") + kDragKey + "\"";
    const std::string inSide = std::string(" in \"") + kSideKey + "\"";
    if (drag && !onlyKnownKeys(*drag, kDragScreenKeys, inDrag.c_str(), problem)) return false;
    if (side && !onlyKnownKeys(*side, kSideScreenKeys, inSide.c_str(), problem)) return false;
    if (drag) {
        if (!readText(*drag, "p", kMaxCellChars, soil.drag.p, problem) ||
            !readText(*drag, "Eg", kMaxCellChars, soil.drag.eg, problem) ||
            !readText(*drag, "Ep", kMaxCellChars, soil.drag.ep, problem)) {
            // The scalar fields of drag are prefixed with the screen name here, while layer
            // problems already name "drag.layers".
            problem = "drag: " + problem;
            return false;
        }
        std::vector<std::vector<std::string>> rows;
        if (!readLayerRows(*drag, kDragKey, 4, rows, problem)) return false;
        if (!rows.empty()) {
            // The first row keeps the default row's (hidden) soil name; rows added by
            // raising the layer count start blank.
            soil.drag.layers.resize(1);
            soil.drag.layers.resize(rows.size(), SoilLayer::blank());
            for (size_t i = 0; i < rows.size(); ++i) {
                auto& l = soil.drag.layers[i];
                l.bottom = rows[i][0];
                l.unitWeight = rows[i][1];
                l.xi = rows[i][2];
                l.qsik = rows[i][3];
            }
        }
    }
    if (side) {
        std::vector<std::vector<std::string>> rows;
        if (!readLayerRows(*side, kSideKey, 2, rows, problem)) return false;
        if (!rows.empty()) {
            // Unlike drag, the side screen is rebuilt wholly from blank rows.
            soil.side.layers.assign(rows.size(), SideLayer::blank());
            for (size_t i = 0; i < rows.size(); ++i) {
                soil.side.layers[i].thickness = rows[i][0];
                soil.side.layers[i].qsik = rows[i][1];
            }
        }
    }
    return true;
}

}  // namespace

// Lines are told apart in order: action, precision, then pile. Both action and precision must
// stand alone on their line.
std::variant<PileLine, std::string> parsePileLine(const std::string& line) {
    auto parsed = parseJsonText(line);
    // The "line " prefix completes parseJsonText's sentence, as in "line is not valid JSON".
    if (const auto* problem = std::get_if<std::string>(&parsed)) return "line " + *problem;
    json obj = std::move(std::get<json>(parsed));
    if (!obj.is_object()) return std::string("line is not a JSON object");

    PileLine out;
    std::string problem;

    if (auto it = obj.find("action"); it != obj.end()) {
        if (!it->is_string() || it->get<std::string>() != "deleteLast")
            return std::string("key \"action\" must be \"deleteLast\"");
        if (obj.size() != 1) return std::string("an \"action\" line holds no other key");
        out.kind = PileLine::Kind::DeleteLast;
        return out;
    }
    if (obj.contains("precision")) {
        if (obj.size() != 1) return std::string("\"precision\" goes on a line of its own");
        std::optional<int> p;
        if (!readIndex(obj, "precision", 0, 4, p, problem)) return problem;
        out.kind = PileLine::Kind::Precision;
        out.precision = *p;
        return out;
    }

    // Unknown keys are refused before any value is read, so a misspelt key is reported even when
    // other values are bad.
    if (!onlyKnownKeys(obj, kPileKeys, "", problem)) return problem;
    std::optional<int> section, grade, process;
    if (!readIndex(obj, "section", 0, kSectionCount - 1, section, problem)) return problem;
    RockStrengthMode mode = RockStrengthMode::Frk;
    if (auto it = obj.find("rock"); it != obj.end()) {
        if (!it->is_string() || (*it != "frk" && *it != "fuk"))
            return std::string("key \"rock\" must be \"frk\" or \"fuk\"");
        mode = *it == "fuk" ? RockStrengthMode::Fuk : RockStrengthMode::Frk;
    }
    // Section and rock are read first because the defaults and the process list both depend on
    // them; an absent section means section 0, an absent rock means frk.
    InputTexts t = NewSectionTexts(static_cast<SectionType>(section.value_or(0)), mode);

    for (const auto& [key, target] :
         {std::pair{"d", &t.dd}, std::pair{"c", &t.tyzd}, std::pair{"hr", &t.hr},
          std::pair{"frk", &t.frk}, std::pair{"fuk", &t.fuk}})
        if (!readText(obj, key, kMaxFieldChars, *target, problem)) return problem;
    if (!readIndex(obj, "grade", 0, kGradeCount - 1, grade, problem)) return problem;
    if (grade) {
        t.gradeIndex = *grade;
        t.gradeText = GradeItems()[static_cast<size_t>(*grade)];
    }
    // The valid process range is the size of this section's and mode's list, so with three items
    // the range is 0..2 and the message adds "(… has 3 items)".
    const auto& processes = ProcessItems(t.section, t.mode);
    if (!readIndex(obj, "process", 0, static_cast<int>(processes.size()) - 1, process, problem))
        return problem + " (the process list of this section and rock mode has " +
               std::to_string(processes.size()) + (processes.size() == 1 ? " item)" : " items)");
    if (process) {
        t.process = *process;
        t.processText = processes[static_cast<size_t>(*process)];
    }
    if (auto it = obj.find("slope"); it != obj.end()) {
        if (!it->is_boolean()) return std::string("key \"slope\" must be true or false");
        t.slope = it->get<bool>();
    }
    // The soil keys are read on every pile line, whatever formula the command later uses.
    if (!readSoil(obj, out.soil, problem)) return problem;
    // The texts are moved in only after every key passed, so a refused line returns nothing partly
    // filled.
    out.texts = std::move(t);
    return out;
}

}  // namespace pile::cli
