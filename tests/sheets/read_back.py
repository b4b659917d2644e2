"""The spreadsheets of pilecalc read back with openpyxl: every cell shows what the text table,
the list file or the screen shows, numbers as numbers with the decimals of their text, texts
without the blanks that pad them, each header with its unit, and each sheet has its header frozen
over an autofilter.

Usage: read_back.py PILECALC WORK_FOLDER"""
import json
import re
import subprocess
import sys
import unittest

import openpyxl

PILECALC, WORK = sys.argv[1], sys.argv[2]


def run(args, stdin):
    done = subprocess.run([PILECALC, *args], input=stdin.encode(), capture_output=True)
    if done.returncode != 0:
        raise AssertionError(f"pilecalc {args}: {done.returncode} {done.stderr.decode()}")
    return done.stdout.decode()


def number_format(cell):
    """The decimals and the suffix of a number format: '0.00' is (2, ''), '0.0"d"' (1, 'd')."""
    match = re.fullmatch(r'0(?:\.(0+))?(?:"([^"]*)")?', cell.number_format)
    assert match, f"{cell.coordinate}: format {cell.number_format}"
    return len(match.group(1) or ""), match.group(2) or ""


def shown(cell):
    """The text a cell shows: a number by the decimals and the suffix of its format."""
    if cell.value is None:
        return ""
    if cell.data_type != "n":
        return cell.value
    decimals, suffix = number_format(cell)
    return f"{cell.value:.{decimals}f}{suffix}"


def closed_up(text):
    """A screen or file text without the blanks that space its Chinese characters out."""
    return re.sub(r"(?<=[^\x00-\x7f]) +(?=[^\x00-\x7f])", "", text.strip())


def depth_cells(text):
    """The socket depth as the sheets give it: in mm, or as a multiple of d or b."""
    return ("", text) if text[-1] in "db" else (text, "")


def is_number(text):
    return re.fullmatch(r"-?\d+(\.\d+)?%?", text) is not None


class SheetChecks(unittest.TestCase):
    def check_sheet(self, ws, rows, headers):
        self.assertEqual([c.value for c in ws[1]], headers)
        self.assertEqual(ws.freeze_panes, "A2")
        self.assertEqual(ws.auto_filter.ref.split(":")[0], "A1")
        self.assertEqual(ws.max_row, rows + 1)
        for sheet_row in ws.iter_rows(min_row=2):
            for cell in sheet_row:
                text = shown(cell)
                if cell.data_type == "n" and cell.value is not None:
                    number_format(cell)
                elif text:
                    self.assertFalse(is_number(text), f"{cell.coordinate}: {text} as text")
                    self.assertEqual(text, closed_up(text), f"{cell.coordinate}: padded")

    SUMMARY_HEADERS = [
        "基桩编号", "桩身截面类型", "桩身直径 d(mm)", "椭圆直段 c(mm)", "矩形长边 a(mm)",
        "矩形短边 b(mm)", "桩身面积 Ap(m²)", "嵌岩深度 hr(mm)", "嵌岩深度 hr(d|b)",
        "单轴强度 frk(MPa)", "极限强度 fuk(MPa)", "成桩工艺", "深径比 hr/d", "综合系数 ζr",
        "深宽比 hr/b", "截面比值 c/d(b/a)", "综合系数 β", "嵌岩阻力 Qrk(kN)", "安全系数 K",
        "桩承载力 Ra(kN)", "桩混凝土强度等级", "工艺系数 ψc", "桩身强度 Rc(kN)"]
    FORMULA_TWO_HEADERS = ["下拉荷载 Qgn(kN)", "标准荷载限值 [Nk](kN)", "设计荷载限值 [N](kN)"]

    # Three piles: a circle with its depth as a multiple of d, an ellipse in fuk mode, a square
    # with its depth in mm; then a rectangle given as a multiple of b, in other precisions.
    BOOK_LINES = "\n".join([
        '{"d":"1234.5","hr":"2.5d","grade":4}',
        '{"precision":0}',
        '{"section":1,"d":"1500","c":"700","rock":"fuk","fuk":"12.3"}',
        '{"precision":2}',
        '{"section":2,"d":"1600","c":"1600","hr":"3000"}',
        '{"action":"deleteLast"}',
        '{"precision":4}',
        '{"section":2,"d":"1600","c":"1600","hr":"3000"}',
        '{"precision":1}',
        '{"section":2,"d":"1800","c":"1200","hr":"2.50b","process":0}',
    ]) + "\n"
    SOIL = ('"negativeFriction":true,"sideResistance":true,'
            '"drag":{"layers":[["-10","17","0.3","25"],["-15","18.5","0.25","30"]]},'
            '"side":{"layers":[["5","40.5"]]}')

    def test_summary_tables_of_both_formulas(self):
        one = self.BOOK_LINES
        two = one.replace('"grade":4}', '"grade":4,' + self.SOIL + '}')
        for formula, piles, headers in (
                ("1", one, self.SUMMARY_HEADERS),
                ("2", two, self.SUMMARY_HEADERS + self.FORMULA_TWO_HEADERS)):
            with self.subTest(formula=formula):
                path = f"{WORK}/table{formula}.xlsx"
                text = run(["book", "--formula", formula, "--table"], piles).splitlines()
                run(["book", "--formula", formula, "--table", "--xlsx", path], piles)
                rows = text[5:-4]
                self.assertEqual(len(rows), 4)
                ws = openpyxl.load_workbook(path)["汇总表"]
                self.check_sheet(ws, len(rows), headers)
                depth = headers.index("嵌岩深度 hr(mm)")
                for row, sheet_row in zip(rows, ws.iter_rows(min_row=2)):
                    cells = [shown(c) for c in sheet_row]
                    # The cells joined are the row without the blanks that pad it.
                    self.assertEqual("".join(cells), row.replace(" ", ""))
                    # The depth in one of its two columns, a number either way.
                    mm, multiple = sheet_row[depth], sheet_row[depth + 1]
                    self.assertEqual([mm.value is None, multiple.value is None].count(True), 1)
                    self.assertTrue(all(c.data_type == "n" for c in (mm, multiple)))
                self.assertEqual([shown(c) for c in ws["I"][1:]], ["2.5d", "1.0d", "", "2.50b"])
                self.assertEqual(ws["I2"].value, 2.5)
                self.assertEqual([shown(c) for c in ws["B"][1:]], ["圆桩", "椭圆桩", "方桩", "矩形桩"])
                self.assertEqual([shown(c) for c in ws["L"][1:]],
                                 ["泥浆护壁", "干作业", "人工挖孔", "人工挖孔"])
        soil = openpyxl.load_workbook(f"{WORK}/table2.xlsx")["土层"]
        self.check_sheet(soil, 3, [
            "基桩编号", "土层类别", "土层", "地面大面积荷载 p(kPa)", "地面标高 Eg(m)",
            "桩顶标高 Ep(m)", "层底标高 Ei(m)", "土体重度 γi(kN/m³)", "负摩阻力系数 ξni",
            "土层厚度 li(m)", "土层侧阻 qsik(kPa)"])
        # The layers as the book prints them; the grid's hidden layer name is in neither.
        self.assertEqual([[shown(c) for c in r] for r in soil.iter_rows(min_row=2)], [
            ["ZH1", "负摩阻力", "1", "10.00", "-0.300", "-0.900", "-10", "17", "0.3", "", "25"],
            ["ZH1", "负摩阻力", "2", "10.00", "-0.300", "-0.900", "-15", "18.5", "0.25", "",
             "30"],
            ["ZH1", "侧阻力", "1", "", "", "", "", "", "", "5", "40.5"]])
        book = run(["book", "--formula", "2"], two)
        for line in ("       1       -10       17      0.3         25 ",
                     "       2       -15     18.5     0.25         30 ",
                     "       1        5      40.5 "):
            self.assertIn(line, book)

    ITEMS = [["1", "3", "1"], ["1000", "1200", "100"], ["600", "800", "200"],
             ["2000", "2000", "500"], ["1500", "1500", "500"], ["1000", "1000", "500"],
             ["2.0d", "2.5d", "0.5d"], ["1", "2", "1"], ["35", "35", "1"], ["10", "10", "1"],
             ["C30", "C35", "5"], ["1", "2", "1"]]
    LIST_HEADERS = ["存盘编号", "桩编号", "截面类型", "d|a(mm)", "c|b(mm)", "Ra(kN)", "Rc(kN)",
                    "hr(mm)", "hr(d|b)", "强度类别", "frk(fuk)(MPa)", "成桩工艺", "ζr(β)",
                    "混凝土"]
    FORMULA_TWO_LIST_HEADERS = ["Qgn(kN)", "[Nk](kN)", "[Nk]/Ra(%)", "[N](kN)", "[N]/Rc(%)"]

    @staticmethod
    def file_line(cells):
        """A list file's row, without its blanks, from a sheet row by the file's layout."""
        number, _, section, size1, size2, ra, rc, mm, multiple, rock, value, process, kesai, \
            grade, *soil = cells
        d, c, a, b = {"圆桩": (size1, "-", "-", "-"), "椭圆桩": (size1, size2, "-", "-")}.get(
            section, ("-", "-", size1, size2))
        frk, fuk, zeta, beta = ((value, "-", kesai, "-") if rock == "1" else
                                ("-", value, "-", kesai))
        return "".join([number, section, d, c, a, b, mm or multiple, rock, frk, fuk, process,
                        zeta, beta, ra, grade, rc, *soil[:5]])

    def test_lists_of_both_formulas(self):
        # Sorted by Ra, so that the screen's numbers and the file's differ; then filtered.
        for formula in ("1", "2"):
            for kind in ("raw", "filtered"):
                with self.subTest(formula=formula, kind=kind):
                    request = {"precision": 2, "items": self.ITEMS, "actions": [{"sort": 4}]}
                    headers = self.LIST_HEADERS
                    if formula == "2":
                        request["pile"] = {"negativeFriction": True}
                        headers = headers + self.FORMULA_TWO_LIST_HEADERS
                    headers = headers + ["备注"]
                    if kind == "filtered":
                        bounds = [["9000", "0"]] + [["0", "0"]] * (1 if formula == "1" else 3)
                        request["filters"] = bounds
                        request["actions"].append({"filter": True})
                    path = f"{WORK}/list{formula}{kind}.xlsx"
                    text = json.dumps(request)
                    state = json.loads(run(["search", "--formula", formula, "--xlsx", path],
                                           text))
                    lines = run(["search", "--formula", formula, "--save"], text).splitlines()
                    rows = state[kind]
                    file_rows = lines[5:5 + len(rows)]
                    self.assertGreater(len(rows), 10)
                    self.assertTrue(lines[5 + len(rows)].startswith("-"))
                    wb = openpyxl.load_workbook(path)
                    self.assertEqual(wb.sheetnames, ["原始结果" if kind == "raw" else "筛选结果"])
                    ws = wb.active
                    self.check_sheet(ws, len(rows), headers)
                    screen_headers = [h.strip().rstrip("▲▼") for h in state["headers"]]
                    depth = screen_headers.index("hr(mm)")
                    numbers_differ = False
                    for row, line, sheet_row in zip(rows, file_rows, ws.iter_rows(min_row=2)):
                        cells = [shown(c) for c in sheet_row]
                        # The list file's number, then the screen's cells, hidden ones left.
                        self.assertEqual(cells[0], line.split()[0])
                        screen = [closed_up(t) for t in row[:len(headers) - 2]]
                        screen[depth:depth + 1] = depth_cells(screen[depth])
                        self.assertEqual(cells[1:], screen)
                        self.assertEqual(self.file_line(cells), line.replace(" ", ""))
                        numbers_differ |= cells[0] != cells[1]
                    self.assertTrue(numbers_differ)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
