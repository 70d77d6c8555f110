#pragma once
// The individual ledger's agents, on the batch bills' small unit (bills_fixture.h):
//   L001 S21  the daily over January and February 2026 (bills LB01, LB02): every kind
//             of line, runs of contribution lines on the month's last day, a security
//             opening in credit in January; March unbilled, with its trial-balance row
//             of February, a sales and a security receipt (and receipts that must not
//             show), and two journals entered out of date order.
//   V001 S11  the Vesper agent of bills_fixture.h, whose two weekly bills (VB0, VB1)
//             cover 23 February to 8 March 2026.
#include "bills/individual_ledger.h"
#include "tests/bills/bills_fixture.h"

namespace ledgertest {

inline void build(const plat::Db& db)
{
    using billtest::dailyBill;
    billtest::masters(db);
    billtest::buildVesper(db);
    billtest::agent(db, "S21", "Leela", "Changanassery", {billtest::line("L001", "DLY", "CMB00004")});

    dailyBill(db, QStringLiteral("LB01"), QStringLiteral("S21"), QStringLiteral("L001"), QStringLiteral("2026-01-31"),
              {
                  {"2026-01-01", "OPBAL", 0, "120"},
                  {"2026-01-05", "RCPT", 2, "0", "50", 0, "", "0", "0", "R1", "X1", ""},
                  {"2026-01-08", "RCPT", 2, "0", "30", 0, "", "0", "0", "R2", "", "CQ7"},
                  {"2026-01-10", "JOUR", 3, "5", "0"},
                  {"2026-01-11", "JOUR", 3, "0", "2"},
                  {"2026-01-12", "TTS", 3, "10", "0", 0, "", "0", "0", "JE00005", "", "V1"},
                  {"2026-01-13", "JOUR", 3, "0", "4", 0, "", "0", "0", "JE00011", "", "V2"},
                  {"2026-01-14", "SRCPT", 6, "0", "25", 0, "", "0", "0", "R4"},
                  {"2026-01-15", "TFS", 7, "0", "8", 0, "", "0", "0", "JE00004", "", "V3"},
                  {"2026-01-31", "BILL", 1, "75", "0", 20, "DLY", "5", "1.25"},
                  {"2026-01-31", "BILL", 1, "14", "0", 4, "SUN", "4.5", "1"},
                  {"2026-01-31", "BILL", 1, "0", "0", 0, "WKLY", "10", "2.5"},
                  {"2026-01-31", "BILL", 1, "2", "0", 1, "ZZZ", "2", "0"},
                  {"2026-01-31", "SC", 5, "1.5", "0", 0, "DLY"},
                  {"2026-01-31", "SC", 5, "0.28", "0", 0, "SUN"},
                  {"2026-01-31", "INSEC", 4, "0", "1.2", 0, "DLY"},
                  {"2026-01-31", "JOUR", 8, "0", "3", 0, "", "0", "0", "JE00016", "", "B1"},
                  {"2026-01-31", "SOPBAL", 5, "0", "-40", 0, "DLY"},
              });
    dailyBill(db, QStringLiteral("LB02"), QStringLiteral("S21"), QStringLiteral("L001"), QStringLiteral("2026-02-28"),
              {
                  {"2026-02-01", "OPBAL", 0, "130.78"},
                  {"2026-02-10", "RCPT", 2, "0", "100", 0, "", "0", "0", "R3"},
                  {"2026-02-28", "BILL", 1, "60", "0", 16, "DLY", "5", "1.25"},
                  {"2026-02-28", "BILL", 1, "7.5", "0", 1, "WKLY", "10", "2.5"},
                  {"2026-02-28", "SC", 5, "1.2", "0", 0, "DLY"},
                  {"2026-02-28", "SC", 5, "0.15", "0", 0, "WKLY"},
                  {"2026-02-28", "SOPBAL", 5, "15", "0", 0, "DLY"},
              });

    // March, not yet billed: February's trial balance, receipts and journals.
    db.exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_code, "
                           "tb_debit_amount, tb_credit_amount, tb_from_date, tb_to_date) "
                           "VALUES ('KTM', 'DLY', 'L001', 142.78, 0, '2026-02-01', '2026-02-28')"));
    auto receipt = [&](const char* no, const char* date, const char* total, int security, int cancel,
                       const char* product) {
        db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_agent_code, "
                               "rec_date, rec_total, rec_sales_security, rec_cancel_flag) "
                               "VALUES ('KTM', ?, ?, 'L001', ?, ?, ?, ?)"),
                {QString::fromLatin1(no), QString::fromLatin1(product), QString::fromLatin1(date),
                 QString::fromLatin1(total), security, cancel});
    };
    receipt("R10", "2026-03-05", "40", 0, 0, "DLY");
    receipt("R11", "2026-03-06", "20", 1, 0, "DLY");
    receipt("R12", "2026-03-07", "99", 0, 1, "DLY");   // cancelled
    receipt("R13", "2026-02-28", "99", 0, 0, "DLY");   // before From
    receipt("R14", "2026-03-31", "5", 0, 0, "DLY");    // dated To
    receipt("R15", "2026-03-08", "99", 0, 0, "VSP");   // another product
    auto journal = [&](const char* code, const char* date, const char* head, const char* voucher, const char* debit,
                       const char* credit) {
        db.exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                               "je_agent_code, je_journal_code, je_voucher_no, je_debit_amt, je_credit_amt) "
                               "VALUES ('KTM', ?, 'DLY', ?, 'L001', ?, ?, ?, ?)"),
                {QString::fromLatin1(code), QString::fromLatin1(date), QString::fromLatin1(head),
                 QString::fromLatin1(voucher), QString::fromLatin1(debit), QString::fromLatin1(credit)});
    };
    journal("J1", "2026-03-07", "JE00011", "V20", "6", "0");
    journal("J2", "2026-03-03", "JE00005", "V21", "2", "5");
}

/// The parameters of a ledger of `code`.
inline bills::LedgerParams params(const QString& code, const QDate& from, const QDate& to,
                                  const QString& product = QStringLiteral("DLY"), bool userType = false)
{
    bills::LedgerParams p;
    p.scope = billtest::scope(product, userType);
    p.agentCode = code;
    p.from = from;
    p.to = to;
    return p;
}

} // namespace ledgertest
