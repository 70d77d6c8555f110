// Receipts on two workstations at once: a cancellation beside a save, two agents' saves
// over two products, rounds of saves and cancellations on one agent; and what a save
// refuses in the program's own words (amounts as stored, texts longer than their
// column, another workstation's locks). Whatever the timing, the outcome is one that
// the two actions one after the other would give: every bill line's settled flag
// agrees with the adjustments that cover it.
#include <atomic>

#include "common/code_box.h"
#include "receipts/allocation.h"
#include "receipts/receipt_cancel.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "tests/receipts/receipt_fixture.h"
#include "tests/support/workstations.h"

namespace {

using rcpttest::dec;
using rcpttest::ReceiptTest;
using namespace receipts;
using testenv::Workstation;

class MeetingTest : public ReceiptTest {
protected:
    static QDate receiptDay() { return NextReceiptDay(QStringLiteral("ZET"), QStringLiteral("DLY")); }
    /// A receipt of `amount` for A001 on `r`, up to its save.
    void enter(ReceiptEntry& r, const QString& amount)
    {
        ASSERT_TRUE(r.SetForm(receiptDay()));
        r.Agent->take(agentRow(QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1"),
                               QStringLiteral("Kochi")));
        r.TxAgentCode_Enter();
        r.TxAmount->setText(amount);
    }
    /// A receipt of the receipt day already stored, and its adjustments on bill lines.
    void storedReceipt(const QString& no, const QString& amount, const std::vector<std::pair<QString, int>>& on)
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, "
                                 "rec_agent_code, rec_agent_serialno, rec_total, rec_scheme_code) "
                                 "VALUES ('ZET', 'DLY', ?, ?, 'A001', 'S1', ?, 'CMB00004')"),
                  {plat::dbDate(receiptDay()), no, amount});
        for (const auto& [line, paid] : on)
            db().exec(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', ?, 'R', ?, 'B', ?, ?, 1, NULL, "
                                     "NULL, 0)"),
                      {no + line, no, line, paid});
    }
    /// Bill lines whose settled flag disagrees with the live adjustments naming them:
    /// flagged while something is owed, open while paid in full, or paid above their amount.
    QStringList wrongLines() const
    {
        QStringList out;
        for (const plat::Row& r : db().query(QStringLiteral(
                 "SELECT b.bill_trans_id, b.bill_debit_amount, b.bill_util_flag, "
                 "(SELECT COALESCE(SUM(a.adjust_amount), 0) FROM circ_adjustbill a WHERE a.unit_code = b.unit_code "
                 "AND a.adjust_cancel_flag = 0 AND a.adjust_type = 'B' AND a.adjust_id = b.bill_trans_id) "
                 "FROM circ_dlybilldetails b ORDER BY b.bill_trans_id"))) {
            const bool paid = r.dec(3) == r.dec(1);
            if (r.dec(3) > r.dec(1) || paid != (r.toInt(2) == 1))
                out << QStringLiteral("%1: %2 of %3 paid, flag %4").arg(r.text(0), r.dec(3).format(2),
                                                                       r.dec(1).format(2), r.text(2));
        }
        return out;
    }
    QString mainConnection() const { return db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString(); }
};

/// Holds a row on `w` (its own transaction) until released.
void hold(Workstation& w, const QString& lockingSelect)
{
    w.run([lockingSelect](const plat::Db& db) {
        db.execRaw(QStringLiteral("START TRANSACTION"));
        db.query(lockingSelect);
    });
}
void release(Workstation& w)
{
    w.run([](const plat::Db& db) { db.execRaw(QStringLiteral("ROLLBACK")); });
}

} // namespace

TEST_F(MeetingTest, AReceiptCancelledWhileAnotherIsSavedLeavesEveryLineOwingWhatItOwes)
{
    // T1 is paid in full by RA and RB; RB is about to be cancelled, which reopens T1 with
    // 40.00 owed. T0, an earlier line of the agent, is where the save pauses.
    db().execRaw(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, bill_no, bill_date, bill_type, "
                                "bill_pdt_code, bill_agent_code, bill_trans_id, bill_debit_amount, bill_util_flag) "
                                "VALUES ('ZET', 'B0', '2026-10-31', 1, 'DLY', 'A001', 'T0', 10, 1)"));
    addBill(QStringLiteral("T1"), QStringLiteral("100"));
    addBill(QStringLiteral("T2"), QStringLiteral("100"));
    storedReceipt(QStringLiteral("RA"), QStringLiteral("60"), {{QStringLiteral("T1"), 60}});
    storedReceipt(QStringLiteral("RB"), QStringLiteral("40"), {{QStringLiteral("T1"), 40}});
    storedReceipt(QStringLiteral("RC"), QStringLiteral("10"), {{QStringLiteral("T0"), 10}});
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T1'"));
    ASSERT_EQ(wrongLines(), QStringList());

    frmCirculationReceipt r;
    enter(r, QStringLiteral("100"));
    Workstation third, canceller;
    hold(third, QStringLiteral("SELECT 1 FROM circ_dlybilldetails WHERE bill_trans_id = 'T0' FOR UPDATE"));
    const MoneyScope scope = MoneyScope::current();
    const QString saver = mainConnection();
    QString cancelled = QStringLiteral("(not run)");
    // The save has read its day and waits at the agent's lines; the cancellation comes
    // in then, and either ends or waits for the save; then the save goes on.
    auto choreography = third.post([&](const plat::Db& db) {
        ASSERT_TRUE(testenv::waitUntilWaiting(db, saver));
        auto done = canceller.post([&](const plat::Db& c) { cancelled = CancelReceipt(c, scope, QStringLiteral("RB")); });
        EXPECT_TRUE(testenv::waitUntilWaiting(db, canceller.connectionId(), &done));
        db.execRaw(QStringLiteral("ROLLBACK"));
        done.get();
    });
    r.CmNew_Click();
    choreography.get();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(cancelled, QString());
    EXPECT_EQ(wrongLines(), QStringList());
    // One after the other: the save first (T1 still settled then, T2 takes the 100.00)
    // and T1 owing 40.00 again once RB is cancelled.
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    EXPECT_EQ(flagOfBill(QStringLiteral("T2")), 1);
}

TEST_F(MeetingTest, SavesAndCancellationsTakingTurnsOnOneAgentLeaveNoLineFlaggedWrong)
{
    for (int i = 1; i <= 8; ++i) addBill(QStringLiteral("T%1").arg(i), QStringLiteral("100"));
    const MoneyScope scope = MoneyScope::current();
    std::atomic<bool> stop = false;
    QStringList failures;
    Workstation canceller;
    // The other workstation cancels the newest live receipt, again and again.
    auto cancelling = canceller.post([&](const plat::Db& db) {
        while (!stop) {
            const plat::Rows newest = db.query(QStringLiteral(
                "SELECT rec_no FROM circ_receipt WHERE rec_cancel_flag = 0 ORDER BY rec_no DESC LIMIT 1"));
            if (!newest.empty()) {
                const QString refusal = CancelReceipt(db, scope, newest[0].text(0));
                if (!refusal.isEmpty() && refusal != kAlreadyCancelled) failures << refusal;
            }
            QThread::msleep(3);
        }
    });
    frmCirculationReceipt r;
    for (int round = 0; round < 16; ++round) {
        enter(r, round % 2 ? QStringLiteral("70") : QStringLiteral("130"));
        r.CmNew_Click();
    }
    stop = true;
    cancelling.get();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(failures, QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 16);
    EXPECT_EQ(wrongLines(), QStringList());
}

TEST_F(MeetingTest, TwoAgentsSavesOverTwoProductsMeetingInOppositeOrderBothSave)
{
    // A001 owes a daily line and a weekly journal; A002 a weekly line and a daily journal.
    addBill(QStringLiteral("T1"), QStringLiteral("100"));
    addJournal(QStringLiteral("J1"), QStringLiteral("50"), QStringLiteral("WKLY"));
    addBill(QStringLiteral("T2"), QStringLiteral("100"), QStringLiteral("WKLY"), QStringLiteral("A002"));
    db().execRaw(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                "je_agent_code, je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt) "
                                "VALUES ('ZET', 'J2', 'DLY', '2026-11-15', 'A002', 'S2', 'JE00020', 50, 0)"));
    const MoneyScope scope = MoneyScope::current();
    const auto save = [scope](const QString& agent, const QString& recNo) {
        return [=](const plat::Db& db) {
            plat::Transaction t(db);
            OpenDebits d = LoadOpenDebits(db, scope, agent, true);
            AllocateReceipt(d, dec("150"), false);
            WriteAdjustments(db, scope, d, agent, recNo);
            t.commit();
        };
    };
    Workstation third, a, b;
    hold(third, QStringLiteral("SELECT 1 FROM circ_journalentry WHERE je_code = 'J1' FOR UPDATE"));
    auto doneA = a.post(save(QStringLiteral("A001"), QStringLiteral("RA")));
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), a.connectionId()));  // past its lines, at its journal
    auto doneB = b.post(save(QStringLiteral("A002"), QStringLiteral("RB")));
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), b.connectionId()));
    release(third);
    EXPECT_NO_THROW(doneA.get());
    EXPECT_NO_THROW(doneB.get());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_id = 'RA'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_id = 'RB'")), 2);
    EXPECT_EQ(wrongLines(), QStringList());
}

TEST_F(MeetingTest, AnAmountIsCheckedAsItWillBeStoredAndNeverRoundedAfterTheSave)
{
    addBill(QStringLiteral("T1"), QStringLiteral("100"));
    struct Case {
        const char* typed;
        QString refusal;  // "": saved with the amount typed
    };
    const Case cases[] = {
        {"0.004", kZeroAmount},   {"12.345", kAmountPlaces}, {"1000000000000", kAmountTooLarge},
        {"0.005", kAmountPlaces}, {"12.30", {}},
    };
    frmCirculationReceipt r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testenv::prompter().clear();
        if (!r.isEntryOpen()) enter(r, QString::fromLatin1(c.typed));
        r.TxAmount->setText(QString::fromLatin1(c.typed));
        r.CmNew_Click();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT rec_total FROM circ_receipt")).toString().left(5),
                      QStringLiteral("12.30"));
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.refusal});
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")), 0);
        }
    }
}

TEST_F(MeetingTest, WhatTheServerWouldRefuseIsKeptOutOrToldInTheProgramsWords)
{
    frmCirculationReceipt r;
    // A box takes no more than its column keeps.
    EXPECT_EQ(r.TxRemarks->maxLength(), 255);
    EXPECT_EQ(r.TxChqNo->maxLength(), 30);
    enter(r, QStringLiteral("100"));
    r.TxRemarks->setText(QString(5000, u'x'));
    EXPECT_EQ(r.TxRemarks->text().size(), 255);

    // A save that meets another workstation's lock beyond the server's wait is tried once
    // more, then told in the program's words, with nothing stored.
    Workstation third;
    hold(third, QStringLiteral("SELECT 1 FROM numbersetup WHERE no_id = 'DCIR_ZET' FOR UPDATE"));
    db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    r.CmNew_Click();
    db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{plat::kLockConflictText});
    EXPECT_TRUE(r.isEntryOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 1);  // still the agent's

    // Free again: the same entry saves.
    release(third);
    testenv::prompter().clear();
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CHAR_LENGTH(rec_remarks) FROM circ_receipt")).toInt(), 255);
}
