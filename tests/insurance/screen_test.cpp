// The enrolment screen as the user works it: its opening values and the cover period,
// the states and their keys, Edit only on a stored enrolment of the unit, the
// hand-offs that never drop an entry, the agent and promoter pickers, the Enter chain,
// and persons typed into the grid through the cell editor.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

#include "common/code_box.h"
#include "insurance/enrolment.h"
#include "insurance/enrolment_print.h"
#include "tests/insurance/insurance_fixture.h"

namespace {

using instest::InsuranceTest;
using instest::pressFocused;
using instest::typeText;
using namespace insurance;

class ScreenTest : public InsuranceTest {};

TEST_F(ScreenTest, OpeningValuesAndTheCoverPeriod)
{
    frmInsurance f;
    f.CmCancel_Click();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(f.DtIns->date(), today);
    EXPECT_EQ(f.DTFrom->date(), today.addDays(3));
    EXPECT_EQ(f.DTTo->date(), today.addDays(367));
    EXPECT_EQ(f.CbType->currentText(), QStringLiteral("Direct"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Insurance"));
    QStringList headings;
    for (int c = 0; c < kGridCols; ++c) headings << f.GrIns->textMatrix(0, c);
    EXPECT_EQ(headings, (QStringList{"", "Sl.No", "Name of Person", "Age", "M/F", "Nominee's Name", "Relationship",
                                     "Acc. Pre", "Marriage Pre", "Edu. Pre", "PH Pre", "R.A Premium", "", ""}));
    EXPECT_EQ(f.GrIns->rows(), 10);
    EXPECT_EQ(f.GrIns->textMatrix(9, kColSlNo), QStringLiteral("9"));
    // The view state: nothing to type into, Print and Close open, no Edit without an enrolment.
    EXPECT_FALSE(f.TxSubName->isEnabled());
    EXPECT_FALSE(f.GrIns->isEnabled());
    EXPECT_FALSE(f.DtIns->isEnabled());
    EXPECT_TRUE(f.CmPrint->isEnabled());
    EXPECT_FALSE(f.CmEdit->isEnabled());
    EXPECT_FALSE(f.CmCancel->isEnabled());

    // 364 days on from the From date, not a calendar year less a day.
    const std::pair<QDate, QDate> periods[] = {
        {QDate(2006, 4, 1), QDate(2007, 3, 31)},
        {QDate(2007, 4, 1), QDate(2008, 3, 30)},
        {QDate(2008, 1, 13), QDate(2009, 1, 11)},
    };
    for (const auto& [from, to] : periods) {
        f.DTFrom->setDate(from);
        EXPECT_EQ(f.DTTo->date(), to) << from.toString().toStdString();
    }
    // The To date may then be changed freely.
    f.DTTo->setDate(QDate(2008, 12, 31));
    EXPECT_EQ(f.DTFrom->date(), QDate(2008, 1, 13));
}

TEST_F(ScreenTest, NewKeepsTheDatesAndTheMarkAndForgetsTheRest)
{
    frmInsurance f;
    fillNew(f);
    f.ChNew->setChecked(true);
    f.DTFrom->setDate(QDate(2008, 1, 13));
    f.CbType->setCurrentIndex(3);
    f.CmNew_Click();
    ASSERT_FALSE(f.isEntryOpen());
    f.CmNew_Click();
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(f.LbInsCode->text(), QStringLiteral("ZININ00000002"));
    EXPECT_TRUE(f.ChNew->isChecked());
    EXPECT_EQ(f.DTFrom->date(), QDate(2008, 1, 13));
    EXPECT_EQ(f.DTTo->date(), QDate(2009, 1, 11));
    EXPECT_EQ(f.CbType->currentText(), QStringLiteral("Direct"));
    for (QLineEdit* b : {f.TxSubName, f.TxSubAdd1, f.TxSubPIN, f.TxSubFamilyNos, f.TxSubIncome, f.TxAgentCode,
                         f.TxAgentName, f.TxAgentLocation, f.TxAgentPhone, f.TxPromoterCode, f.TxPromoterName,
                         f.TxAltPromoterCode, f.TxAltPromoterName, f.TxTotal})
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
    EXPECT_EQ(f.LbSerialNo->text(), QString());  // it went with the agent's code
    EXPECT_EQ(f.Persons.personCount(), 0);
    EXPECT_EQ(f.GrIns->textMatrix(1, kColName), QString());
    EXPECT_EQ(f.GrIns->textMatrix(4, kColSlNo), QStringLiteral("4"));

    // New followed by Cancel leaves no enrolment to edit.
    f.CmCancel_Click();
    EXPECT_FALSE(f.CmEdit->isEnabled());
    testenv::prompter().clear();
    f.Form_KeyDown(Qt::Key_F3);
    EXPECT_FALSE(f.isEntryOpen());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
}

TEST_F(ScreenTest, TheKeysOfTheStates)
{
    QPointer<frmInsurance> f = new frmInsurance;
    f->show();
    QApplication::setActiveWindow(f);
    f->CmCancel_Click();
    // F5 in the view state starts a New; F3 there does nothing without an enrolment.
    testenv::pressKey(f, f->CmNew, Qt::Key_F3);
    EXPECT_FALSE(f->isEntryOpen());
    testenv::pressKey(f, f->CmNew, Qt::Key_F5);
    ASSERT_TRUE(f->isEntryOpen());
    EXPECT_EQ(QApplication::focusWidget(), f->TxSubName);
    EXPECT_TRUE(f->DtIns->isEnabled());
    EXPECT_FALSE(f->CmPrint->isEnabled());
    // F2 in the entry state saves (here: its first check refuses).
    testenv::pressKey(f, f->TxSubName, Qt::Key_F2);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNoSubscriber});
    // F7 in the entry state: only a stored enrolment prints.
    testenv::prompter().clear();
    testenv::pressKey(f, f->TxSubName, Qt::Key_F7);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kPrintStoredOnly});
    // F8 cancels; what was typed stays on the screen.
    f->TxSubName->setText(QStringLiteral("Ravi"));
    testenv::pressKey(f, f->TxSubName, Qt::Key_F8);
    EXPECT_FALSE(f->isEntryOpen());
    EXPECT_EQ(f->TxSubName->text(), QStringLiteral("Ravi"));
    // Esc closes, in either state, without a question.
    testenv::pressKey(f, f->CmNew, Qt::Key_F2);
    ASSERT_TRUE(f->isEntryOpen());
    testenv::pressKey(f, f->TxSubName, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    delete f.data();
}

TEST_F(ScreenTest, HandOffsNeverDropAnEntry)
{
    frmInsurance f;
    fillNew(f);
    testenv::prompter().clear();
    // The tool bar's New on an open entry: refused, nothing saved, nothing lost.
    EXPECT_FALSE(f.NewEnrolment());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kEntryOpen});
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(count(QStringLiteral("insurance")), 0);
    EXPECT_EQ(f.TxSubName->text(), QStringLiteral("  Ravi Kumar "));
    // A list's enrolment likewise.
    testenv::prompter().clear();
    EXPECT_FALSE(f.loadRecord(QStringLiteral("ZININ00000001")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kEntryOpen});
    EXPECT_TRUE(f.isEntryOpen());

    // Once saved, a New and a hand-off go through.
    f.CmNew_Click();
    ASSERT_FALSE(f.isEntryOpen());
    EXPECT_TRUE(f.NewEnrolment());
    EXPECT_TRUE(f.isEntryOpen());
    f.CmCancel_Click();
    EXPECT_TRUE(f.loadRecord(QStringLiteral("ZININ00000001")));
    EXPECT_EQ(f.TxSubName->text(), QStringLiteral("Ravi Kumar"));
    EXPECT_TRUE(f.CmEdit->isEnabled());
    f.Form_KeyDown(Qt::Key_F3);
    EXPECT_EQ(f.state(), common::EntryFrame::State::Edit);
}

TEST_F(ScreenTest, TheAgentAndPromoterPickers)
{
    QPointer<frmInsurance> f = new frmInsurance;
    f->show();
    QApplication::setActiveWindow(f);
    f->CmNew_Click();
    // The agents of the product and scheme whose code begins with the text; the agent's
    // details come whichever of Shift, Ctrl and Alt is held with F1.
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        SCOPED_TRACE(int(held));
        f->TxAgentCode->setText(QStringLiteral("A00"));
        pickingFirstRow([&] { testenv::pressKey(f, f->TxAgentCode, Qt::Key_F1, held); });
        EXPECT_EQ(f->TxAgentCode->text(), QStringLiteral("A001"));
        EXPECT_EQ(f->TxAgentName->text(), QStringLiteral("Anil"));
        EXPECT_EQ(f->LbSerialNo->text(), QStringLiteral("S1"));
        EXPECT_EQ(f->TxAgentLocation->text(), QStringLiteral("Kannur"));
        EXPECT_EQ(f->TxAgentPhone->text(), QStringLiteral("0497-2700"));
        EXPECT_EQ(f->TxPromoterCode->text() + "/" + f->TxPromoterName->text(), QStringLiteral("P01/Prakash"));
        EXPECT_EQ(f->TxAltPromoterCode->text() + "/" + f->TxAltPromoterName->text(), QStringLiteral("P01/Prakash"));
        EXPECT_EQ(f->focusWidget(), f->TxAgentPhone);
    }
    EXPECT_TRUE(f->TxAgentName->isReadOnly());

    // The alternate promoter: the unit's promoters by name (Philip before Prakash); Delete empties it.
    pickingFirstRow([&] { testenv::pressKey(f, f->TxAltPromoterCode, Qt::Key_F1); });
    EXPECT_EQ(f->TxAltPromoterCode->text() + "/" + f->TxAltPromoterName->text(), QStringLiteral("P02/Philip"));
    testenv::pressKey(f, f->TxAltPromoterCode, Qt::Key_Delete);
    EXPECT_EQ(f->TxAltPromoterCode->text() + f->TxAltPromoterName->text(), QString());

    // Typing into the code empties what was taken with it, the serial number too.
    f->TxAgentCode->setText(QStringLiteral("A0011"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->TxAgentName, f->TxAgentLocation, f->TxAgentPhone,
                                                      f->TxPromoterCode, f->TxPromoterName}) {
        auto* b = qobject_cast<QLineEdit*>(w);
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
    }
    EXPECT_EQ(f->LbSerialNo->text(), QString());
    // A code no agent of the scheme begins with: no picker, all three empty.
    f->TxAgentCode->setText(QStringLiteral("A003"));
    testenv::pressKey(f, f->TxAgentCode, Qt::Key_F1);
    EXPECT_EQ(f->TxAgentCode->text() + f->TxAgentName->text() + f->LbSerialNo->text(), QString());
    // An agent without a promoter empties both promoters.
    f->TxAgentCode->setText(QStringLiteral("A002"));
    pickingFirstRow([&] { f->TxAgentCode_F1(); });
    EXPECT_EQ(f->TxAgentName->text(), QStringLiteral("Babu"));
    EXPECT_EQ(f->TxPromoterCode->text() + f->TxAltPromoterCode->text(), QString());
    delete f.data();
}

TEST_F(ScreenTest, TheEnterChainAndAPersonTypedIn)
{
    QPointer<frmInsurance> f = new frmInsurance;
    f->show();
    QApplication::setActiveWindow(f);
    f->CmNew_Click();
    ASSERT_EQ(QApplication::focusWidget(), f->TxSubName);
    // Enter walks the subscriber's boxes; the number of members and the income are needed.
    std::vector<QString> visited;
    for (int i = 0; i < 8; ++i) {
        pressFocused(Qt::Key_Return);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, (std::vector<QString>{"TxSubAdd1", "TxSubAdd2", "TxSubAdd3", "TxSubPIN", "TxSubPhone",
                                             "TxSubQual", "TxSubOccupation", "TxSubFamilyNos"}));
    typeText(QStringLiteral("a0"));  // letters are not taken
    EXPECT_EQ(f->TxSubFamilyNos->text(), QStringLiteral("0"));
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->TxSubFamilyNos);
    typeText(QStringLiteral("4"));
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->TxSubIncome);
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->TxSubIncome);
    typeText(QStringLiteral("9000"));
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->TxAgentCode);
    for (const char* next : {"TxAgentLocation", "TxAgentPhone", "CbType", "ChNew", "DTFrom", "DTTo"}) {
        pressFocused(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    // The promoter code moves on only when it holds a code.
    testenv::pressKey(f, f->TxPromoterCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->TxPromoterCode);
    f->TxPromoterCode->setText(QStringLiteral("P01"));
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->TxAltPromoterCode);
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->CbType);

    // Enter in the To date puts the editor on row 1's name; a person is typed in.
    testenv::pressKey(f, f->DTTo, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->TxMove);
    EXPECT_TRUE(f->TxMove->isVisible());
    EXPECT_EQ(f->Persons.currentRow(), 1);
    EXPECT_EQ(f->Persons.currentCol(), kColName);
    const QRect cell = f->GrIns->cellRect(1, kColName);
    EXPECT_EQ(f->TxMove->geometry().topLeft(), f->GrIns->viewport()->mapTo(f, cell.topLeft()));
    EXPECT_EQ(f->TxMove->width(), cell.width());
    for (const char* text : {"Ravi", "4x0", "f", "Mini", "h"}) {
        typeText(QString::fromLatin1(text));
        pressFocused(Qt::Key_Return);
    }
    typeText(QStringLiteral("25"));
    pressFocused(Qt::Key_Right);  // row 1: Acc. Pre, then PH Pre
    EXPECT_EQ(f->Persons.currentCol(), kColPH);
    EXPECT_EQ(f->TxMove->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    typeText(QStringLiteral("15"));
    pressFocused(Qt::Key_Return);
    typeText(QStringLiteral("10"));
    pressFocused(Qt::Key_Return);
    QStringList row;
    for (int c = kColName; c < kGridCols; ++c) row << f->GrIns->textMatrix(1, c);
    EXPECT_EQ(row, (QStringList{"Ravi", "40", "Female", "Mini", "Husband", "25.00", "0.00", "0.00", "15.00", "10.00",
                                "2", "8"}));
    EXPECT_EQ(f->TxTotal->text(), QStringLiteral("50.00"));
    EXPECT_EQ(f->Persons.currentRow(), 2);
    EXPECT_EQ(f->TxMove->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Shift+Delete removes the row under the editor and cuts nothing: the editor shows
    // the name of the person who moved up, selected.
    f->Persons.setCell(2, kColName, QStringLiteral("Mini"));
    f->Persons.goTo(1, kColName);
    f->PlaceCellEditor();
    f->TxMove->setText(QStringLiteral("Ravi"));
    f->TxMove->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    pressFocused(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(f->GrIns->textMatrix(1, kColName), QStringLiteral("Mini"));
    EXPECT_EQ(f->GrIns->textMatrix(2, kColName), QString());
    EXPECT_EQ(f->TxTotal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f->TxMove->text(), QStringLiteral("Mini"));
    EXPECT_EQ(f->TxMove->selectedText(), QStringLiteral("Mini"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("on the clipboard"));

    // A click elsewhere goes to the first row without a name; leaving the editor hides it.
    f->Persons.setCell(1, kColName, QStringLiteral("Ravi"));
    f->GrIns->setCurrentCell(5, kColAge);
    emit f->GrIns->clicked();
    EXPECT_EQ(f->Persons.currentRow(), 2);
    EXPECT_EQ(f->Persons.currentCol(), kColName);
    EXPECT_EQ(QApplication::focusWidget(), f->TxMove);
    f->TxSubName->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(f->TxMove->isVisible());
    // The view state takes the editor out of use.
    f->Persons.goTo(1, kColName);
    f->PlaceCellEditor();
    f->CmCancel_Click();
    EXPECT_FALSE(f->TxMove->isVisible());
    EXPECT_FALSE(f->GrIns->isEnabled());
    delete f.data();
}

} // namespace

TEST_F(ScreenTest, APasteIntoTheAgeOrAPremiumTakesOnlyWhatItsKeysType)
{
    frmInsurance f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.CmNew_Click();
    testenv::pressKey(&f, f.DTTo, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.TxMove);
    auto paste = [&f](const char* text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        f.TxMove->selectAll();
        f.TxMove->paste();
        return f.TxMove->text();
    };
    EXPECT_EQ(paste("-5 Ravi"), QStringLiteral("-5 Ravi"));  // a name takes any text
    f.TxMove->setText(QStringLiteral("Ravi"));
    pressFocused(Qt::Key_Return);
    ASSERT_EQ(f.Persons.currentCol(), kColAge);
    for (const char* refused : {"-5", "4x0", "1.5"}) EXPECT_EQ(paste(refused), QString()) << refused;
    EXPECT_EQ(paste("40"), QStringLiteral("40"));
    pressFocused(Qt::Key_Return);
    for (const char* text : {"f", "Mini", "h"}) {
        typeText(QString::fromLatin1(text));
        pressFocused(Qt::Key_Return);
    }
    ASSERT_EQ(f.Persons.currentCol(), kColAcc);
    f.TxMove->clear();
    for (const char* refused : {"-60", "12.345", "1,000"}) EXPECT_EQ(paste(refused), QString()) << refused;
    EXPECT_EQ(paste("60"), QStringLiteral("60"));
    pressFocused(Qt::Key_Return);
    EXPECT_EQ(f.Persons.cell(1, kColAge), QStringLiteral("40"));
    EXPECT_EQ(f.Persons.cell(1, kColAcc), QStringLiteral("60.00"));
}

namespace {

/// The boxes of a screen that show their text selected without holding the focus.
QStringList selectedWithoutFocus(const QWidget* screen)
{
    QStringList out;
    for (const QLineEdit* box : screen->findChildren<QLineEdit*>())
        if (box->hasSelectedText() && !box->hasFocus())
            out << (box->objectName().isEmpty() ? box->parentWidget()->objectName() : box->objectName());
    return out;
}

TEST_F(ScreenTest, NoBoxShowsItsTextSelectedWithoutTheFocus)
{
    auto* f = new frmInsurance;
    f->show();
    QApplication::setActiveWindow(f);
    fillNew(*f);
    f->CmNew_Click();
    ASSERT_FALSE(f->isEntryOpen());
    ASSERT_TRUE(f->loadRecord(QStringLiteral("ZININ00000001")));
    // Edit, Cancel, Edit again, each by its key on the focused box or button (New/Save
    // holds the focus once the enrolment is loaded).
    QApplication::setActiveWindow(f);
    f->CmNew->setFocus();
    QApplication::processEvents();
    struct Step {
        const char* what;
        int key;
        bool open;
    };
    for (const Step& s : {Step{"Edit", Qt::Key_F3, true}, Step{"Cancel", Qt::Key_F8, false},
                          Step{"Edit again", Qt::Key_F3, true}, Step{"Cancel again", Qt::Key_F8, false}}) {
        SCOPED_TRACE(s.what);
        pressFocused(s.key);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(f->isEntryOpen(), s.open);
        EXPECT_EQ(selectedWithoutFocus(f).join(QLatin1Char(',')), QString());
    }
    delete f;
}

} // namespace
