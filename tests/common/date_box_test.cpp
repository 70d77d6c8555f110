// The shared date box: the dates it takes (1 January 1990 to 31 December 2099, a
// person's dates from 1900), and typing a date after a click or the focus, with or
// without separators, the month as its name or its number, on a box with and without a
// calendar to pick from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "common/controls.h"
#include "common/date_box.h"
#include "tests/support/test_env.h"

namespace {

/// The queued work (the selection after a click or the focus) done.
void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

/// Characters typed as the keyboard sends them to the focused box.
void typeInto(QWidget* box, const QString& text)
{
    for (QChar c : text) {
        int key = Qt::Key_unknown;
        if (c.isDigit()) key = Qt::Key_0 + c.digitValue();
        else if (c.isLetter()) key = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else if (c == u'-') key = Qt::Key_Minus;
        else if (c == u'/') key = Qt::Key_Slash;
        else if (c == u'.') key = Qt::Key_Period;
        else if (c == u' ') key = Qt::Key_Space;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

struct Screen {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QDateEdit* box;
    explicit Screen(bool popup)
        : box(popup ? common::makeDateBox(&window, QStringLiteral("DtPopup"), QDate(2026, 12, 18))
                    : common::makeDateBox(&window, QStringLiteral("DtPlain"), common::Twips{300, 600, 1900, 300}))
    {
        box->setDate(QDate(2026, 12, 18));
        before->move(0, 0);
        box->move(0, 40);
        box->resize(160, 26);
        window.resize(400, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
    }
    /// Focus elsewhere, then into the box the way `how` says; the queued selection settles.
    void enter(const char* how)
    {
        before->setFocus();
        settle();
        if (QLatin1String(how) == QLatin1String("tab")) {
            box->setFocus(Qt::TabFocusReason);
        } else {
            // A click on the text inside the box, at the month or at the year: the box
            // takes the focus, the caret goes where the click landed.
            QLineEdit* text = box->findChild<QLineEdit*>();
            const QPointF at(QLatin1String(how) == QLatin1String("click month") ? 40 : 100, box->height() / 2);
            box->setFocus(Qt::MouseFocusReason);
            QMouseEvent press(QEvent::MouseButtonPress, at, text->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(text, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, text->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(text, &release);
        }
        settle();
    }
};

} // namespace

TEST(DateBoxTest, TakesTheEntryDatesOnlyAndAPersonsDatesFrom1900)
{
    Screen s(false);
    EXPECT_EQ(s.box->displayFormat(), QStringLiteral("dd-MMM-yyyy"));
    for (const QDate& d : {QDate(1752, 9, 14), QDate(1900, 1, 1), QDate(1989, 12, 31)}) {
        s.box->setDate(d);
        EXPECT_EQ(s.box->date(), QDate(1990, 1, 1)) << d.toString().toStdString();
    }
    s.box->setDate(QDate(9999, 12, 31));
    EXPECT_EQ(s.box->date(), QDate(2099, 12, 31));
    s.box->setDate(QDate(1990, 1, 1));
    EXPECT_EQ(s.box->date(), QDate(1990, 1, 1));

    // Typed: a year outside is not taken.
    s.box->setDate(QDate(2026, 12, 18));
    s.enter("tab");
    typeInto(s.box, QStringLiteral("05-Mar-1900"));
    EXPECT_EQ(s.box->date().year(), 2026);

    common::AllowPersonalDates(s.box);
    s.box->setDate(QDate(1962, 4, 2));
    EXPECT_EQ(s.box->date(), QDate(1962, 4, 2));
}

TEST(DateBoxTest, ADateIsTypedAfterAClickOrTheFocusInEveryWay)
{
    struct Case {
        const char* how;
        const char* typed;
        QDate date;
    };
    const Case cases[] = {
        {"click year", "05", QDate(2026, 12, 5)},  // a click selects the day, wherever it lands
        {"click month", "05", QDate(2026, 12, 5)},
        {"tab", "05", QDate(2026, 12, 5)},
        {"tab", "05-Mar-2025", QDate(2025, 3, 5)},
        {"tab", "05mar2025", QDate(2025, 3, 5)},
        {"click month", "5-3-2025", QDate(2025, 3, 5)},
        {"tab", "05/03/2025", QDate(2025, 3, 5)},
        {"click year", "1-2-2024", QDate(2024, 2, 1)},
        {"tab", "31 12 1999", QDate(1999, 12, 31)},
        {"tab", "7.11.2031", QDate(2031, 11, 7)},
    };
    for (bool popup : {false, true}) {
        Screen s(popup);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(popup ? "with a calendar, " : "") + c.how + " " + c.typed);
            s.box->setDate(QDate(2026, 12, 18));
            s.enter(c.how);
            ASSERT_TRUE(s.box->hasFocus());
            EXPECT_EQ(s.box->currentSection(), QDateTimeEdit::DaySection);
            typeInto(s.box, QString::fromLatin1(c.typed));
            EXPECT_EQ(s.box->date(), c.date);
        }
    }
}
