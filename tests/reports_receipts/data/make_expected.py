#!/usr/bin/env python3
"""Writes the expected "rpt.prn" files of the receipt reports' print test, laid out by
hand from the printout's rules (not from the program): pages of 72 lines, a 6-line
header, a page break before a row once a page holds more than 62 lines (the end of the
rows tested first), a 4-line footer and empty lines up to line 72; fields fitted by
cutting or padding; dates whole in 11 and receipt numbers whole in 13 (the 13
characters of the receipt series), the room taken from the narration (the general
layout: from its empty third field); the month-to-date label in 42.

Run it from this folder: python3 make_expected.py"""
from decimal import Decimal, InvalidOperation, ROUND_HALF_UP

RULE = "-" * 80


def pad(text, width, align="L"):
    text = text[:width]
    return text.ljust(width) if align == "L" else text.rjust(width)


def fixed2(text):
    try:
        return str(Decimal(text.strip()).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)) if text.strip() else text
    except InvalidOperation:
        return text


# (column, width, align, "0.00")
STANDARD = [(1, 13, "L", 0), (2, 11, "L", 0), (3, 8, "L", 0), (4, 25, "L", 0), (5, 8, "L", 0), (6, 12, "R", 1),
            (7, 20, "L", 0), (8, 10, "L", 0), (9, 11, "L", 0), (10, 9, "L", 0)]
GENERAL = [(1, 15, "L", 0), (2, 11, "L", 0), (3, 4, "L", 0), (4, 25, "L", 0), (5, 8, "L", 0), (6, 12, "L", 1),
           (7, 20, "R", 1), (8, 10, "L", 0), (9, 10, "L", 0), (10, 12, "L", 0)]


def cell(row, c):
    return row[c - 1] if c - 1 < len(row) else ""


def fields(row, layout, last_extra=0):
    out = []
    for i, (c, w, a, f) in enumerate(layout):
        if i == len(layout) - 1:
            w += last_extra
        t = cell(row, c)
        out.append(pad(fixed2(t) if f else t, w, a))
    return " ".join(out)


def render(titles, headings, rows, general):
    layout = GENERAL if general else STANDARD
    lines = []

    def header():
        lines.append("\\E\\D" + pad(titles[0], 40) + "\\e\\d")
        lines.append("\\E\\C" + pad(titles[1], 40) + "\\e\\c")
        lines.append("\\D\\C" + pad(titles[2], 136) + "\\d\\c")
        lines.append(RULE)
        lines.append("\\C\\D" + fields(headings, layout, 3) + "\\d\\c")
        lines.append(RULE)
        return 6

    def footer(count):
        lines.extend([RULE, "", "", pad("Zoruzoredod Ivorevu   ", 80, "R")])
        count += 4
        lines.extend([""] * max(0, 72 - count))

    count = header()
    for row, kind in rows:
        if kind == "":
            break
        if count > 62:
            footer(count)
            count = header()
        if kind == "gtot":
            if general:
                mid = pad(cell(row, 1), 15) + " " * 10 + pad(fixed2(cell(row, 7)), 25, "R")
            else:
                mid = pad(cell(row, 1), 15) + pad(cell(row, 6), 25, "R")
            lines.extend([RULE, "\\E\\D\\C" + mid + "\\d\\e\\c", RULE])
            count += 3
        elif kind == "stot":
            if general:
                mid = pad(cell(row, 4), 25) + " " + pad(cell(row, 6), 5, "R") + " " + pad(fixed2(cell(row, 7)), 15, "R")
            else:
                mid = pad(cell(row, 3), 42) + " " + pad(cell(row, 6), 15, "R")
            lines.append("\\E\\D\\C" + mid + " \\d\\e\\c")
            count += 1
        else:
            lines.append("\\C" + fields(row, layout) + "\\c")
            count += 1
    footer(count)
    return lines


def write(name, lines):
    with open(name, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("latin-1"))


LIST_HEADINGS = ["Receipt No", "Date", "Ag.Code", "Agent Name", "Pay Type", "Amount", "Bank", "Chq/DD No",
                 "Chq.Date", "Narration"]
GENERAL_HEADINGS = ["Receipt No", "Date", " ", "Party Name", "Scheme Name", "Pay Type", "Amount", "Bank",
                    "Chq/DD No", "Chq.Date"]
SETUP_TITLES = ["VS - Daily", "Kottayam Unit", "Receipt Report"]


def numbered(n):
    """The test's rows of n receipts, numbered as the receipt series numbers them (13
    characters): the first with a name too long for its field."""
    rows = []
    for i in range(1, n + 1):
        name = "Agent with a name longer than its field" if i == 1 else "Agent %d" % i
        rows.append((["KTMRC%08d" % i, "05-Mar-2024", "D001", name, "Cash", "12.50"], "det"))
    return rows


write("rpt_empty.prn", render(SETUP_TITLES, LIST_HEADINGS, [], False))
write("rpt_57.prn", render(SETUP_TITLES, LIST_HEADINGS, numbered(57), False))
write("rpt_58.prn", render(SETUP_TITLES, LIST_HEADINGS, numbered(58), False))
write("rpt_gtot62.prn", render(SETUP_TITLES, LIST_HEADINGS,
                               numbered(56) + [(["Grand Total", "", "", "", "", "700.00"], "gtot")], False))


def stot(label, amount):
    return (["", "", label, "", "", amount], "stot")


receipts = [
    (["R09", "02-Mar-2024", "D001", "Ravi", "Cash", "10.00"], "det"),
    (["R01", "05-Mar-2024", "D001", "Ravi", "Cash", "100.00"], "det"),
    (["R02", "06-Mar-2024", "D002", "Mini", "Cheque", "250.50", "State Bank", "C123", "01-Mar-2024", "chq"], "det"),
    (["R04", "07-Mar-2024", "D002", "Mini", "", "40.00"], "det"),
    ([], "det"),
    (["Grand Total", "", "", "", "", "400.50"], "gtot"),
    ([], "stot"), ([], "stot"),
    stot("Cash Total", "110.00"), stot("Cheque Total", "250.50"), stot("DD Total", "0.00"),
    stot("Grand Total", "400.50"),
    stot("Receipts of March Upto 09-03-2024", "450.50"), stot("Sec. Receipts of March Upto 09-03-2024", "500.00"),
]
write("rpt_receipts.prn", render(["VS - Daily", "Kottayam Unit", "Receipt Report from 02-Mar-2024 to 09-Mar-2024"],
                                 LIST_HEADINGS, receipts, False))


def gstot(label, nos, amount):
    return (["", "", "", label, "", nos, amount], "stot")


general = [
    (["G01", "02-Mar-2024", "", "Anil Traders", "Books", "Cash", "100.00"], "det"),
    (["G02", "03-Mar-2024", "", "Bina Stores", "Exhibition", "Cheque", "250.13", "State Bank", "GC1", "01-Mar-2024",
      "fair"], "det"),
    (["G03", "03-Mar-2024", "", "Chacko", "Books", "DD", "75.50", "", "GD1"], "det"),
    (["G04", "04-Mar-2024", "", "Devi", "Sponsorship", "", "10.00"], "det"),
    ([], "det"),
    (["Grand Total", "", "", "", "", "", "435.63"], "gtot"),
    ([], "stot"), ([], "stot"),
    gstot("Cash Total", "", "100.00"), gstot("Cheque Total", "", "250.13"), gstot("DD Total", "", "75.50"),
    gstot("Grand Total", "", "435.63"),
    ([], "stot"),
    gstot("Scheme Type", "Nos", "Amount"),
    gstot("Books", "2", "175.50"), gstot("Exhibition", "1", "250.13"), gstot("Sponsorship", "1", "10.00"),
    ([], "stot"),
    gstot("Total", "4", "435.63"),
]
write("rpt_general.prn", render(["VS - Daily", "Kottayam Unit", "General Receipt Report from 02-Mar-2024 to 09-Mar-2024"],
                                GENERAL_HEADINGS, general, True))
