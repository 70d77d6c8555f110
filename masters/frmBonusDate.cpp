/*
 * Shows and saves the three bonus days of one month. A change of either picker reloads the boxes
 * from circ_dlybonusdate, and each change of a box's text, typed or loaded, runs CheckBox, which
 * writes the full date beside it or reports why it cannot. The boxes hold only day numbers;
 * BoxDate joins them with the picked month and year, both for the check and for the save.
 * CmUpdate_Click tests all three again before it touches the database, since a failed check while
 * typing leaves the text in its box.
 */
#include "masters/frmBonusDate.h"

#include <QKeyEvent>
#include <QLocale>

#include "common/calendar.h"
#include "common/audit.h"
#include "common/context.h"
#include "common/textproc.h"
#include "platform/db.h"
#include "platform/flex_grid.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {
QRect tw(int left, int top, int width, int height) { return plat::twipsRect(left, top, width, height); }

/// "05-Mar-2024, Tuesday".
QString dateWithWeekday(const QDate& d)
{
    return plat::shortDate(d) + QStringLiteral(", ") + plat::formatDate(d, QStringLiteral("dddd"));
}

/// A picker that shows only part of a date, in English whatever the workstation's locale.
QDateEdit* makePicker(QWidget* parent, const QString& name, const QString& format)
{
    auto* p = new QDateEdit(parent);
    p->setObjectName(name);
    p->setLocale(QLocale::c());
    p->setDisplayFormat(format);
    // Keeps the picked year between 1901 and 2099.
    p->setDateRange(QDate(1901, 1, 1), QDate(2099, 12, 31));
    return p;
}
} // namespace

frmBonusDate::frmBonusDate(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBonusDate"));
    setWindowTitle(QStringLiteral("Bonus Date Master"));
    // Closing the window deletes it, so it must be created with new, and a pointer to it is not
    // valid after close().
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    setFont(plat::FlexGrid::defaultFont());
    setFixedSize(plat::twipsToPx(6600), plat::twipsToPx(3660));

    Label1 = plat::makeTitleLabel(this, QStringLiteral("Label1"), QStringLiteral("Bonus Date Master"));
    Label1->setGeometry(tw(30, 0, 6540, 345));

    auto label = [this](const QString& name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        // Label and box share a middle line: the label is 255 high and starts 30 lower, 30 + 127.5
        // = 157.5, which is half of the box's 315.
        l->setGeometry(tw(240, top + 30, 1800, 255));
        return l;
    };
    label(QStringLiteral("Label2"), QStringLiteral("Month"), 570);
    label(QStringLiteral("Label3"), QStringLiteral("Year"), 975);
    label(QStringLiteral("Label4"), QStringLiteral("First Bonus Date"), 1455);
    label(QStringLiteral("Label5"), QStringLiteral("Second Bonus Date"), 1860);
    label(QStringLiteral("Label6"), QStringLiteral("Third Bonus Date"), 2265);

    const QDate today = QDate::currentDate();
    DtMonth = makePicker(this, QStringLiteral("DtMonth"), QStringLiteral("MMMM"));
    // Day 1 exists in every month, so the hidden day never stands in the way of a month change.
    // The year set here is not used; PickedYear reads DtYear.
    DtMonth->setDate(QDate(today.year(), today.month(), 1));
    DtMonth->setGeometry(tw(2100, 570, 1800, 315));
    DtYear = makePicker(this, QStringLiteral("DtYear"), QStringLiteral("yyyy"));
    DtYear->setDate(QDate(today.year(), 1, 1));
    DtYear->setGeometry(tw(2100, 975, 1800, 315));

    auto dayBox = [this](const QString& name, int top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        e->setGeometry(tw(2100, top, 600, 315));
        return e;
    };
    auto dateLabel = [this](const QString& name, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(tw(2850, top + 30, 3600, 255));
        return l;
    };
    TxFirstBonusDate = dayBox(QStringLiteral("TxFirstBonusDate"), 1455);
    LbFirstBonusDate = dateLabel(QStringLiteral("LbFirstBonusDate"), 1455);
    TxSecondBonusDate = dayBox(QStringLiteral("TxSecondBonusDate"), 1860);
    LbSecondBonusDate = dateLabel(QStringLiteral("LbSecondBonusDate"), 1860);
    TxThirdBonusDate = dayBox(QStringLiteral("TxThirdBonusDate"), 2265);
    LbThirdBonusDate = dateLabel(QStringLiteral("LbThirdBonusDate"), 2265);

    CmUpdate = new QPushButton(QStringLiteral("Update"), this);
    CmUpdate->setObjectName(QStringLiteral("CmUpdate"));
    // Outside a QDialog this is off by default; with it on, Enter presses the button that has the
    // focus.
    CmUpdate->setAutoDefault(true);
    CmUpdate->setGeometry(tw(2100, 2910, 1125, 405));
    CmClose = new QPushButton(QStringLiteral("Close"), this);
    CmClose->setObjectName(QStringLiteral("CmClose"));
    CmClose->setAutoDefault(true);
    CmClose->setGeometry(tw(3345, 2910, 1125, 405));

    setTabOrder(DtMonth, DtYear);
    setTabOrder(DtYear, TxFirstBonusDate);
    setTabOrder(TxFirstBonusDate, TxSecondBonusDate);
    setTabOrder(TxSecondBonusDate, TxThirdBonusDate);
    setTabOrder(TxThirdBonusDate, CmUpdate);
    setTabOrder(CmUpdate, CmClose);

    // Connected after the pickers got their first dates, so setting those did not start a load;
    // Form_Load at the end does the first one.
    plat::onSignal(DtMonth, &QDateEdit::dateChanged, this, [this] { DtMonth_Change(); });
    plat::onSignal(DtYear, &QDateEdit::dateChanged, this, [this] { DtYear_Change(); });
    plat::onSignal(TxFirstBonusDate, &QLineEdit::textChanged, this, [this] { TxFirstBonusDate_Change(); });
    plat::onSignal(TxSecondBonusDate, &QLineEdit::textChanged, this, [this] { TxSecondBonusDate_Change(); });
    plat::onSignal(TxThirdBonusDate, &QLineEdit::textChanged, this, [this] { TxThirdBonusDate_Change(); });
    plat::onSignal(CmUpdate, &QPushButton::clicked, this, [this] { CmUpdate_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });

    // Select-on-focus for the boxes; the Enter walk is the screen's own (installed last,
    // so it sees the key first): month, year, first, second, third, and there it stops.
    plat::installEntryKeys(this);
    for (QWidget* w : std::initializer_list<QWidget*>{DtMonth, DtYear, TxFirstBonusDate, TxSecondBonusDate,
                                                      TxThirdBonusDate})
        w->installEventFilter(this);

    Form_Load();
}


// Moves the focus on a plain Enter and swallows the key by returning true, so neither the box nor
// a filter installed earlier sees it. Enter with a modifier, and other keys, go on as usual.
bool frmBonusDate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier) {
            QWidget* next = nullptr;
            if (watched == DtMonth) next = DtYear;
            else if (watched == DtYear) next = TxFirstBonusDate;
            else if (watched == TxFirstBonusDate) next = TxSecondBonusDate;
            else if (watched == TxSecondBonusDate) next = TxThirdBonusDate;
            else if (watched != TxThirdBonusDate) return QWidget::eventFilter(watched, event);
            if (next) next->setFocus(Qt::TabFocusReason);
            return true; // Enter in the third box does nothing
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBonusDate::Form_Load() { LoadBonusDates(); }

// Turns the box's text into a date or an invalid QDate; it shows no message, so callers can word
// their own. In February 2024 "29" is valid and "30" is not, while in February 2023 "29" is
// invalid too.
QDate frmBonusDate::BoxDate(const QLineEdit* box) const
{
    const QString t = box->text().trimmed();
    if (t.isEmpty()) return {};
    // toInt alone would also accept a sign, as in "+5", so only the digits 0 to 9 are let through.
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9') return {};
    bool ok = false;
    const int day = t.toInt(&ok);
    // Digits alone can still be too large for an int, such as "99999999999".
    if (!ok) return {};
    return QDate(PickedYear(), PickedMonth(), day); // invalid for a day the month lacks
}

// Fills the boxes through setText, so the change handlers write the labels and run the third box's
// holiday check as if the days had been typed. When the query fails or finds no row, the boxes
// stay empty.
void frmBonusDate::LoadBonusDates()
{
    // Empty first, so a day equal to the one shown is checked again against the new month
    // (and days typed for another month never stand under this one).
    const std::initializer_list<QLineEdit*> boxes{TxFirstBonusDate, TxSecondBonusDate, TxThirdBonusDate};
    // QLineEdit sends textChanged only when its text really changes. Without this step, going from
    // a month with day 5 to another with day 5 would leave the old month's date in the label.
    for (QLineEdit* box : boxes) box->clear();
    plat::Rows rows;
    try {
        rows = plat::Db::shared().query(
            QStringLiteral("SELECT bonus_first_date, bonus_second_date, bonus_third_date FROM circ_dlybonusdate "
                           "WHERE bonus_month = ? AND bonus_year = ?"),
            {PickedMonth(), PickedYear()});
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    if (rows.empty()) return;
    int i = 0;
    for (QLineEdit* box : boxes) {
        // The select list and the boxes run in the same order: first, second, third. A stored 5
        // March 2024 puts "5" in the box, and its handler then shows "05-Mar-2024, Tuesday". A
        // null date leaves its box empty.
        const QDate d = rows[0].date(i++);
        box->setText(d.isValid() ? QString::number(d.day()) : QString());
    }
}

void frmBonusDate::CheckBox(QLineEdit* box, QLabel* label, bool holidayCheck)
{
    // Cleared before any test, so each early return leaves no date from an earlier text beside the
    // box.
    label->clear();
    // Empty is accepted silently, which lets LoadBonusDates clear the boxes without messages. A
    // box holding only blanks is not empty here and is reported as invalid.
    if (box->text().isEmpty()) return;
    const QDate d = BoxDate(box);
    if (!d.isValid()) {
        plat::MsgBox(kInvalidWhileTyping, plat::Buttons::Ok, plat::Icon::Information);
        box->setFocus();
        return;
    }
    // Comes after the validity test, so the holiday lookup is only asked about a real date.
    if (holidayCheck) {
        bool holiday = false;
        try {
            holiday = mdlSotrava::IsPublishingHoliday(plat::Db::shared(), d);
        } catch (const plat::DbError& e) {
            // Not known to be a working day: told, and the label stays empty as for a holiday.
            plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
            box->setFocus();
            return;
        }
        if (holiday) {
            plat::MsgBox(kHoliday, plat::Buttons::Ok, plat::Icon::Information);
            box->setFocus();
            return;
        }
    }
    label->setText(dateWithWeekday(d));
}

void frmBonusDate::TxFirstBonusDate_Change() { CheckBox(TxFirstBonusDate, LbFirstBonusDate, false); }
void frmBonusDate::TxSecondBonusDate_Change() { CheckBox(TxSecondBonusDate, LbSecondBonusDate, false); }
void frmBonusDate::TxThirdBonusDate_Change() { CheckBox(TxThirdBonusDate, LbThirdBonusDate, true); }

void frmBonusDate::CmUpdate_Click()
{
    // All three days must make dates of the month: a row is never saved with a date
    // missing or impossible. A third date on a holiday was warned of as it was typed
    // and is saved as it stands.
    QDate dates[3];
    int i = 0;
    for (QLineEdit* box : {TxFirstBonusDate, TxSecondBonusDate, TxThirdBonusDate}) {
        dates[i] = BoxDate(box);
        // Stops at the first bad box, before the database is used. In April, days 5, 15 and 31
        // give a message for the third box, and nothing is written.
        if (!dates[i].isValid()) {
            plat::MsgBox(kInvalidOnUpdate, plat::Buttons::Ok, plat::Icon::Information);
            box->setFocus();
            return;
        }
        ++i;
    }
    const auto& c = mdlSotrava::ctx();
    try {
        // One row per month and year for every unit: the first Update inserts it, a later
        // one (from any unit) rewrites the three dates and keeps the unit and created_*.
        const plat::Db db = plat::Db::shared();
        plat::Transaction tx(db);
        // Names and values are two lists matched by position, so a column added to one needs its
        // value at the same place in the other.
        plat::ColumnValues v{{QStringLiteral("unit_code"), QStringLiteral("bonus_month"), QStringLiteral("bonus_year"),
                              QStringLiteral("bonus_first_date"), QStringLiteral("bonus_second_date"),
                              QStringLiteral("bonus_third_date")},
                             {c.CurrentUnitCode, PickedMonth(), PickedYear(), plat::dbDate(dates[0]),
                              plat::dbDate(dates[1]), plat::dbDate(dates[2])}};
        // Must come before the insert so that what it adds to v is part of the new row.
        common::addCreated(v);
        // VALUES(column) is MySQL's form for the value the insert would have stored. Only the
        // three dates are named in the update part, so the other columns of an existing row keep
        // what they have.
        db.insert(QStringLiteral("circ_dlybonusdate"), v,
                  QStringLiteral("bonus_first_date = VALUES(bonus_first_date), bonus_second_date = "
                                 "VALUES(bonus_second_date), bonus_third_date = VALUES(bonus_third_date)"));
        // Reached only when the insert did not throw. Success shows no message; after an error the
        // boxes keep their days, so Update can be pressed again.
        tx.commit();
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
    }
}
