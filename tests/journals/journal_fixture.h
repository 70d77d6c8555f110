#pragma once
// The receipts' small world (unit "ZET", product "DLY", agents A001 Anil and A002
// Babu, the dishonoured-cheque and misc debit heads, the adjustment series) with what
// journals add: a credit head, a security head, the journal series of every product,
// receipts and credit journals of an agent, and the agent picker's rows.
#include "tests/receipts/receipt_fixture.h"

namespace jrnltest {

class JournalTest : public rcpttest::ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        mdlSotrava::ctx().CurrentUserGroupCode = QStringLiteral("1");
        db().execRaw(QStringLiteral("INSERT INTO accountheads (ac_code, ac_name, ac_dr_cr, ac_aff_sec) VALUES "
                                    "('JE00030', 'Discount', 1, 0), ('JE00004', 'Transfer from Security', 1, 1), "
                                    "('JE00040', 'Odd Head', 2, 0)"));
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES "
                                    "('DJOUR_ZET', 'ZETDJ00000001'), ('JOUR_ZET', 'ZETVJ00000001'), "
                                    "('VDJNR_ZET', 'ZETYJ00000001')"));
    }

    static PickedRow agentA001() { return agentRow(QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1"), QStringLiteral("Kochi")); }

    /// A receipt of the agent (sales money unless `security`).
    void addReceipt(const QString& no, const QString& amount, const QString& agent = QStringLiteral("A001"),
                    const QString& product = QStringLiteral("DLY"), int security = 0, int payType = 0,
                    int useFlag = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_date, rec_product_code, rec_scheme_code, "
                                 "rec_agent_code, rec_agent_serialno, rec_pay_type, rec_sales_security, rec_total, "
                                 "rec_cancel_flag, rec_util_flag, rec_use_flag) "
                                 "VALUES ('ZET', ?, '2026-12-01', ?, 'CMB00004', ?, 'S1', ?, ?, ?, 0, 0, ?)"),
                  {no, product, agent, payType, security, amount, useFlag});
    }

    /// A credit journal of A001.
    void addCreditJournal(const QString& code, const QString& amount, const QString& product = QStringLiteral("DLY"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_code, je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt) "
                                 "VALUES ('ZET', ?, ?, '2026-11-20', 'A001', 'S1', 'JE00030', 0, ?)"),
                  {code, product, amount});
    }

    QString series(const QString& id) const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
    }
};

} // namespace jrnltest
