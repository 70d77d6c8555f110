// Calendar and general receipts in closed days: which closings refuse a save (a
// table), a calendar receipt taken up to the receipt day the list's New proposes and
// refused after it, a cancellation refused in a closed day by the procedure and by the
// day list, and the lines of a calendar bill without a debit, which go with its debit
// lines.
#include "common/finalize.h"
#include "receipts/calendar_receipts.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/general_receipts.h"
#include "receipts/receipt_record.h"
#include "tests/receipts_calendar/calendar_fixture.h"

namespace {

using caltest::CalendarTest;
using namespace receipts;

const QDate kDay(2026, 12, 5);

class ClosedDayTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        addLine(QStringLiteral("T1"), QStringLiteral("BILL1"), QStringLiteral("600"));
        addLine(QStringLiteral("T2"), QStringLiteral("BILL1"), QStringLiteral("500"));
        addLine(QStringLiteral("T3"), QStringLiteral("BILL1"), QStringLiteral("0"));  // a receipt line
        addLine(QStringLiteral("T4"), QStringLiteral("BILL1"), QStringLiteral("0"));  // a credit journal line
        addLine(QStringLiteral("T5"), QStringLiteral("BILL2"), QStringLiteral("0"));  // another bill's
        addLine(QStringLiteral("T6"), QStringLiteral("BILL2"), QStringLiteral("80"));
    }
    void close(const char* unit, const char* product, const char* type, const QDate& day)
    {
        plat::ColumnValues v;
        v.add(QStringLiteral("unit_code"), QString::fromLatin1(unit));
        v.add(QStringLiteral("product_code"), QString::fromLatin1(product));
        v.add(QStringLiteral("entry_type"), QString::fromLatin1(type));
        v.add(QStringLiteral("entry_date"), plat::dbDate(day));
        db().insert(QStringLiteral("circ_finalize"), v);
    }
    /// A calendar receipt of `amount` for A001 on `day`, remitted on the lines in
    /// grid order, saved.
    QString saveCalendar(const QString& amount, const QStringList& remits = {}, const QDate& day = kDay)
    {
        frmCalReceipt s;
        if (!s.SetForm(day)) return {};
        s.Agent->take(anil());
        s.LoadLines();
        s.TxAmount->setText(amount);
        for (int i = 0; i < remits.size(); ++i) {
            s.GrCal_Click(i + 1, 4);
            s.TxAdj->setText(remits[i]);
            s.TakeRemit(1);
        }
        s.CmNew_Click();
        return s.isEntryOpen() ? QString() : s.receiptNo();
    }
    /// The save gave a receipt number and showed nothing; or, refused with `refusal`,
    /// showed that alone and gave no number.
    static void expectSavedUnless(const QString& saved, const QString& refusal)
    {
        if (refusal.isEmpty()) {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
            EXPECT_NE(saved, QString());
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{refusal});
            EXPECT_EQ(saved, QString());
        }
    }
    QString saveGeneral(const QString& amount)
    {
        frmCircGeneralReceipt s;
        if (!s.SetForm(kDay)) return {};
        s.Scheme->take(PickedRow{{QStringLiteral("GS1"), QStringLiteral("Quiz Entry Fee")}});
        s.TxAgentName->setText(QStringLiteral("Mary Thomas"));
        s.TxAmount->setText(amount);
        s.CmNew_Click();
        return s.isEntryOpen() ? QString() : s.LbReceipt->text();
    }
    QStringList settled() const
    {
        return rows(QStringLiteral("SELECT bill_trans_id FROM circ_calbilldetails WHERE bill_util_flag = 1 "
                                   "ORDER BY bill_trans_id"));
    }
};

TEST_F(ClosedDayTest, ACalendarReceiptIsRefusedInADayTheDailysBillOrItsOwnClosingCovers)
{
    struct Case {
        const char* name;
        const char* unit;
        const char* product;
        const char* type;
        QDate closedUpTo;
        bool refused;
    };
    const std::vector<Case> cases{
        {"the daily's period billed", "ZET", "DLY", "BILL", QDate(2026, 12, 31), true},
        {"calendar receipts closed", "ZET", "CLNDR", "RCPT", kDay, true},
        {"the daily's period billed up to the day before", "ZET", "DLY", "BILL", kDay.addDays(-1), false},
        {"the daily's receipts closed, not billed", "ZET", "DLY", "RCPT", QDate(2026, 12, 31), false},
        {"another unit's daily billed", "KNR", "DLY", "BILL", QDate(2026, 12, 31), false},
        {"the Vesper paper billed", "ZET", "VSP", "BILL", QDate(2026, 12, 31), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
        close(c.unit, c.product, c.type, c.closedUpTo);
        testenv::prompter().clear();
        expectSavedUnless(saveCalendar(QStringLiteral("100")), c.refused ? kDayClosed : QString());
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), QStringLiteral("4"));
}

TEST_F(ClosedDayTest, ACalendarReceiptIsTakenUpToTheReceiptDayTheListsNewProposes)
{
    // A calendar login: the list's New proposes the day after the last closed calendar
    // receipt day, tomorrow while none is closed and after today's is closed alike.
    auto& ctx = mdlSotrava::ctx();
    ctx.CurrentProductCode = kCalendarProduct;
    ctx.CurrentSchemeCode = kCalendarScheme;
    const QDate today = QDate::currentDate();
    const QDate tomorrow = today.addDays(1);
    const QString afterTomorrow =
        QStringLiteral("Receipts can be entered up to %1, the next receipt day.   ").arg(plat::shortDate(tomorrow));
    struct Case {
        const char* name;
        bool todayClosed;
        QDate day;  // invalid: the day New proposes
        QString refusal;
    };
    const Case cases[] = {
        {"nothing closed: the proposed day", false, {}, {}},
        {"nothing closed: today", false, today, {}},
        {"today closed: the proposed day", true, {}, {}},
        {"today closed: today", true, today, kDayClosed},
        {"the day after the proposed day", false, tomorrow.addDays(1), afterTomorrow},
        {"a year typed wrong", true, QDate(2062, 6, 30), afterTomorrow},
        {"the last day a date box takes", false, QDate(2099, 12, 31), afterTomorrow},
    };
    QStringList saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
        if (c.todayClosed) close("ZET", "CLNDR", "RCPT", today);
        testenv::prompter().clear();
        frmCalReceiptList list;
        list.CmNew_Click();
        frmCalReceipt* s = list.entryScreen();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->isEntryOpen());
        EXPECT_EQ(s->DtReceipt->date(), tomorrow);
        if (c.day.isValid()) s->DtReceipt->setDate(c.day);
        s->Agent->take(anil());
        s->LoadLines();
        s->TxAmount->setText(QStringLiteral("100"));
        s->CmNew_Click();
        expectSavedUnless(s->isEntryOpen() ? QString() : s->receiptNo(), c.refusal);
        if (!s->isEntryOpen()) saved << plat::shortDate(s->DtReceipt->date());
        delete s;
    }
    // The three receipts taken and nothing of the refused ones; the series advanced once
    // per receipt.
    EXPECT_EQ(saved, (QStringList{plat::shortDate(tomorrow), plat::shortDate(today), plat::shortDate(tomorrow)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT rec_date FROM circ_receipt ORDER BY rec_no")), saved);
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'CALR_ZET'")),
              QStringLiteral("ZETCR00000004"));
}

TEST_F(ClosedDayTest, ABilledCalendarReceiptStaysWithItsRemitsAndTheListSaysWhy)
{
    const QString recNo = saveCalendar(QStringLiteral("600"), {QStringLiteral("600")});
    ASSERT_NE(recNo, QString());
    close("ZET", "DLY", "BILL", QDate(2026, 12, 31));
    EXPECT_EQ(CancelCalendarReceipt(db(), MoneyScope::current(), recNo), kDayClosed);

    auto* list = new frmCalReceiptList;
    list->DtReceipt->setDate(kDay);
    list->Refresh();
    list->GrReceipt->setCurrentCell(1, 1);
    testenv::prompter().clear();
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    list->CmDelete_Click();
    EXPECT_EQ(testenv::prompter().last(), kDayClosed);
    delete list;
    EXPECT_EQ(value(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT adjust_cancel_flag FROM circ_caladjustbill")), QStringLiteral("0"));
    EXPECT_EQ(settled(), QStringList{QStringLiteral("T1")});
}

TEST_F(ClosedDayTest, AGeneralReceiptKeepsTheReceiptDaysOfTheCurrentProduct)
{
    const QString kept = saveGeneral(QStringLiteral("100"));
    ASSERT_NE(kept, QString());
    close("ZET", "DLY", "RCPT", kDay);
    testenv::prompter().clear();
    EXPECT_EQ(saveGeneral(QStringLiteral("50")), QString());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kDayClosed});
    EXPECT_EQ(CancelGeneralReceipt(db(), QStringLiteral("ZET"), QStringLiteral("DLY"), kept), kDayClosed);
    // Another product's receipt days are not its days.
    EXPECT_EQ(CancelGeneralReceipt(db(), QStringLiteral("ZET"), QStringLiteral("VSP"), kept), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT grec_no, grec_cancel_flag FROM circ_genreceipt")),
              QStringList{kept + QStringLiteral("|1")});
}

TEST_F(ClosedDayTest, LinesWithoutADebitSettleWithTheBillsLastOpenDebitLineAndReopenWithIt)
{
    // A part payment, then the first debit line paid: the bill still owes on the second.
    ASSERT_NE(saveCalendar(QStringLiteral("700"), {QStringLiteral("600"), QStringLiteral("100")}), QString());
    EXPECT_EQ(settled(), QStringList{QStringLiteral("T1")});
    // The rest of the second: the bill's last open debit line, and its lines without a
    // debit with it; the other bill's stay open.
    const QString last = saveCalendar(QStringLiteral("400"), {QStringLiteral("400")});
    ASSERT_NE(last, QString());
    EXPECT_EQ(settled(), (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                                      QStringLiteral("T4")}));
    {
        frmCalReceipt s;
        ASSERT_TRUE(s.SetForm(kDay));
        s.Agent->take(anil());
        s.LoadLines();
        EXPECT_EQ(s.remits().lines().size(), 2u);  // BILL2's two lines only
    }
    // Cancelling the last receipt reopens its line and the bill's lines without a debit.
    EXPECT_EQ(CancelCalendarReceipt(db(), MoneyScope::current(), last), QString());
    EXPECT_EQ(settled(), QStringList{QStringLiteral("T1")});
}

} // namespace
