// The reader of stored bill lines: which listed agent takes which line, and in what
// order, for the daily's books and the weekly ones.
#include <gtest/gtest.h>

#include "bills/bill_lines.h"
#include "bills_fixture.h"

namespace {
using namespace billtest;
using bills::BillBook;

class BillLinesTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        masters(db());
    }

    /// Every listed agent as "code/serial:" and its lines as "bill slno" in order.
    static std::vector<std::string> shown(const bills::UnitBillLines& unit)
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < unit.agents.size(); ++i) {
            QString s = unit.agents[i].code + u'/' + unit.agents[i].serial + u':';
            for (const bills::BillLine& l : unit.lines[i]) s += u' ' + l.billNo + u'.' + QString::number(l.slno);
            out.push_back(s.toStdString());
        }
        return out;
    }

    bills::UnitBillLines read(const QString& where, BillBook book, bool bySerial, bool ledgerOrder = false,
                              bool byLineCode = true)
    {
        bills::BillLineSpan span{book, kUnit, QDate(2026, 1, 1), QDate(2026, 3, 31), bySerial};
        span.byLineCode = byLineCode;
        span.ledgerOrder = ledgerOrder;
        span.newestFirst = false;
        return bills::ReadBillLines(db(), {QStringLiteral("d.unit_code = ? AND ") + where, {kUnit}}, span);
    }
};

TEST_F(BillLinesTest, DailyLinesGoToTheirListedAgentsOnly)
{
    const plat::Db db = this->db();
    agent(db, "S1", "Raman", "Kottayam", {line("A001", "DLY", "CMB00004")});
    agent(db, "S2", "Sita", "Pala", {line("A002", "DLY", "CMB00004", 0)});
    agent(db, "S3", "Mani", "Ettumanoor", {line("A003", "DLY", "CMB00004")});
    agent(db, "S4", "Outside", "Town", {line("A009", "DLY", "CMB00004", 0)});
    // A001's lines: under its own bill, written under its code in another case and with
    // a trailing blank, and under a bill of another serial number (an earlier agent who
    // held the code).
    dailyBill(db, QStringLiteral("DB1"), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("2026-01-31"),
              {{"2026-01-05", "BILL", 1, "10"}, {"2026-01-20", "RCPT", 2, "0", "5"}});
    dailyBill(db, QStringLiteral("DB2"), QStringLiteral("S1"), QStringLiteral("a001 "), QStringLiteral("2026-02-28"),
              {{"2026-02-03", "BILL", 1, "4"}});
    dailyBill(db, QStringLiteral("DB3"), QStringLiteral("S7"), QStringLiteral("A001"), QStringLiteral("2026-01-31"),
              {{"2026-01-10", "BILL", 1, "7"}, {"2026-01-25", "JOUR", 3, "1"}});
    // Between the listed codes and after them: agents not listed.
    dailyBill(db, QStringLiteral("DB4"), QStringLiteral("S2"), QStringLiteral("A002"), QStringLiteral("2026-01-31"),
              {{"2026-01-06", "BILL", 1, "3"}});
    dailyBill(db, QStringLiteral("DB5"), QStringLiteral("S4"), QStringLiteral("A009"), QStringLiteral("2026-01-31"),
              {{"2026-01-06", "BILL", 1, "3"}});
    dailyBill(db, QStringLiteral("DB6"), QStringLiteral("S3"), QStringLiteral("A003"), QStringLiteral("2026-03-31"),
              {{"2026-03-02", "BILL", 1, "2"}, {"2026-04-01", "BILL", 1, "2"}});

    const QString printed = QStringLiteral("d.agent_bill_print = 1");
    struct Case {
        const char* what;
        bool bySerial;
        bool byLineCode;
        std::vector<std::string> expected;
    } cases[] = {
        {"the bills: under the agent's own serial number, its code in any case", true, true,
         {"A001/S1: DB1.1 DB1.2 DB2.1", "A003/S3: DB6.1"}},
        {"the ledger: every line of the code, in date order", false, true,
         {"A001/S1: DB1.1 DB3.1 DB1.2 DB3.2 DB2.1", "A003/S3: DB6.1"}},
        {"an agent's own bill: every line under its serial number", true, false,
         {"A001/S1: DB1.1 DB1.2 DB2.1", "A003/S3: DB6.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(read(printed, BillBook::Daily, c.bySerial, false, c.byLineCode)), c.expected);
    }
    // One agent alone, as the individual bill lists it.
    EXPECT_EQ(shown(read(QStringLiteral("d.agent_code = 'A003'"), BillBook::Daily, true)),
              std::vector<std::string>{"A003/S3: DB6.1"});
    EXPECT_TRUE(read(QStringLiteral("d.agent_code = 'A404'"), BillBook::Daily, true).agents.empty());
}

TEST_F(BillLinesTest, WeeklyLinesByCodeAndSerialNumber)
{
    const plat::Db db = this->db();
    // V001 is listed twice, under two schemes of one serial number; V002 has the same
    // serial number and a code of its own; V003 is not listed.
    agent(db, "S11", "Vasu", "Kottayam",
          {line("V001", "VSP", "CMB00001"), line("V001", "VSP", "CMB00003"), line("V002", "VSP", "CMB00004")});
    agent(db, "S12", "Outside", "Pala", {line("V003", "VSP", "CMB00001", 0)});
    agent(db, "S13", "Last", "Pala", {line("V004", "VSP", "CMB00001")});
    vesperBill(db, QStringLiteral("VB1"), QStringLiteral("S11"), QStringLiteral("V001"), QStringLiteral("2026-03-08"),
               {{2, "2026-03-02", "SALE", 1, "4"}, {1, "2026-03-03", "SALE", 1, "4"}});
    vesperBill(db, QStringLiteral("VB2"), QStringLiteral("S11"), QStringLiteral("V002"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-02", "SALE", 1, "6"}});
    vesperBill(db, QStringLiteral("VB3"), QStringLiteral("S12"), QStringLiteral("V003"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-02", "SALE", 1, "6"}});
    vesperBill(db, QStringLiteral("VB4"), QStringLiteral("S13"), QStringLiteral("V004"), QStringLiteral("2026-03-08"),
               {{1, "2026-03-04", "SALE", 1, "6"}});
    // A header of V004's code without a serial number belongs to nobody.
    db.exec(QStringLiteral("INSERT INTO circ_bill (unit_code, bill_no, bill_date, bill_agent_code, bill_product_code, "
                           "bill_scheme_code) VALUES (?, 'VB5', '2026-03-08', 'V004', 'VSP', 'CMB00001')"),
            {kUnit});
    db.exec(QStringLiteral("INSERT INTO circ_billdetails (unit_code, product_code, bill_no, bill_date, bill_ac_code, "
                           "bill_slno, bill_type) VALUES (?, 'VSP', 'VB5', '2026-03-05', 'SALE', 1, 1)"),
            {kUnit});

    const QString listed = QStringLiteral("d.agent_bill_print = 1");
    // By serial number on the bill, as the batch bills read them.
    EXPECT_EQ(shown(read(listed, BillBook::Vesper, true)),
              (std::vector<std::string>{"V001/S11: VB1.1 VB1.2", "V001/S11: VB1.1 VB1.2", "V002/S11: VB2.1",
                                        "V004/S13: VB4.1"}));
    // By date first, as the Vesper Bill screen reads them.
    EXPECT_EQ(shown(read(listed, BillBook::Vesper, true, true)),
              (std::vector<std::string>{"V001/S11: VB1.2 VB1.1", "V001/S11: VB1.2 VB1.1", "V002/S11: VB2.1",
                                        "V004/S13: VB4.1"}));
}

TEST_F(BillLinesTest, ASecondDailyOpeningComesBeforeTheSaleOfItsSerialNumber)
{
    const plat::Db db = this->db();
    agent(db, "S21", "Devi", "Kottayam", {line("D001", "VDLY", "CMB00026")});
    db.exec(QStringLiteral("INSERT INTO circ_vdlybill (unit_code, bill_no, bill_date, bill_agent_serialno, "
                           "bill_agent_code, bill_product_code, bill_scheme_code) "
                           "VALUES (?, 'VD1', '2026-03-08', 'S21', 'D001', 'VDLY', 'CMB00026')"),
            {kUnit});
    // Stored here sale first: the order must not hang on how the rows were found.
    for (const char* row : {"'2026-03-02', 'BILL', 1, 12", "'2026-03-02', 'OPBAL', 0, 12", "'2026-03-03', 'BILL', 1, 11"})
        db.exec(QStringLiteral("INSERT INTO circ_vdlybilldetails (unit_code, bill_no, bill_date, bill_ac_code, bill_type, "
                               "bill_slno) VALUES (?, 'VD1', %1)")
                    .arg(QString::fromLatin1(row)),
                {kUnit});
    for (const bool ledger : {true, false}) {
        const bills::UnitBillLines unit = read(QStringLiteral("d.agent_product_code = 'VDLY'"), BillBook::Vdly, true, ledger);
        ASSERT_EQ(unit.lines.size(), 1u);
        std::vector<std::string> kinds;
        for (const bills::BillLine& l : unit.lines[0]) kinds.push_back(l.acCode.toStdString());
        // By date (the Vesper Bill screen), or by serial number oldest first.
        EXPECT_EQ(kinds, (ledger ? std::vector<std::string>{"OPBAL", "BILL", "BILL"}
                                 : std::vector<std::string>{"BILL", "OPBAL", "BILL"}))
            << (ledger ? "by date" : "by serial number");
    }
}

} // namespace
