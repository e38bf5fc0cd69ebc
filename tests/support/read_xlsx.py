#!/usr/bin/python3
# Reads a workbook with openpyxl and prints what the tests check, one "key<TAB>value" per
# line: sheets, cell values with their types, fonts, fills, borders, number formats,
# shrink-to-fit, column widths and each sheet's page setup and panes.
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def colour(c):
    if c is None:
        return ""
    if c.type == "rgb":
        return str(c.rgb)
    if c.type == "indexed":
        return "indexed:%s" % c.indexed
    return "%s:%s" % (c.type, c.value)


def edge(side):
    if side is None or side.style is None:
        return "none"
    return "%s/%s" % (side.style, colour(side.color))


def main(path):
    book = openpyxl.load_workbook(path)
    out = []
    out.append(("sheets", "|".join(book.sheetnames)))
    out.append(("active", book.sheetnames.index(book.active.title) + 1))
    for ws in book.worksheets:
        name = ws.title
        out.append((name + "!max_row", ws.max_row))
        out.append((name + "!max_column", ws.max_column))
        area = ws.print_area or ""
        if isinstance(area, (list, tuple)):
            area = ",".join(area)
        out.append((name + "!print_area", area.split("!")[-1]))
        out.append((name + "!print_title_rows", ws.print_title_rows or ""))
        fit = ws.sheet_properties.pageSetUpPr
        out.append((name + "!fit_to_page", bool(fit is not None and fit.fitToPage)))
        ps = ws.page_setup
        # An attribute left out has the format's default, 1.
        out.append((name + "!fit_width", 1 if ps.fitToWidth is None else ps.fitToWidth))
        out.append((name + "!fit_height", 1 if ps.fitToHeight is None else ps.fitToHeight))
        out.append((name + "!scale", ps.scale))
        out.append((name + "!orientation", ps.orientation))
        out.append((name + "!paper", ps.paperSize))
        m = ws.page_margins
        out.append((name + "!margins", "%.3f,%.3f,%.3f,%.3f" % (m.left, m.right, m.top, m.bottom)))
        out.append((name + "!freeze", ws.freeze_panes or ""))
        out.append((name + "!row_breaks", ",".join(str(b.id) for b in ws.row_breaks.brk)))
        for dim in ws.column_dimensions.values():
            if dim.min is None:
                continue
            for index in range(dim.min, dim.max + 1):
                if dim.width is not None:
                    out.append((name + "!width." + get_column_letter(index), "%.2f" % dim.width))
        for row in ws.iter_rows():
            for cell in row:
                key = name + "!" + cell.coordinate
                v = cell.value
                if v is not None:
                    if isinstance(v, bool):
                        out.append((key, "b:%s" % v))
                    elif isinstance(v, (int, float)):
                        out.append((key, "n:%r" % float(v)))
                    elif isinstance(v, str):
                        out.append((key, "s:" + v.replace("\r", "\\r").replace("\n", "\\n")))
                    else:
                        out.append((key, "other:%s" % type(v).__name__))
                if not cell.has_style:
                    continue
                f = cell.font
                out.append((key + ".font", "%s/%s/%s" % (f.name, f.sz, colour(f.color))))
                fill = cell.fill
                if fill is not None and fill.fill_type == "solid":
                    out.append((key + ".fill", colour(fill.fgColor)))
                b = cell.border
                out.append((key + ".border", ",".join(edge(s) for s in (b.left, b.top, b.right, b.bottom))))
                out.append((key + ".format", cell.number_format))
                if cell.alignment is not None and cell.alignment.shrink_to_fit:
                    out.append((key + ".shrink", "1"))
    for key, value in out:
        print("%s\t%s" % (key, value))


main(sys.argv[1])
