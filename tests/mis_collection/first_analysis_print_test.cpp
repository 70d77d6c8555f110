// The first daily collection analysis's "os.prn": 72-line pages, a 7-line header,
// thirteen fields a line with the amounts in "0.00", total blocks for the Sub Totals and
// the Grand Total, nothing after the Grand Total. The expected texts are laid out here
// from the layout's widths and marks.
#include <gtest/gtest.h>

#include "common/report_names.h"
#include "mis/collection/collection_first_daily.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

namespace {

// The text is cut before it is padded, so a field is exactly w characters wide and a longer text
// loses its tail: "Raman Pillai" in 10 columns gives "Raman Pill".
QString L(const QString& t, int w) { return t.left(w).leftJustified(w, QLatin1Char(' ')); }
// Cuts at the right end too, so a number wider than its field would lose its last digits here. A
// line with such a figure has to be written out by hand, as the Grand Total wider than its fields
// is.
QString R(const QString& t, int w) { return t.left(w).rightJustified(w, QLatin1Char(' ')); }
const QString kRule(80, QLatin1Char('-'));

/// Columns 3 to 13 of a line: 10, four of 10, 8, 9, 8, four of 10.
QString figures(const QStringList& c)
{
    // The list needs all thirteen entries, since c[2] to c[12] are read without a check; c[0] and
    // c[1] are left to the caller. The eleven fields make 105 columns.
    return R(c[2], 10) + R(c[3], 10) + R(c[4], 10) + R(c[5], 10) + R(c[6], 8) + R(c[7], 9) + R(c[8], 8) +
           R(c[9], 10) + R(c[10], 10) + R(c[11], 10) + R(c[12], 10);
}
// 8 + 23 + 105 gives 136 columns between the marks.
QString detail(const QStringList& c) { return "\\C" + L(c[0], 8) + L(c[1], 23) + figures(c) + "\\c"; }
// The label takes the width of the first two fields together, 8 + 23 = 31, so the figures stand
// under those of a detail line. c[1] is not printed, and the block counts as three lines of the
// page.
QStringList total(const QStringList& c) { return {kRule, "\\C" + L(c[0], 31) + figures(c) + "\\c", kRule}; }
// As a detail line this gives 136 blanks between the marks, which is not the same as the empty
// lines that fill up a page.
const QStringList kBlank{"", "", "", "", "", "", "", "", "", "", "", "", ""};

// Gives the seven lines that open each page; page() counts them within its 72.
QStringList header(const QString& title)
{
    return {"\\E\\D" + L(QStringLiteral("VS - Daily"), 40) + "\\e\\d",
            "\\E\\C" + L(QStringLiteral("Kottayam Unit"), 40) + "\\e\\c",
            "\\E\\D\\C" + L(title, 80) + "\\e\\d\\c",
            kRule,
            // The headings whole and a blank apart at least: "Dishonoured" reaches into the
            // blanks before it, the two "Collectable" move the line's end four columns on.
            "\\D\\C" + L("Sl No", 8) + L("Code", 23) + R("Name", 10) + R("Place", 10) + R("Opening", 10) +
                R("Arrear", 10) + R("Current", 8) + R("Journals", 9) + R("", 8) + R("", 9) + "Dishonoured" +
                R("Gross", 10) + R("Current ", 10) + "\\d\\c",
            "\\D\\C" + L("", 8) + L("", 23) + R("", 10) + R("", 10) + R("Balance", 10) + R("", 10) + R("Bill", 8) +
                R("Debit", 9) + R("Credit", 8) + R("Total", 10) + R("Cheque", 10) + " Collectable Collectable" +
                "\\d\\c",
            kRule};
}

QStringList page(const QStringList& lines, bool last)
{
    // A body may have at most 68 lines, as four more follow it. A full page has 7 + 55 = 62,
    // reaches 66 with the closing lines and gets six empty ones.
    QStringList out = lines;
    // A page with another after it closes with a rule, the last one with an empty line in its
    // place, so both kinds keep the same count. The blanks at the end of the signature text are
    // part of its 80 columns.
    out << (last ? QString() : kRule) << QString() << QString() << R(QStringLiteral("Zoruzoredod Ivorevu   "), 80);
    while (out.size() < 72) out << QString();
    return out;
}

// Joins the pages with nothing between them: the 72 lines alone mark where a page ends, so one
// line too many or too few would shift all that follows. Each line, the last included, ends in CR
// LF.
std::string file(const QList<QStringList>& pages)
{
    QByteArray out;
    for (const QStringList& p : pages)
        for (const QString& l : p) out += plat::toCp1252(l) + "\r\n";
    return out.toStdString();
}

class FirstCollectionPrint : public testenv::DbTest {
protected:
    // The base set-up comes first, then the print settings. /bin/true does nothing and reports
    // success, so a print can succeed without a printer.
    void SetUp() override
    {
        DbTest::SetUp();
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        params = colltest::params();
    }
    // Prints whatever the test has put in the shared sheet and reads the file back as bytes. A
    // failed print is recorded, but the file is still read and compared.
    std::string print()
    {
        EXPECT_TRUE(report.print(sheet, params).ok());
        return testenv::printedFile(QStringLiteral("os.prn")).toStdString();
    }

    mis::CollectionAnalysisParams params;
    mis::FirstCollectionAnalysisReport report;
    plat::SheetModel sheet;
};

TEST_F(FirstCollectionPrint, FixtureSheetOnOnePage)
{
    colltest::build(db());
    // The longer name shows the cut to the ten columns of the Name field.
    db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_name = 'Raman Pillai' WHERE agent_serialno = 'S1'"));
    common::QuietProgress progress;
    // Five agents on rows 6 to 10, the Sub Total on 12 and the Grand Total on 14 leave the counter
    // at 15. The rules around the totals are no sheet rows; the print adds them.
    ASSERT_EQ(report.run(db(), params, sheet, progress), 15);
    QStringList lines = header(QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    lines << detail({"1", "A001", "Raman Pill", "Kottayam", "1235.00", "235.00", "1,000", "1200.00", "", "1200.00",
                     "1000.00", "1000.00", "2200.00"})
          << detail({"2", "A002", "Sita", "Pala", "-350.00", "", "200", "", "251", "-251.00", "", "", "-51.00"})
          << detail({"3", "A005", "Devi", "Ettumanoor", "500.00", "200.00", "300", "", "75", "-75.00", "", "300.00",
                     "225.00"})
          << detail({"4", "A006", "Babu", "Vaikom", "101.00", "1.00", "100", "", "", "", "", "100.00", "100.00"})
          << detail({"5", "A007", "NoCat", "X", "50.00", "", "50", "500.00", "", "500.00", "", "50.00", "550.00"})
          << detail(kBlank)
          << total({"Sub Total", "", "", "", "1536.00", "436.00", "1,650", "1700.00", "326", "1374.00", "1000.00",
                    "1450.00", "3024.00"})
          << detail(kBlank)
          << total({"Grand Total", "", "", "", "1536.00", "436.00", "1,650", "1700.00", "326", "1374.00", "1000.00",
                    "1450.00", "3024.00"});
    EXPECT_EQ(print(), file({page(lines, true)}));
}

TEST_F(FirstCollectionPrint, FiftyFiveDetailLinesAPageAndTheEndAfterTheGrandTotal)
{
    // Writes the titles and headings without reading agents, so the rows below can be placed by
    // hand from row 6.
    report.setup(sheet, params);
    const QString code = QStringLiteral("AGENT-CODE-LONGER-THAN-23");
    int r = 6;
    for (int i = 1; i <= 56; ++i, ++r) {
        sheet.setNumber(r, 1, i);
        sheet.setText(r, 2, code);
        sheet.setText(r, 3, QStringLiteral("Name"));
        sheet.setNumber(r, 5, plat::Decimal(1234));
    }
    // The loop leaves r at 62, an empty row, so the totals fall on rows 63 and 65 as in a built
    // sheet. 56 agents at 1234 make 69104.
    sheet.setText(r + 1, 1, QStringLiteral("Sub Total"));
    sheet.setNumber(r + 1, 5, plat::Decimal(69104));
    sheet.setText(r + 3, 1, QStringLiteral("Grand Total"));
    sheet.setNumber(r + 3, 5, plat::Decimal(69104));
    // This row lies within the sheet's last row, so only the stop at the Grand Total keeps it out
    // of the print.
    sheet.setText(r + 5, 1, QStringLiteral("after the end"));
    sheet.setLastRow(r + 6);

    const QStringList head = header(QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    // The code has 25 characters, so detail() cuts its last two.
    auto agent = [&](int i) {
        return detail({QString::number(i), code, "Name", "", "1234.00", "", "", "", "", "", "", "", ""});
    };
    QStringList first = head, second = head;
    for (int i = 1; i <= 55; ++i) first << agent(i);
    second << agent(56) << detail(kBlank)
           << total({"Sub Total", "", "", "", "69104.00", "", "", "", "", "", "", "", ""}) << detail(kBlank)
           << total({"Grand Total", "", "", "", "69104.00", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(print(), file({page(first, false), page(second, true)}));
}

TEST_F(FirstCollectionPrint, GrandTotalsWiderThanTheirFieldsPrintWhole)
{
    // A real unit's Grand Total: the Current Bill of 1,084,863 is wider than its 8
    // columns, and the Opening and Arrear totals fill their fields so that they ran
    // together ("940706.001084863.00"). Each prints whole with a blank before it; the
    // line grows by the two columns it needs.
    report.setup(sheet, params);
    sheet.setNumber(6, 1, 1);
    sheet.setText(6, 2, QStringLiteral("A001"));
    sheet.setText(6, 3, QStringLiteral("Name"));
    sheet.setNumber(6, 5, plat::Decimal(1234));
    sheet.setText(7, 1, QStringLiteral("Grand Total"));
    // From here on this name hides the function figures() in this test; detail() still calls the
    // function.
    const std::pair<int, long long> figures[] = {{5, 940706}, {6, 1084863}, {7, 1084863}, {11, 12345},
                                                 {12, 2025569}, {13, 3110432}};
    for (const auto& [col, value] : figures) sheet.setNumber(7, col, plat::Decimal(value));
    // The grouped format lets Current Bill print as "1,084,863", while the amounts beside it keep
    // their "0.00" form.
    sheet.setNumberFormat({7, 3, 7, 13}, common::formats::kGrouped);
    sheet.setLastRow(7);

    // The Opening ends on column 61 as usual. The Arrear then takes 11 columns and the Current
    // Bill 10, three more than their 10 and 8, and the empty fields after them give the three
    // back, so the cheque figure ends on column 116 as usual. The last two figures take 11 each,
    // so the line is 138 columns and not 136.
    QStringList lines = header(QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    lines << detail({"1", "A001", "Name", "", "1234.00", "", "", "", "", "", "", "", ""}) << kRule
          << "\\CGrand Total" + QString(41, u' ') + "940706.00 1084863.00 1,084,863" + QString(26, u' ') +
                 "12345.00 2025569.00 3110432.00\\c"
          << kRule;
    const std::string printed = print();
    EXPECT_EQ(printed, file({page(lines, true)}));
    // A figure too wide for its field must not be replaced by asterisks.
    EXPECT_EQ(printed.find('*'), std::string::npos);
}

} // namespace
