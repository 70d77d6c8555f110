// The agent arrear statement: the bill and collection months by the date, the figures
// by the first rule a bill line meets, the balances, the date's month receipts; Print
// keeps one row in tmparrear, and a Print that fails keeps the row before it.
#include "agents/arrear_statement.h"
#include "agents/frmRepAgents.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include "common/context.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace {

class ArrearTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        testenv::TestAgent a{QStringLiteral("HQO"), QStringLiteral("A01"), QStringLiteral("Agent A01")};
        a.set(QStringLiteral("agent_mal_name"), QStringLiteral("malname"))
            .set(QStringLiteral("agent_mal_loc"), QStringLiteral("malplace"));
        a.lines = {testenv::TestAgentLine{QStringLiteral("C01")}};
        testenv::insertAgent(db(), a);
        testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO Dictionary_Master VALUES ('HQO', 'malunit')"));
    }
    void line(const char* date, const char* ac, QVariant debit, QVariant credit, const char* chq = "",
              const char* recNo = "", const char* agent = "C01")
    {
        db().exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, bill_no, bill_trans_id, bill_date, "
                                 "bill_ac_code, bill_debit_amount, bill_credit_amount, bill_chq_dd, bill_rec_no, "
                                 "bill_agent_code) VALUES ('HQO', 'B1', ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("T%1").arg(++lines_), date, ac, debit, credit, chq, recNo, agent});
    }
    void receipt(const char* date, int total, int cancelled = 0, const char* agent = "C01", int security = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, "
                                 "rec_agent_code, rec_total, rec_cancel_flag, rec_sales_security) "
                                 "VALUES ('HQO', ?, 'DLY', ?, ?, ?, ?, ?)"),
                  {QStringLiteral("R%1").arg(++lines_), date, agent, total, cancelled, security});
    }
    static QStringList statement(const frmRepAgents* w)
    {
        QStringList out;
        for (int r = 0; r < 10; ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << w->grdMain2->textMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QString stored()
    {
        const plat::Rows rows = db().query(QStringLiteral(
            "SELECT CONCAT_WS('|', unit_code, agent_code, agent_name, agent_address, agent_date, previous_balance + 0e0, "
            "month_name1, opening_bal1 + 0e0, bill_amount1 + 0e0, free_commission1 + 0e0, scheme_commission1 + 0e0, "
            "month_bill1 + 0e0, month_name2, amount_paid2 + 0e0, cheque_bounce2 + 0e0, total_paid2 + 0e0, "
            "current_bill_amount2 + 0e0, ledger_balance2 + 0e0, month_name3, amount_paid3 + 0e0) FROM tmparrear"));
        QStringList all;
        for (const plat::Row& r : rows) all << r.text(0);
        return all.join(QLatin1Char('\n'));
    }
    int lines_ = 0;
};

TEST(ArrearMonths, TwoMonthsBackAcrossTheYear)
{
    struct Case {
        QDate date, bill, collection;
    };
    for (const Case& c : std::vector<Case>{{{2024, 3, 10}, {2024, 1, 1}, {2024, 2, 1}},
                                           {{2024, 2, 29}, {2023, 12, 1}, {2024, 1, 1}},
                                           {{2024, 1, 31}, {2023, 11, 1}, {2023, 12, 1}},
                                           {{2024, 12, 1}, {2024, 10, 1}, {2024, 11, 1}}}) {
        const agents::ArrearMonths m = agents::ArrearMonthsFor(c.date);
        EXPECT_EQ(m.bill, c.bill) << c.date.toString().toStdString();
        EXPECT_EQ(m.collection, c.collection) << c.date.toString().toStdString();
    }
}

TEST_F(ArrearTest, AStatementByTheFirstMatchingRule)
{
    // January: the bill month of a date in March.
    line("2024-01-01", "OPBAL", 100, 0, "04/1");  // the opening balance, not a free commission
    line("2024-01-31", "BILL", 500, 0);
    line("2024-01-31", "SC", 20, 0);
    line("2024-01-31", "JV", 0, 30, "04/7");
    line("2024-01-31", "JV", 0, 10, "10/2");
    line("2024-01-15", "RCPT", 0, 999);       // a receipt of the bill month counts nowhere
    line("2023-12-31", "BILL", 777, 0);       // before the bill month
    line("2024-01-20", "BILL", 55, 0, "", "", "C02");  // another agent
    // February: the collection month.
    line("2024-02-03", "RCPT", 0, 300);
    line("2024-02-05", "RCPT", QVariant(), 0);  // a null amount counts as 0
    line("2024-02-10", "JV", 50, 0, "", "JE00011");
    line("2024-02-29", "BILL", 480, 0);
    line("2024-02-29", "SOPBAL", 999, 0);     // not in the ledger's totals
    line("2024-02-01", "OPBAL", -5, -7);      // negative amounts add nothing
    line("2024-03-01", "BILL", 600, 0);       // after the collection month
    // March: the date's month.
    receipt("2024-03-02", 120);
    receipt("2024-03-09", 80, 0, "C01", 1);   // a security receipt counts too
    receipt("2024-03-05", 1000, 1);           // cancelled
    receipt("2024-02-28", 70);                // the month before
    receipt("2024-03-05", 40, 0, "C02");

    auto* w = new frmRepAgents;
    w->DtFrom->setDate({2024, 3, 10});
    w->TxAgentCode->setText(QStringLiteral("C01"));
    w->CmShow_Click();
    EXPECT_EQ(statement(w), (QStringList{"Previous Balance:|230||", "January Bill||February Collection|",
                                         "Opening Balance|100|Amount Paid|300", "Bill Amount|520|Cheque Bounces|50",
                                         "Free Commission|30|Total Paid|250", "Scheme Commission|10|Previous Balance|230.00",
                                         "January Bill|480|Current Bill Amount|480", "||Ledger Balance|230",
                                         "||March|", "||Amount Paid|200.00"}));
    EXPECT_EQ(w->grdMain->textMatrix(1, 0), QStringLiteral("C01"));
    EXPECT_EQ(w->grdMain->textMatrix(1, 1), QStringLiteral("10-Mar-2024"));
    EXPECT_EQ(w->grdMain->textMatrix(2, 0), QStringLiteral("malname"));
    EXPECT_EQ(w->grdMain->textMatrix(3, 0), QStringLiteral("malplace"));
    EXPECT_EQ(w->grdMain->textMatrix(2, 1), QStringLiteral("malunit"));

    w->CmPrint_Click();
    w->CmPrint_Click();
    EXPECT_EQ(stored(), QStringLiteral("HQO|C01|malname|malplace|10-Mar-2024|230|January Bill|100|520|30|10|480|"
                                       "February Collection|300|50|250|480|230|March|200"))
        << "one row, however often printed";
}

TEST_F(ArrearTest, EdgesOfTheMonthsAndThePrint)
{
    auto* w = new frmRepAgents;
    // A date in January: November and December of the year before.
    w->DtFrom->setDate({2024, 1, 15});
    w->CmShow_Click();
    EXPECT_EQ(w->grdMain2->textMatrix(1, 0), QStringLiteral("November Bill"));
    EXPECT_EQ(w->grdMain2->textMatrix(1, 2), QStringLiteral("December Collection"));
    EXPECT_EQ(w->grdMain2->textMatrix(8, 2), QStringLiteral("January"));
    EXPECT_EQ(w->grdMain2->textMatrix(6, 1), QString()) << "an empty code only lays the grids out";

    // February: December of the year before, then January; an agent without lines.
    w->DtFrom->setDate({2024, 2, 15});
    w->TxAgentCode->setText(QStringLiteral("C01"));
    w->CmShow_Click();
    EXPECT_EQ(statement(w), (QStringList{"Previous Balance:|0||", "December Bill||January Collection|",
                                         "Opening Balance||Amount Paid|", "Bill Amount||Cheque Bounces|",
                                         "Free Commission||Total Paid|", "Scheme Commission||Previous Balance|0.00",
                                         "December Bill|0|Current Bill Amount|", "||Ledger Balance|0",
                                         "||February|", "||Amount Paid|0.00"}));
    w->CmPrint_Click();
    const QString first = stored();
    EXPECT_EQ(first, QStringLiteral("HQO|C01|malname|malplace|15-Feb-2024|0|December Bill|0|0|0|0|0|"
                                    "January Collection|0|0|0|0|0|February|0"));

    // A code longer than the table keeps: the Print fails and the row before stays.
    w->TxAgentCode->setText(QStringLiteral("C01-TOO-LONG-FOR-THE-TABLE"));
    w->CmShow_Click();
    testenv::prompter().clear();
    w->CmPrint_Click();
    EXPECT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(stored(), first);
}

} // namespace

namespace {

TEST_F(ArrearTest, TheAgentGridShowsItsFourRowsAndTheWholeDate)
{
    auto* w = new frmRepAgents;
    w->show();
    w->DtFrom->setDate({2024, 12, 28});
    w->TxAgentCode->setText(QStringLiteral("C01"));
    w->CmShow_Click();
    QCoreApplication::processEvents();
    plat::FlexGrid* g = w->grdMain;
    const QRect shown = g->viewport()->rect();
    // The heading row above the view, the three rows whole inside it.
    EXPECT_GE(g->horizontalHeader()->height(), g->rowHeight(1));
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(shown.contains(g->visualRect(g->model()->index(r, c)))) << r << "," << c;
    // The date's text fits its cell.
    const QTableWidgetItem* date = g->item(1, 1);
    EXPECT_EQ(date->text(), QStringLiteral("28-Dec-2024"));
    EXPECT_LE(QFontMetrics(date->font()).horizontalAdvance(date->text()), g->visualItemRect(date).width() - 4);
    // The statement grid below keeps its ten rows whole.
    plat::FlexGrid* s = w->grdMain2;
    EXPECT_GE(s->geometry().top(), g->geometry().bottom());
    EXPECT_TRUE(s->viewport()->rect().contains(s->visualItemRect(s->item(9, 3))));
    delete w;
}

} // namespace
