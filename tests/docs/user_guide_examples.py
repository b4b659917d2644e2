#!/usr/bin/env python3
"""The worked examples of the user guide computed by pilecalc.

Each example in docs/用户手册.md starts with the marker line

    <!-- 核对算例 formula=N -->

followed by a ```json block holding the pile as a pilecalc line, and is checked by the first
table after it whose header has the columns 计算书中的项目 and 手算值: for each row, the line of
the calculation book that carries that item must show exactly the hand-computed value. So the
guide cannot drift from the program: a changed number, a renamed book line or a lost example
fails here.

Every section of the calculation book the guide cites, as "第 4.9 节（结构重要性系数）", must be
a section of the book that pilecalc prints (formula one or two, as the paragraph says) and carry
that name there, so a renumbered book cannot leave the guide pointing at the wrong section.

usage: user_guide_examples.py GUIDE.md PILECALC
"""
import re
import subprocess
import sys

MARKER = re.compile(r"<!-- 核对算例 formula=(\d) -->")
NUMBER = re.compile(r"-?\d+(?:\.\d+)?")
CITATION = re.compile(r"第\s*(\d+(?:\.\d+)+)\s*节(?:（([^）]+)）)?")
FORMULA = re.compile(r"公式([一二])")
# Piles whose books have every section: formula two with both soil screens on.
SECTION_PILES = {"1": "{}", "2": '{"negativeFriction":true,"sideResistance":true}'}


def examples(text):
    """(formula, json line, [(item, book label, value)]) for each marked example."""
    found = []
    for match in MARKER.finditer(text):
        rest = text[match.end():]
        block = re.search(r"```json\n(.*?)\n```", rest, re.S)
        if not block:
            raise SystemExit(f"example formula={match.group(1)}: no json block after the marker")
        rows = []
        lines = rest[block.end():].splitlines()
        columns = None
        for line in lines:
            if columns is None:
                if line.startswith("|") and "计算书中的项目" in line:
                    columns = [c.strip() for c in line.strip("|").split("|")]
                continue
            if not line.startswith("|"):
                break
            cells = [c.strip() for c in line.strip("|").split("|")]
            if set(cells[0]) <= set("-: "):
                continue
            row = dict(zip(columns, cells))
            rows.append((cells[0], row["计算书中的项目"], row["手算值"]))
        if not rows:
            raise SystemExit(f"example formula={match.group(1)}: no check table")
        found.append((match.group(1), block.group(1), rows))
    return found


def book_value(book, label):
    """The first number after `label` and its colon on a line of the book."""
    for line in book.splitlines():
        at = line.find(label)
        if at < 0:
            continue
        tail = line[at + len(label):]
        tail = re.sub(r"^\([^)]*\)", "", tail)  # 土的总极限侧阻力标准值Qsk(不考虑)
        if not tail.lstrip().startswith(":"):
            continue
        number = NUMBER.search(tail)
        if number:
            return number.group(0)
    return None


def book_of(pilecalc, formula, line):
    return subprocess.run(
        [pilecalc, "book", "--formula", formula, "--time", "2026-12-11 00:00:00"],
        input=(line + "\n").encode(), capture_output=True, check=True).stdout.decode()


def section_citations(text):
    """(number, name or None, formulas) for each book section the guide cites; the formulas are
    those the paragraph names before the citation, or both when it names none."""
    found = []
    for match in CITATION.finditer(text):
        paragraph = text[:match.start()].rsplit("\n\n", 1)[-1]
        named = FORMULA.findall(paragraph)
        formulas = [{"一": "1", "二": "2"}[named[-1]]] if named else ["1", "2"]
        found.append((match.group(1), match.group(2), formulas))
    return found


def check_sections(text, pilecalc):
    """The number of cited sections that the books do not hold under that name."""
    books = {f: book_of(pilecalc, f, line) for f, line in SECTION_PILES.items()}
    failures = 0
    citations = section_citations(text)
    for number, name, formulas in citations:
        where = f"section {number} (formula {' or '.join(formulas)})"
        if not name:
            print(f"{where}: the guide cites it without its name in （）")
            failures += 1
            continue
        headings = [line.strip() for f in formulas for line in books[f].splitlines()
                    if re.match(rf"\s*{re.escape(number)}\s", line)]
        if not headings:
            print(f"{where}: the book has no such section")
            failures += 1
        elif not any(h[len(number):].lstrip().startswith(name) for h in headings):
            print(f"{where}: the guide calls it {name}, the book {headings}")
            failures += 1
    print(f"{len(citations)} book sections cited, {failures} wrong")
    return failures


def main():
    guide_path, pilecalc = sys.argv[1], sys.argv[2]
    with open(guide_path, encoding="utf-8") as f:
        text = f.read()
    found = examples(text)
    if len(found) < 2:
        print(f"expected both worked examples in the guide, found {len(found)}")
        return 1
    failures = 0
    for formula, line, rows in found:
        book = book_of(pilecalc, formula, line)
        for item, label, value in rows:
            shown = book_value(book, label)
            if shown != value:
                print(f"formula {formula}, {item}: the guide says {value}, "
                      f"the book's line {label} shows {shown}")
                failures += 1
    checked = sum(len(rows) for _, _, rows in found)
    print(f"{len(found)} examples, {checked} values checked, {failures} differ")
    failures += check_sections(text, pilecalc)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
