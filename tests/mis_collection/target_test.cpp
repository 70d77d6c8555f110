// The collection target report without a window: the billing month of a till date, and
// a small unit whose outstanding rows carry the two contributions, so that the
// collectable, the achievement and both shortfalls are tried line by line and the sheet
// is compared cell by cell, without a category, by promoter and with no agents.
#include <gtest/gtest.h>

#include "mis/collection/collection_target.h"
#include "platform/settings.h"
#include "tests/mis_collection/print_lines.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using mis::CollectionAnalysisParams;

namespace {

TEST(CollectionTargetRules, BillingMonthOfTillDate)
{
    struct Case {
        QDate till, from, to;
        const char* text;
    } const cases[] = {
        {{2008, 1, 15}, {2007, 12, 1}, {2007, 12, 31}, "01-Dec-2007 To 31-Dec-2007"},
        {{2008, 3, 1}, {2008, 2, 1}, {2008, 2, 29}, "01-Feb-2008 To 29-Feb-2008"},
        {{2009, 1, 10}, {2008, 12, 1}, {2008, 12, 31}, "01-Dec-2008 To 31-Dec-2008"},
    };
    for (const Case& c : cases) {
        const auto [from, to] = mis::TargetPeriod(c.till);
        EXPECT_EQ(from, c.from) << qPrintable(c.till.toString());
        EXPECT_EQ(to, c.to);
        EXPECT_EQ(mis::TargetPeriodText(from, to), QString::fromLatin1(c.text));
    }
}

const QDate kTill{2008, 1, 15};
const QDate kJan1{2008, 1, 1};
const QDate kDec31{2007, 12, 31};

/// The outstanding row of December 2007 with its two contributions (null when empty).
void outstanding(const plat::Db& db, const QString& code, const QString& ledger, const QVariant& contr,
                 const QVariant& prev)
{
    db.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_ledger_bal, os_bill_contr, "
                           "os_prev_bill_contr, os_from_date, os_to_date) VALUES ('KTM', ?, ?, ?, ?, ?, ?)"),
            {code, ledger, contr, prev, QStringLiteral("2007-12-01"), QStringLiteral("2007-12-31")});
}

struct Cheque {
    QString code, serial;
    QDate due;
    QString total;
    int cancelled = 0, security = 0, transferred = 0, useFlag = 0;
};

void cheque(const plat::Db& db, const Cheque& c)
{
    static int no = 0;
    db.exec(QStringLiteral("INSERT INTO circ_pdc (unit_code, pdc_product_code, pdc_date, pdc_no, pdc_agent_code, "
                           "pdc_agent_serialno, pdc_total, pdc_cancel_flag, pdc_sales_security, pdc_transfer_flag, "
                           "pdc_use_flag) VALUES ('KTM', 'DLY', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {plat::dbDate(c.due), QStringLiteral("PD%1").arg(++no), c.code, c.serial, c.total, c.cancelled, c.security,
             c.transferred, c.useFlag});
}

class CollectionTarget : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        const plat::Db& d = db();
        d.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                              "VALUES ('KTM', 'Kottayam Unit', 1, 0)"));
        d.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
        colltest::promoter(d, QStringLiteral("P1"), QStringLiteral("ALPHA"));
        colltest::promoter(d, QStringLiteral("P2"), QStringLiteral("BETA"));
        const QVariant none;
        // code, ledger, contribution, previous contribution, promoter
        struct Agent {
            const char *code, *ledger;
            QVariant contr, prev;
            const char* promoter;
        } const agents[] = {
            {"T01", "1000", "300", "200", "P1"},   // collectable 500; receipts 1234.50 + 100.25
            {"T02", "400", "300", "200", "P1"},    // collectable 400; nothing paid
            {"T03", "0.49", "100", none, "P2"},    // no ledger; receipts of 0.49
            {"T04", "0.5", "0", "0", "P2"},        // ledger 1; receipt and cheque of 0.50
            {"T05", "-250", "0", "0", "P2"},       // an advance
            {"T06", "700", none, none, "P2"},      // both contributions empty
            {"T07", "4000", "2000", "1000", "P2"}, // collectable 3000; receipts 5000
            {"T08", "2000", "1500", "500", "P2"},  // receipts 1000, net debits 1500
            {"T09", "300", "300", none, "P2"},     // net credits 200 only
            {"T10", "1000", "1000", none, "P2"},   // a waiting cheque of 750
            {"T11", "100", "100", none, "P9"},     // documents of the hidden kind; no promoter master
        };
        int n = 0;
        for (const Agent& a : agents) {
            const QString code = QString::fromLatin1(a.code), serial = QStringLiteral("S%1").arg(++n);
            colltest::agent(d, serial, code, QStringLiteral("Agent ") + code, QStringLiteral("Place"),
                            QString::fromLatin1(a.promoter));
            outstanding(d, code, QString::fromLatin1(a.ledger), a.contr, a.prev);
        }
        using colltest::receipt;
        receipt(d, {"T01", "S1", kTill, "1234.50"});
        receipt(d, {"T01", "S1", kJan1, "100.25", 1});
        receipt(d, {"T01", "S1", kDec31, "999"});             // the period's last day: not counted
        receipt(d, {"T01", "S1", kTill.addDays(1), "999"});   // after the till date
        receipt(d, {"T03", "S3", kJan1, "0.49"});
        receipt(d, {"T04", "S4", kJan1, "0.50"});
        cheque(d, {"T04", "S4", kJan1, "0.50"});
        receipt(d, {"T07", "S7", kJan1, "5000"});
        receipt(d, {"T08", "S8", kJan1, "1000"});
        colltest::journal(d, "T08", "S8", kJan1, "1500", "0");
        colltest::journal(d, "T09", "S9", kTill, "0", "250");
        colltest::journal(d, "T09", "S9", kTill, "50", "0");
        cheque(d, {"T10", "S10", kTill, "750"});
        cheque(d, {"T10", "S10", kJan1, "100", 0, 0, 1});   // already a receipt
        cheque(d, {"T10", "S10", kJan1, "200", 1});         // cancelled
        cheque(d, {"T10", "S10", kJan1, "300", 0, 1});      // security deposit
        cheque(d, {"T10", "S10", kDec31, "50"});            // due before the window
        receipt(d, {"T10", "S10", kJan1, "400", 0, 1});     // cancelled receipt
        receipt(d, {"T10", "S10", kJan1, "500", 0, 0, 1});  // security deposit receipt
        receipt(d, {"T11", "S11", kJan1, "60", 0, 0, 0, 1});
        cheque(d, {"T11", "S11", kJan1, "40", 0, 0, 0, 1});
        colltest::journal(d, "T11", "S11", kJan1, "10", "0");
    }

    CollectionAnalysisParams params(bool userType = false) const
    {
        CollectionAnalysisParams p = colltest::params(QStringLiteral("DLY"), userType);
        const auto [from, to] = mis::TargetPeriod(kTill);
        p.request.from = from;
        p.request.to = to;
        p.request.till = kTill;
        p.request.period = mis::TargetPeriodText(from, to);
        return p;
    }
    int run(const CollectionAnalysisParams& p)
    {
        progress = common::QuietProgress();
        return report.run(db(), p, sheet, progress);
    }
    std::string rows(int first, int last) const
    {
        return testenv::rowsOf(sheet, first, last, 11, 22).join(u'\n').toStdString();
    }
    static std::string J(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

    mis::CollectionTargetReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

// The agent lines, after the serial number; kind "x".
const QStringList kLines{
    "T01|Agent T01|Place|1,000|300|200|500|1,335|||x",
    "T02|Agent T02|Place|400|300|200|400||400|400|x",
    "T03|Agent T03|Place||100||||||x",
    "T04|Agent T04|Place|1||||2|||x",
    "T05|Agent T05|Place||||||||x",
    "T06|Agent T06|Place|700||||||700|x",
    "T07|Agent T07|Place|4,000|2,000|1,000|3,000|5,000|||x",
    "T08|Agent T08|Place|2,000|1,500|500|2,000||2,000|2,000|x",
    "T09|Agent T09|Place|300|300||300|200|100|100|x",
    "T10|Agent T10|Place|1,000|1,000||1,000|750|250|250|x",
    "T11|Agent T11|Place|100|100||100||100|100|x",
};
const QString kEmpty = QStringLiteral("|||||||||||x");

TEST_F(CollectionTarget, SheetWithoutCategory)
{
    EXPECT_EQ(run(params()), 21);
    EXPECT_TRUE(progress.messages.isEmpty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of December upto 15-Jan-2008"));
    EXPECT_EQ(rows(4, 5), J({"Sl No|Code|Name|Place|Ledger|December|November|Current|Current|Current|Ledger|",
                             "||||Balance|Contribution|Contribution|Collectable|Achievement|Short|Short|"}));
    QStringList expected;
    for (int i = 0; i < kLines.size(); ++i) expected << QString::number(i + 1) + u'|' + kLines[i];
    const QString sums = QStringLiteral("9,501|5,600|1,900|7,300|7,287|2,850|3,550");
    expected << kEmpty << "Sub Total||||" + sums + "|SubTotal" << kEmpty << "Grand Total||||" + sums + "|GTot"
             << "|||||||||||";
    EXPECT_EQ(rows(6, 21), J(expected));
    EXPECT_EQ(sheet.lastCol(), 11);
    // Collectable, achievement and current short shaded light blue; the ledger short not.
    EXPECT_TRUE(sheet.style(6, 8).filled);
    EXPECT_TRUE(sheet.style(6, 10).filled);
    EXPECT_FALSE(sheet.style(6, 11).filled);
    EXPECT_EQ(sheet.style(6, 9).numberFormat, QStringLiteral("#,##"));
    EXPECT_EQ(sheet.colWidth(10), 2500);
    EXPECT_EQ(sheet.style(20, 1).fontColour, QColor(192, 0, 0).rgba());
}

TEST_F(CollectionTarget, UserTypeCountsHiddenReceiptsAndCheques)
{
    // Journals count for every user; the receipt of 60 and the cheque of 40 only for
    // a user who sees hidden documents: 60 - 10 + 40.
    run(params(true));
    EXPECT_EQ(rows(16, 16), J({"11|T11|Agent T11|Place|100|100||100|90|10|10|x"}));
}

TEST_F(CollectionTarget, SheetByPromoter)
{
    CollectionAnalysisParams p = params();
    colltest::byPromoter(p);
    EXPECT_EQ(run(p), 24);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoterwise Outstanding Report of January as on 15-Jan-2008"));
    QStringList expected{"ALPHA|||||||||||pname", "1|" + kLines[0], "2|" + kLines[1],
                         "Sub Total||||1,400|600|400|900|1,335|400|400|SubTotal", kEmpty, "BETA|||||||||||pname"};
    for (int i = 2; i < 10; ++i) expected << QString::number(i + 1) + u'|' + kLines[i];
    expected << kEmpty << "Sub Total||||8,001|4,900|1,500|6,300|5,952|2,350|3,050|SubTotal" << kEmpty
             << "Grand Total||||9,401|5,500|1,900|7,200|7,287|2,750|3,450|GTot";
    EXPECT_EQ(rows(6, 23), J(expected));
    // The Sub Total between groups covers the shading in white; the last one keeps it.
    EXPECT_EQ(sheet.style(9, 8).fill, QColor(Qt::white).rgba());
    EXPECT_NE(sheet.style(21, 8).fill, QColor(Qt::white).rgba());
}

TEST_F(CollectionTarget, NoAgents)
{
    CollectionAnalysisParams p = params();
    p.request.inactiveOnly = true;
    EXPECT_EQ(run(p), 10);
    EXPECT_EQ(rows(6, 9), J({kEmpty, "Sub Total|||||||||||SubTotal", kEmpty, "Grand Total|||||||||||GTot"}));
}

/// The page header of the report's "os.prn" for the till date of 15-Jan-2008.
QStringList printHeader()
{
    using colltest::fields;
    return {QStringLiteral("\\E\\D") + colltest::L(QStringLiteral("VS - Daily"), 40) + QStringLiteral("\\e\\d"),
            QStringLiteral("\\E\\C") + colltest::L(QStringLiteral("Kottayam Unit"), 40) + QStringLiteral("\\e\\c"),
            QStringLiteral("\\E\\D\\C") +
                colltest::L(QStringLiteral("Outstanding Report of December upto 15-Jan-2008"), 80) +
                QStringLiteral("\\e\\d\\c"),
            colltest::kRule,
            // "Contribution" cut to ten, each heading a blank apart from the next; the last
            // three fields blank.
            QStringLiteral("\\D\\C") +
                fields({"Sl No", "Code", "Name", "Ledger", "December", "November", "Ledger", "", "", ""}, 8, 10, 23) +
                QStringLiteral("\\d\\c"),
            QStringLiteral("\\D\\C") + QString(44, u' ') + QStringLiteral("Balance Contributi Contributi Short") +
                QString(27, u' ') + QStringLiteral("\\d\\c"),
            colltest::kRule};
}

TEST_F(CollectionTarget, PrintOfTheSheet)
{
    using colltest::fields;
    using colltest::kRule;
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    const QStringList head = printHeader();
    CollectionAnalysisParams p = params();
    p.request.inactiveOnly = true;  // no agents: the closing lines alone
    run(p);
    auto block = [&](const QStringList& c, int w1, int w2, int w3) {
        return QStringList{kRule, QStringLiteral("\\C\\D") + fields(c, w1, w2, w3) + QStringLiteral("\\c\\d"), kRule};
    };
    const QString blank = QStringLiteral("\\C") + fields({"", "", "", "", "", "", "", "", "", ""}, 8, 10, 23) +
                          QStringLiteral("\\c");
    const QStringList body = QStringList{blank} + block({"Sub Total", "", "", "", "", "", "", "", "", ""}, 10, 8, 23) +
                             QStringList{blank} + block({"Grand Total", "", "", "", "", "", "", "", "", ""}, 8, 10, 23);
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(testenv::printedFile(QStringLiteral("os.prn")), colltest::file({colltest::page(head + body, true)}));
}

TEST_F(CollectionTarget, LedgerShortTotalsWiderThanTheirFieldPrintWhole)
{
    // A large agent takes the Ledger Short of the agent and of both totals past the 8
    // columns of its field: each prints whole, a blank after the November contribution,
    // and takes the blanks of the empty fields after it, so the line keeps its length.
    using colltest::fields;
    using colltest::kRule;
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    colltest::agent(db(), QStringLiteral("S12"), QStringLiteral("T12"), QStringLiteral("Agent T12"),
                    QStringLiteral("Place"), QStringLiteral("P2"));
    outstanding(db(), QStringLiteral("T12"), QStringLiteral("2440706"), QStringLiteral("1084863"),
                QStringLiteral("1016140"));
    const CollectionAnalysisParams p = params();
    ASSERT_EQ(run(p), 22);
    ASSERT_EQ(sheet.text(17, 11), QStringLiteral("2,440,706"));
    ASSERT_EQ(sheet.text(21, 11), QStringLiteral("2,444,256"));

    const QStringList head = printHeader();
    // The agents that fit their fields: Sl No, then code, name, ledger, the two
    // contributions and the ledger short of the sheet.
    QStringList body;
    for (int i = 0; i < kLines.size(); ++i) {
        const QStringList c = kLines[i].split(u'|');
        body << QStringLiteral("\\C") +
                    fields({QString::number(i + 1), c[0], c[1], c[3], c[4], c[5], c[9], "", "", ""}, 8, 10, 23) +
                    QStringLiteral("\\c");
    }
    // The large agent: its fields up to the November contribution as laid out, then the
    // ledger short a blank after it, in the blanks of the three empty fields.
    const QString upToNovember =
        fields({"12", "T12", "Agent T12", "2,440,706", "1,084,863", "1,016,140", "", "", "", ""}, 8, 10, 23).left(71);
    body << QStringLiteral("\\C") + upToNovember + QStringLiteral(" 2,440,706") + QString(25, u' ') +
                QStringLiteral("\\c");
    const QString blank = QStringLiteral("\\C") + fields({"", "", "", "", "", "", "", "", "", ""}, 8, 10, 23) +
                          QStringLiteral("\\c");
    const QString totals = QStringLiteral("2,450,207 1,090,463 1,018,040 2,444,256") + QString(25, u' ');
    const QString close = QStringLiteral("\\c\\d");
    body << blank << kRule << QStringLiteral("\\C\\DSub Total") + QString(33, u' ') + totals + close << kRule << blank
         << kRule << QStringLiteral("\\C\\DGrand To") + QString(34, u' ') + totals + close << kRule;
    ASSERT_TRUE(report.print(sheet, p).ok());
    const QByteArray printed = testenv::printedFile(QStringLiteral("os.prn"));
    EXPECT_EQ(printed, colltest::file({colltest::page(head + body, true)}));
    EXPECT_FALSE(printed.contains('*'));
}

} // namespace
