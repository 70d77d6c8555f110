// General receipts: the save's rows and its refusals (a table), the day list with its
// cancellation, and the print file; the focus of the address lines, the calendar
// list's buttons and a failed fill of either day list.
#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFontMetrics>
#include <QStyle>

#include "common/print_file.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/general_receipts.h"
#include "receipts/receipt_print.h"
#include "receipts/receipt_record.h"
#include "tests/support/lost_answer.h"
#include "tests/receipts_calendar/calendar_fixture.h"

namespace {

using caltest::CalendarTest;
using caltest::dec;
using caltest::sp;
using namespace receipts;

class GeneralTest : public CalendarTest {
protected:
    /// A new receipt of Quiz Entry Fee from a party, up to its save.
    static void enter(frmCircGeneralReceipt& s, const QString& amount, const QDate& day = QDate(2026, 12, 5))
    {
        ASSERT_TRUE(s.SetForm(day));
        s.Scheme->take(PickedRow{{QStringLiteral("GS1"), QStringLiteral("Quiz Entry Fee")}});
        s.TxAgentName->setText(QStringLiteral("Mary Thomas"));
        s.TxAddress1->setText(QStringLiteral("Rose Villa"));
        s.TxAddress2->setText(QStringLiteral("MG Road"));
        s.TxAddress3->setText(QStringLiteral("Kochi"));
        s.TxAmount->setText(amount);
    }
};

TEST_F(GeneralTest, ASaveStoresTheReceiptUnderTheSeriesNumber)
{
    frmCircGeneralReceipt s;
    enter(s, QStringLiteral("1500"));
    EXPECT_EQ(s.LbReceipt->text(), QStringLiteral("ZETGR00000001"));
    EXPECT_EQ(s.TxSchemeName->text(), QStringLiteral("Quiz Entry Fee"));
    EXPECT_FALSE(s.TxBankCode->isEnabled());  // cash
    s.TxRemarks->setText(QStringLiteral("quiz"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_FALSE(s.isEntryOpen());
    EXPECT_EQ(rows(QStringLiteral("SELECT unit_code, grec_no, grec_date, grec_party_name, grec_party_add1, grec_party_add2, "
                                  "grec_party_add3, grec_scheme_code, grec_amount, grec_pay_type, grec_chq_type, "
                                  "grec_chqddno, grec_bank_code, grec_cancel_flag, grec_remarks, created_by, "
                                  "grec_print_flag FROM circ_genreceipt")),
              QStringList{QStringLiteral("ZET|ZETGR00000001|05-Dec-2026|Mary Thomas|Rose Villa|MG Road|Kochi|GS1|1500|0|"
                                         "-1|||0|quiz|1|0")});
    EXPECT_EQ(value(QStringLiteral("SELECT grec_chqdddate = CURDATE() FROM circ_genreceipt")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'GRCPT_ZET'")),
              QStringLiteral("ZETGR00000002"));
    EXPECT_EQ(s.TxAmount->text(), QStringLiteral("1500.00"));
}

// The answer to the save's commit lost: one general receipt, whatever the server kept,
// and the entry ends as after a save (its number shown, Print open, the amount as
// stored). A receipt the server kept a moment after the cut is told as kept: an answer
// read before it would say nothing was saved, and every later Save would meet the
// receipt's own number as taken.
TEST_F(GeneralTest, ASaveWhoseAnswerWasLostIsStoredOnceWhateverTheServerKept)
{
    for (const testenv::LostAnswer& how : testenv::kLostAnswers) {
        SCOPED_TRACE(how.name);
        db().execRaw(QStringLiteral("DELETE FROM circ_genreceipt"));
        db().execRaw(QStringLiteral("UPDATE numbersetup SET no_value = 'ZETGR00000001' WHERE no_id = 'GRCPT_ZET'"));
        testenv::CommitCutter cutter;
        testenv::SharedConnectionThrough through(cutter);
        frmCircGeneralReceipt s;
        enter(s, QStringLiteral("1500"));
        testenv::saveLosingTheAnswer(s, cutter, how, QStringLiteral("ZETGR00000001"), [this] {
            return value(QStringLiteral("SELECT COUNT(*) FROM circ_genreceipt WHERE grec_amount = 1500")).toInt();
        });
        EXPECT_EQ(s.LbReceipt->text(), QStringLiteral("ZETGR00000001"));
        EXPECT_EQ(s.loadedKey(), QStringLiteral("ZETGR00000001"));
        EXPECT_TRUE(s.CmPrint->isEnabled());
        EXPECT_EQ(s.TxAmount->text(), QStringLiteral("1500.00"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM circ_genreceipt")), QStringLiteral("1"));
    }
}

TEST_F(GeneralTest, TheSaveRefusesWhatCannotBeStored)
{
    struct Case {
        const char* name;
        std::function<void(frmCircGeneralReceipt&)> change;
        QString message;
    };
    const std::vector<Case> cases{
        {"amount of 0", [](auto& s) { s.TxAmount->setText(QStringLiteral("0")); }, kZeroAmount},
        {"no number", [](auto& s) { s.TxAmount->setText(QStringLiteral("abc")); }, kZeroAmount},
        {"negative", [](auto& s) { s.TxAmount->setText(QStringLiteral("-5")); }, kBadAmount},
        // Read whole, never as the number it begins with.
        {"a number and letters", [](auto& s) { s.TxAmount->setText(QStringLiteral("12abc")); }, kBadAmount},
        {"an exponent", [](auto& s) { s.TxAmount->setText(QStringLiteral("1e5")); }, kBadAmount},
        {"commas out of place", [](auto& s) { s.TxAmount->setText(QStringLiteral("1,5,0")); }, kBadAmount},
        {"three decimals", [](auto& s) { s.TxAmount->setText(QStringLiteral("12.345")); }, kAmountPlaces},
        {"cheque without type", [](auto& s) { s.CbPayType->setCurrentIndex(1); }, kNoChequeTypeAtSave},
        {"cheque without number",
         [](auto& s) {
             s.CbPayType->setCurrentIndex(1);
             s.CbChequeType->setCurrentIndex(0);
             s.TxChqNo->setText(QStringLiteral("   "));
         },
         kNoChequeNo},
        {"no scheme", [](auto& s) { s.TxSchemeCode->clear(); }, kNoScheme},
        {"unknown scheme",
         [](auto& s) {
             s.TxSchemeCode->setText(QStringLiteral("GS9"));
             s.TxSchemeName->setText(QStringLiteral("typed"));
         },
         kNoScheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmCircGeneralReceipt s;
        enter(s, QStringLiteral("100"));
        c.change(s);
        testenv::prompter().clear();
        s.CmNew_Click();
        EXPECT_EQ(testenv::prompter().last(), c.message);
        EXPECT_TRUE(s.isEntryOpen());
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM circ_genreceipt")), QStringLiteral("0"));
    }
    // A demand draft needs neither a cheque type nor a number.
    frmCircGeneralReceipt s;
    enter(s, QStringLiteral("100"));
    s.CbPayType->setCurrentIndex(2);
    s.CmNew_Click();
    EXPECT_FALSE(s.isEntryOpen());
}

TEST_F(GeneralTest, AnAmountWithGroupingCommasIsReadWhole)
{
    frmCircGeneralReceipt s;
    s.show();
    enter(s, QStringLiteral("1,500"));
    // Enter shows it as it will be stored; a text that is no amount stays as typed.
    testenv::pressKey(&s, s.TxAmount, Qt::Key_Return);
    EXPECT_EQ(s.TxAmount->text(), QStringLiteral("1500.00"));
    s.TxAmount->setText(QStringLiteral("1,50,000.5"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(value(QStringLiteral("SELECT grec_amount = 150000.5 FROM circ_genreceipt")), QStringLiteral("1"));

    frmCircGeneralReceipt other;
    other.show();
    enter(other, QStringLiteral("12abc"));
    testenv::pressKey(&other, other.TxAmount, Qt::Key_Return);
    EXPECT_EQ(other.TxAmount->text(), QStringLiteral("12abc"));
}

TEST_F(GeneralTest, AnEmptySchemeTableIsToldAtTheSchemePicker)
{
    // On a new installation circ_scheme holds no purpose: the picker says why it lists nothing.
    testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_scheme"));
    frmCircGeneralReceipt s;
    s.show();
    ASSERT_TRUE(s.SetForm(QDate(2026, 12, 5)));
    s.TxSchemeCode->setFocus();
    testenv::prompter().clear();
    testenv::pressKey(&s, s.TxSchemeCode, Qt::Key_F1);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNoSchemesSetUp});
    EXPECT_EQ(s.TxSchemeCode->text(), QString());
}

TEST_F(GeneralTest, TheDayListShowsTheDaysReceiptsAndCancelsOnlyUnprintedOnes)
{
    auto* list = new frmGeneralReceiptList;
    list->DtReceipt->setDate(QDate(2026, 12, 5));
    frmCircGeneralReceipt s;
    s.setGeneralList(list);
    enter(s, QStringLiteral("1500"));
    s.CmNew_Click();
    ASSERT_FALSE(s.isEntryOpen());
    EXPECT_EQ(list->GrReceipt->textMatrix(1, 1), QStringLiteral("ZETGR00000001"));
    EXPECT_EQ(list->GrReceipt->textMatrix(1, 4), QStringLiteral("Quiz Entry Fee"));
    EXPECT_EQ(list->TxTotal->text(), QStringLiteral("1500.00")) << "the total follows the new receipt";

    db().execRaw(QStringLiteral(
        "INSERT INTO circ_genreceipt (unit_code, grec_no, grec_date, grec_party_name, grec_party_add1, "
        "grec_scheme_code, grec_amount, grec_pay_type, grec_remarks, grec_cancel_flag, grec_print_flag) VALUES "
        "('ZET', 'ZETGR00000002', '2026-12-05', 'Joseph', 'Hill View', 'GS2', 250.125, 2, NULL, 0, 1), "
        "('ZET', 'ZETGR00000003', '2026-12-05', 'Cancelled', '', 'GS2', 10, 0, NULL, 1, 0), "
        "('ZET', 'ZETGR00000004', '2026-12-05', 'No scheme', '', 'GS9', 10, 0, NULL, 0, 0), "
        "('KNR', 'KNRGR00000001', '2026-12-05', 'Other unit', '', 'GS2', 10, 0, NULL, 0, 0), "
        "('ZET', 'ZETGR00000005', '2026-12-06', 'Next day', '', 'GS2', 10, 0, NULL, 0, 0)"));
    list->Refresh();
    QStringList listed;
    for (int r = 1; !list->GrReceipt->textMatrix(r, 1).isEmpty(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c) cells << list->GrReceipt->textMatrix(r, c);
        listed << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("ZETGR00000001|Mary Thomas|Rose Villa|Quiz Entry Fee|Cash|1500.00|"),
                                   QStringLiteral("ZETGR00000002|Joseph|Hill View|Advertisement|Cheque|250.13|")}));
    EXPECT_EQ(list->TxTotal->text(), QStringLiteral("1750.13"));
    // The 13 characters of a series number are never cut by their column: the text and
    // the margins a cell draws around it fit.
    const int margin = list->GrReceipt->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list->GrReceipt) + 1;
    EXPECT_GE(list->GrReceipt->columnWidth(1),
              QFontMetrics(list->GrReceipt->font()).horizontalAdvance(QStringLiteral("ZETGR00000002")) + 2 * margin);
    list->TxCode->setText(QStringLiteral("jo"));
    EXPECT_EQ(list->GrReceipt->currentRow(), 2);

    // The printed receipt is refused; the other one is cancelled.
    list->GrReceipt->setCurrentCell(2, 1);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    list->CmDelete_Click();
    EXPECT_EQ(testenv::prompter().last(), kPrintedReceipt);
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Critical);
    list->GrReceipt->setCurrentCell(1, 1);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    list->CmDelete_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT grec_no FROM circ_genreceipt WHERE grec_cancel_flag = 1 ORDER BY grec_no")),
              (QStringList{QStringLiteral("ZETGR00000001"), QStringLiteral("ZETGR00000003")}));
    // The cancelled receipt leaves the list and its total at once.
    EXPECT_EQ(list->GrReceipt->textMatrix(1, 1), QStringLiteral("ZETGR00000002"));
    EXPECT_EQ(list->GrReceipt->textMatrix(2, 1), QString());
    EXPECT_EQ(list->TxTotal->text(), QStringLiteral("250.13"));
    delete list;
}

TEST_F(GeneralTest, AddressesKeepTheirTextUnselectedListsShowAFailedFillPlainly)
{
    // The address lines do not select their text on focus; the other boxes do.
    frmCircGeneralReceipt s;
    s.show();
    QApplication::setActiveWindow(&s);
    enter(s, QStringLiteral("10"));
    for (QLineEdit* box : {s.TxAgentName, s.TxAddress1, s.TxAddress2, s.TxAddress3}) {
        box->deselect();
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->hasSelectedText(), box == s.TxAgentName) << box->objectName().toStdString();
    }

    // The calendar list's buttons stand New, Delete, View, Close.
    frmCalReceiptList cal;
    cal.show();
    QCoreApplication::processEvents();
    EXPECT_LT(cal.CmNew->x(), cal.CmDelete->x());
    EXPECT_LT(cal.CmDelete->x(), cal.CmView->x());
    EXPECT_LT(cal.CmView->x(), cal.CmClose->x());

    // A fill that fails shows the error in a plain box, on both day lists.
    frmGeneralReceiptList general;
    db().execRaw(QStringLiteral("RENAME TABLE circ_receipt TO circ_receipt_away, circ_genreceipt TO circ_genreceipt_away"));
    for (DayList* list : std::initializer_list<DayList*>{&general, &cal}) {
        testenv::prompter().clear();
        list->Refresh();
        EXPECT_EQ(testenv::prompter().shown.size(), 1u);
        if (!testenv::prompter().shown.empty()) {
            EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::None);
        }
    }
    db().execRaw(QStringLiteral("RENAME TABLE circ_receipt_away TO circ_receipt, circ_genreceipt_away TO circ_genreceipt"));
}

TEST_F(GeneralTest, PrintWritesTheGeneralLayoutAndFlagsTheReceipt)
{
    const QString words = mdlSotrava::AmountInWords(dec("1500"));
    const QString phones =
        QStringLiteral("\\R\\R\\R\\R\\R\\R\\R\\R") + sp(32) + QStringLiteral("0484-2222222") + sp(8) + sp(14) +
        QStringLiteral("0484-3333333") + sp(2);
    QStringList cash{phones, {}, {}, {}, {}, sp(67) + QStringLiteral("GENERAL") + sp(6),
                     sp(2) + QStringLiteral("\\DZETGR00000001") + sp(2) + QStringLiteral("\\d") + sp(50) +
                         QStringLiteral("05-Dec-2026") + sp(2),
                     {},
                     sp(20) + QStringLiteral("Mary Thomas, Rose Villa") + sp(32),
                     QStringLiteral("MG Road, Kochi") + sp(66),
                     words + sp(80 - int(words.size())),
                     {},
                     sp(17) + QStringLiteral("Quiz Entry Fee") + sp(26),
                     {},
                     QStringLiteral("\\E") + sp(5) + QStringLiteral("1500.00\\e"),
                     {}};
    while (cash.size() < 30) cash << QString();

    frmCircGeneralReceipt s;
    enter(s, QStringLiteral("1500"));
    s.CmNew_Click();
    ASSERT_FALSE(s.isEntryOpen());
    s.TxRecCount->setText(QStringLiteral("1"));
    s.CmPrint_Click();
    EXPECT_EQ(caltest::readPrintFile(QStringLiteral("rcpt.prn")), cash);
    EXPECT_EQ(value(QStringLiteral("SELECT grec_print_flag FROM circ_genreceipt")), QStringLiteral("1"));

    // A cheque: number and date on line 17, the bank box on line 19; 29 lines.
    GeneralReceiptSlip cheque{QStringLiteral("ZETGR00000001"), QDate(2026, 12, 5), QStringLiteral("Mary Thomas"),
                              QStringLiteral("Rose Villa"), QStringLiteral("MG Road"), QStringLiteral("Kochi"),
                              QStringLiteral("Quiz Entry Fee"), QStringLiteral("1500.00"), 1, QStringLiteral("123456"),
                              QDate(2026, 12, 1), QStringLiteral("State Bank, Kochi")};
    QStringList chequeLines = cash.mid(0, 16);
    chequeLines << sp(10) + QStringLiteral("123456") + sp(6) + sp(10) + QStringLiteral("01-Dec-2026") + sp(4) << QString()
                << QStringLiteral("State Bank, Kochi") + sp(23);
    while (chequeLines.size() < 29) chequeLines << QString();
    const QStringList phonesList{QStringLiteral("0484-2222222"), QStringLiteral("0484-3333333")};
    EXPECT_EQ(GeneralReceiptLines(cheque, phonesList), chequeLines);

    // A receipt never saved prints nothing.
    frmCircGeneralReceipt unsaved;
    enter(unsaved, QStringLiteral("10"));
    unsaved.CmCancel_Click();
    testenv::prompter().clear();
    unsaved.CmPrint_Click();
    EXPECT_EQ(testenv::prompter().last(), kPrintUnsaved);
}

// Print with a Nos box that asks for no copy says so and puts the focus in the box:
// nothing is printed or flagged, and the copies setting keeps the last number.
TEST_F(GeneralTest, PrintWithoutANumberOfCopiesAsksForIt)
{
    frmCircGeneralReceipt s;
    s.show();
    enter(s, QStringLiteral("500"));
    s.CmNew_Click();
    ASSERT_FALSE(s.isEntryOpen());
    plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("RecCount"), QStringLiteral("2"));
    for (const char* copies : {"", " ", "0", "abc"}) {
        SCOPED_TRACE(copies);
        QFile::remove(QDir(plat::appFolder()).filePath(kPrintFileName));
        testenv::prompter().clear();
        s.TxRecCount->setText(QString::fromLatin1(copies));
        testenv::click(s.CmPrint);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNoCopies});
        EXPECT_EQ(s.focusWidget(), s.TxRecCount);
        EXPECT_FALSE(QFile::exists(QDir(plat::appFolder()).filePath(kPrintFileName)));
        EXPECT_EQ(value(QStringLiteral("SELECT grec_print_flag FROM circ_genreceipt")), QStringLiteral("0"));
        EXPECT_EQ(plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("RecCount")), QStringLiteral("2"));
    }
    // One copy asked for: printed and flagged.
    testenv::prompter().clear();
    s.TxRecCount->setText(QStringLiteral("1"));
    testenv::click(s.CmPrint);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(caltest::readPrintFile(kPrintFileName).value(14), QStringLiteral("\\E") + sp(6) + QStringLiteral("500.00\\e"));
    EXPECT_EQ(value(QStringLiteral("SELECT grec_print_flag FROM circ_genreceipt")), QStringLiteral("1"));
}

} // namespace
