// A report on its own, with no window at all: a small balance report over the trial
// balance table, filled from the database into a sheet of the test's own and printed,
// the file compared with a small expected text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QWidget>

#include "common/report.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/frames/frames_support.h"
#include "tests/support/test_env.h"

using common::PrintFile;
using plat::Decimal;

namespace {

// The three trailing blanks are part of the text; the refused run is checked against this same
// constant, so a change here changes both sides at once.
const QString kDatesTheWrongWay = QStringLiteral("To date must be greater than From Date.   ");

// What a run, a print and an export name are given. Both dates belong to the period: a balance
// counts when it starts on or after from and ends on or before to.
struct BalanceParams {
    common::ReportScope scope;
    QDate from;
    QDate to;
};

// One row per agent with a balance in the period (debit or credit, the credit shown
// without its sign), a blank row and the grand total. One heading row: data from row 5,
// the kinds in column 4, after the three shown columns. Short pages, so that a page
// break shows in a small file.
class BalanceReport : public common::Report<BalanceParams> {
public:
    BalanceReport() : Report(common::SheetBody(5)) {}

    void setup(plat::SheetModel& s, const Params& p) override
    {
        // Rows 1 to 3 hold the product, the unit and the caption. Row 3 keeps the bare caption
        // only until a fill accepts the dates and writes the period over it.
        setupTitleRows(s, p.scope, 3, QStringLiteral("Balances"));
        setupHeadings(s, {QStringLiteral("Agent Code"), QStringLiteral("Dr."), QStringLiteral("Cr.")}, {}, {3000, 4000, 4000});
    }

    // Writes agents, a blank row and the total downwards and returns the last row written. It
    // clears nothing itself, so it counts on being given an empty body.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override
    {
        // The last row written so far, raised before each write: it starts at 4, so the first
        // agent lands in row 5.
        int row = firstDataRow() - 1;
        // Thrown before the title and the query, so a refused fill leaves the sheet as it got it.
        // Equal dates pass, as a period of one day.
        if (p.from > p.to) throw common::ReportRefused(kDatesTheWrongWay, QStringLiteral("to"));
        s.setText(3, 1, QStringLiteral("Balances from %1 to %2").arg(plat::shortDate(p.from), plat::shortDate(p.to)));
        // A balance must lie wholly inside the period: one from 1 to 31 December 2009 fails the
        // first date test for January 2010. The sheet's agent order comes from ORDER BY alone.
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT tb_agent_code, tb_debit_amount, tb_credit_amount FROM circ_trialbalance "
                           "WHERE unit_code = ? AND tb_product_code = ? AND tb_from_date >= ? AND tb_to_date <= ? "
                           "ORDER BY tb_agent_code"),
            {p.scope.unitCode, p.scope.productCode, plat::dbDate(p.from), plat::dbDate(p.to)});
        // Counts the rows read, not those written, so agents skipped below still move the progress
        // on.
        progress.setRange(0, rows.size());
        Decimal debit, credit;
        int read = 0;
        for (const plat::Row& r : rows) {
            const Decimal dr = r.dec(QStringLiteral("tb_debit_amount"));
            // Credits are stored negative: -80.5 becomes 80.50 on the sheet and is added to the
            // credit total with that turned sign.
            const Decimal cr = -r.dec(QStringLiteral("tb_credit_amount"));
            // Must come before the skip, or the value would stop short of the maximum whenever an
            // agent has no balance.
            progress.setValue(++read);
            if (dr.isZero() && cr.isZero()) continue;
            ++row;
            s.setText(row, 1, r.text(QStringLiteral("tb_agent_code")));
            s.setNumber(row, 2, dr);
            s.setNumber(row, 3, cr);
            s.setNumberFormat({row, 2, row, 3}, QStringLiteral("0.00"));
            setRowKind(s, row, QStringLiteral("det"));
            debit += dr;
            credit += cr;
            progress.breathe();
        }
        // The blank row gets a kind too, so that it counts as an ordinary body row. With no agents
        // at all it is row 5 and the grand total row 6.
        setRowKind(s, ++row, QStringLiteral("det"));
        ++row;
        s.setText(row, 1, QStringLiteral("Grand Total"));
        s.setNumber(row, 2, debit);
        s.setNumber(row, 3, credit);
        s.setNumberFormat({row, 2, row, 3}, QStringLiteral("0.00"));
        // This kind is what printRow looks for to set the rule above the total.
        setRowKind(s, row, QStringLiteral("gtot"));
        // With four agents written in rows 5 to 8, the blank row is 9 and the total 10.
        return row;
    }


    // Lays out one sheet row as print text. The heading row 4 goes through here as well as the
    // body, which keeps headings and figures aligned; fixed2 therefore also receives words such as
    // "Dr.".
    QString columns(const plat::SheetModel& s, int r) const
    {
        return PrintFile::field(s.text(r, 1), 12, QStringLiteral("L")) +
               PrintFile::field(PrintFile::fixed2(s.text(r, 2)), 12, QStringLiteral("R")) +
               PrintFile::field(PrintFile::fixed2(s.text(r, 3)), 12, QStringLiteral("R"));
    }
    // The title lines are read back from the sheet and the params are ignored, so the printed
    // period is that of the last accepted fill.
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params&) const override
    {
        return framestest::rowsPlan(QStringLiteral("bal.prn"), {16, 10, common::FooterOpening::RuleOrEmptyOnLast},
                                    titleLines(s) + QStringList{PrintFile::rule(), QStringLiteral("\\D") + columns(s, 4) +
                                                                    QStringLiteral("\\d"), PrintFile::rule()},
                                    body(), [this](PrintFile& out, const plat::SheetModel& sheet, int r) {
                                        // The row's kind is read from the sheet while printing.
                                        // The lambda holds this, so the report must outlive the
                                        // plan.
                                        printRow(out, sheet, r, rowKind(sheet, r));
                                    });
    }
    void printRow(PrintFile& out, const plat::SheetModel& s, int r, const QString& kind) const
    {
        if (kind == QLatin1String("gtot")) {
            out.line(PrintFile::rule());
            out.line(QStringLiteral("\\D") + columns(s, r) + QStringLiteral("\\d"));
        } else {
            out.line(columns(s, r));
        }
    }
    // Only the period's end goes into the name, so two periods of one unit ending on the same day
    // get the same name.
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.to);
    }
};

class ReportWithoutWindow : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        framestest::useHarmlessSpooler();
        // A file left by an earlier run could otherwise pass for the one this test prints.
        QFile::remove(printFile());
        // Widgets given to deleteLater still count in allWidgets until their delete event is
        // delivered. Flushing them first keeps them from vanishing between the two snapshots and
        // making the sets differ.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        widgetsBefore_ = widgets();
    }
    void TearDown() override
    {
        // Compared before the base class tears down, so that only the test's own work is measured.
        EXPECT_EQ(widgets(), widgetsBefore_) << "a report makes no widget";
        DbTest::TearDown();
    }
    // The pointers serve as identities only and are not followed, so a widget deleted meanwhile
    // does no harm to the comparison.
    static QSet<QWidget*> widgets()
    {
        const QWidgetList all = QApplication::allWidgets();
        return QSet<QWidget*>(all.begin(), all.end());
    }
    // The name must match the one given in printPlan.
    static QString printFile() { return QDir(plat::appFolder()).filePath(QStringLiteral("bal.prn")); }

    // Inserts the amounts as they are stored, so a credit is passed with its minus sign. The
    // default dates match those of params(), so a plain call falls inside the period.
    void addBalance(const QString& unit, const QString& product, const QString& agent, const char* debit,
                    const char* credit, const char* from = "2010-01-01", const char* to = "2010-01-31")
    {
        db().exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_code, "
                                 "tb_debit_amount, tb_credit_amount, tb_from_date, tb_to_date) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {unit, product, agent, QString::fromLatin1(debit), QString::fromLatin1(credit),
                   QString::fromLatin1(from), QString::fromLatin1(to)});
    }

    static BalanceParams params(QDate from = {2010, 1, 1}, QDate to = {2010, 1, 31})
    {
        common::ReportScope scope;
        scope.unitCode = QStringLiteral("KTM");
        scope.unitName = QStringLiteral("Kottayam Unit");
        scope.productCode = QStringLiteral("VSP");
        scope.productName = QStringLiteral("Vesper");
        return {scope, from, to};
    }

private:
    QSet<QWidget*> widgetsBefore_;
};

// A003 goes in before A001 to show the sorting. The stray balances are 999 each, so one slipping
// through would upset the total of 250 + 1200.75 + 0.25 = 1451.00 as well as the rows.
TEST_F(ReportWithoutWindow, FillsAndPrintsTheExpectedFile)
{
    addBalance("KTM", "VSP", "A003", "250", "0");
    addBalance("KTM", "VSP", "A001", "0", "-80.5");
    addBalance("KTM", "VSP", "A002", "0", "0");  // nothing owed either way: no row
    addBalance("KTM", "VSP", "A004", "1200.75", "0");
    addBalance("KTM", "VSP", "A005", "0.25", "0");
    addBalance("EKM", "VSP", "A006", "999", "0");                              // another unit
    addBalance("KTM", "DLY", "A007", "999", "0");                              // another product
    addBalance("KTM", "VSP", "A008", "999", "0", "2009-12-01", "2009-12-31");  // another period

    BalanceReport report;
    plat::SheetModel sheet;
    // The sheet as the screen opens it: titles and the one heading row.
    report.setup(sheet, params());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Vesper"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Balances"));
    // Three title rows and the heading row stay in place above the data.
    EXPECT_EQ(sheet.frozenRows(), 4);
    EXPECT_EQ(sheet.colWidth(4), 0) << "the kind column is hidden";
    EXPECT_EQ(sheet.style(4, 3).fill, QColor(192, 192, 192).rgba());
    EXPECT_FALSE(sheet.style(5, 1).filled) << "row 5 holds data, not headings";

    common::QuietProgress progress;
    const int last = report.run(db(), params(), sheet, progress);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Balances from 01-Jan-2010 to 31-Jan-2010"));
    const std::vector<std::vector<QString>> rows = {
        {"A001", "0.00", "80.50", "det"},       {"A003", "250.00", "0.00", "det"},
        {"A004", "1200.75", "0.00", "det"},     {"A005", "0.25", "0.00", "det"},
        {"", "", "", "det"},                    {"Grand Total", "1451.00", "80.50", "gtot"},
        {"", "", "", ""},
    };
    // Runs over rows 5 to 11; the last expected line is empty and proves that nothing follows the
    // total in row 10.
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = 5 + i;
        EXPECT_EQ((std::vector<QString>{sheet.text(r, 1), sheet.text(r, 2), sheet.text(r, 3), report.rowKind(sheet, r)}),
                  rows[size_t(i)])
            << "row " << r;
    }
    // Five balances are read, A002 among them, but only four agent rows are written, hence the
    // four breaths below.
    EXPECT_EQ(progress.maximum, 5);
    EXPECT_EQ(progress.value, 5);
    EXPECT_EQ(progress.breaths, 4) << "once after every row written";
    EXPECT_TRUE(progress.messages.isEmpty());

    const common::PrintResult printed = report.print(sheet, params());
    ASSERT_TRUE(printed.ok()) << qPrintable(printed.error);
    const QByteArray expected = framestest::readFile(framestest::dataFile(QStringLiteral("report_balances.prn")));
    // Stops here if the expected file gives no bytes, since two empty reads would compare as
    // equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(framestest::readFile(printFile()), expected);
    EXPECT_TRUE(framestest::spooledCopyOf(printFile()));

    EXPECT_EQ(report.exportFileName(QStringLiteral("Balances"), params()), QStringLiteral("Balances KTM 31-Jan-2010"));
    // Addresses are compared: the export works on the filled sheet itself, not on a copy.
    EXPECT_EQ(&report.exportSheet(sheet, params()), &sheet);
    EXPECT_TRUE(testenv::prompter().shown.empty()) << "a report shows no message box";
}

TEST_F(ReportWithoutWindow, ARefusedFillSaysWhyAndWritesNoRow)
{
    addBalance("KTM", "VSP", "A001", "10", "0");
    BalanceReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
    // Agent in row 5, blank row 6, total in row 7: the rows the refused run must leave empty.
    ASSERT_EQ(report.run(db(), params(), sheet, progress), 7);

    // The next run starts from an empty body: nothing of the first stays behind.
    const int last = report.run(db(), params({2010, 2, 1}, {2010, 1, 31}), sheet, progress);
    // The row before the first data row stands for an empty body.
    EXPECT_EQ(last, 4);
    EXPECT_EQ(progress.messages, QStringList{kDatesTheWrongWay});
    // The title of the previous run stays (the refused one wrote none).
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Balances from 01-Jan-2010 to 31-Jan-2010"));
    // Both the text and the kind must be gone. The fill throws before touching the body, so the
    // emptying is the work of run().
    for (int r = 5; r <= 7; ++r) {
        EXPECT_EQ(sheet.text(r, 1), QString()) << r;
        EXPECT_EQ(report.rowKind(sheet, r), QString()) << r;
    }
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

} // namespace
