#pragma once
// A small world for the receipt tests: unit "ZET" (the unit that takes the daily's
// receipts), product "DLY", scheme "CMB00004", user 1; products DLY (priority 1), WKLY
// (priority 2) and VSP; pay types Cash, Cheque, DD; one bank; the heads of a
// dishonoured cheque and of a plain debit; two agents of "ZET" (A001 Anil of Kochi,
// A002 Babu of Aluva) and one of "KNR"; the receipt and adjustment series. Bill lines
// and debit journals are added by each test as the case needs them.
//
// The agents are written here straight into their tables; the agent master's own
// fixture replaces this once it is shared.
#include <QDate>

#include "common/context.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "agents/agent_picker.h"
#include "common/frmListView.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace rcpttest {

inline plat::Decimal dec(const char* text) { return *plat::Decimal::parseStrict(QString::fromLatin1(text)); }

class ReceiptTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("ZET");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("1");
        c.CurrentUserType = false;
        c.SelectedRecordKey.clear();
        db().execRaw(QStringLiteral("INSERT INTO productmaster (product_code, product_name, product_priority) VALUES "
                                    "('DLY', 'Daily', 1), ('WKLY', 'Weekly', 2), ('VSP', 'Vesper', 0)"));
        db().execRaw(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES "
                                    "('01', 'Cash'), ('02', 'Cheque'), ('03', 'DD')"));
        db().execRaw(QStringLiteral("INSERT INTO bankmaster (bank_code, bank_name, bank_location) VALUES "
                                    "('B01', 'State Bank', 'Kochi')"));
        db().execRaw(QStringLiteral("INSERT INTO accountheads (ac_code, ac_name, ac_dr_cr) VALUES "
                                    "('JE00011', 'Dishonoured Cheque', 0), ('JE00020', 'Misc Debit', 0)"));
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES "
                                    "('DCIR_ZET', 'ZETDCIR00001'), ('VCIR_ZET', 'ZETVCIR00001'), "
                                    "('VDRCT_ZET', 'ZETVDR00001'), ('ADJUST_ZET', 'ZETADJ00001')"));
        addAgent(QStringLiteral("ZET"), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("Anil"),
                 QStringLiteral("Kochi"));
        addAgent(QStringLiteral("ZET"), QStringLiteral("S2"), QStringLiteral("A002"), QStringLiteral("Babu"),
                 QStringLiteral("Aluva"));
        addAgent(QStringLiteral("KNR"), QStringLiteral("S3"), QStringLiteral("A001"), QStringLiteral("Kannan"),
                 QStringLiteral("Kannur"));
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("RecCount"), QString());
    }

    void addAgent(const QString& unit, const QString& serial, const QString& code, const QString& name,
                  const QString& place, const QString& product = QStringLiteral("DLY"))
    {
        testenv::TestAgent a{unit, serial, name, place};
        a.lines = {{code, product}};
        testenv::insertAgent(db(), a);
    }

    /// The agent picker's row of an agent, as F1 gives it.
    static PickedRow agentRow(const QString& code, const QString& name, const QString& serial, const QString& place)
    {
        QStringList columns(agents::kPickLocation);
        columns[agents::kPickCode - 1] = code;
        columns[agents::kPickName - 1] = name;
        columns[agents::kPickSerialNo - 1] = serial;
        columns[agents::kPickDisabled - 1] = QStringLiteral("0");
        columns[agents::kPickLocation - 1] = place;
        return PickedRow{columns};
    }

    /// A sale line of a daily bill.
    void addBill(const QString& id, const QString& amount, const QString& product = QStringLiteral("DLY"),
                 const QString& agent = QStringLiteral("A001"), const QString& unit = QStringLiteral("ZET"),
                 const QDate& date = QDate(2026, 11, 30))
    {
        db().exec(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, product_code, bill_no, bill_date, bill_type, "
                                 "bill_pdt_code, bill_agent_code, bill_trans_id, bill_debit_amount) "
                                 "VALUES (?, 'DLY', ?, ?, 1, ?, ?, ?, ?)"),
                  {unit, QStringLiteral("BILL-") + id, plat::dbDate(date), product, agent, id, amount});
    }

    /// A debit journal of the agent.
    void addJournal(const QString& code, const QString& amount, const QString& product = QStringLiteral("DLY"),
                    const QString& head = QStringLiteral("JE00020"), const QDate& date = QDate(2026, 11, 15),
                    int cancelled = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, je_agent_code, "
                                 "je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt, je_cancel_flag) "
                                 "VALUES ('ZET', ?, ?, ?, 'A001', 'S1', ?, ?, 0, ?)"),
                  {code, product, plat::dbDate(date), head, amount, cancelled});
    }

    void closeDay(const QDate& day, const QString& product = QStringLiteral("DLY"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) "
                                 "VALUES ('ZET', ?, 'RCPT', ?)"),
                  {product, plat::dbDate(day)});
    }

    int flagOfBill(const QString& id) const
    {
        return db().scalar(QStringLiteral("SELECT bill_util_flag FROM circ_dlybilldetails WHERE bill_trans_id = ?"), {id})
            .toInt();
    }
    int flagOfJournal(const QString& code) const
    {
        return db().scalar(QStringLiteral("SELECT je_util_flag FROM circ_journalentry WHERE je_code = ?"), {code}).toInt();
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
};

} // namespace rcpttest
