#pragma once
// The billing period box of the bill, ledger and report screens: F1 in the period box
// lists the billed periods of a unit (the "BILL" rows of circ_finalize, each the last
// day of a period and its text "01-Mar-2009 To 31-Mar-2009"), and the pick sets the
// period box, From and To.
//
// What the screens vary, the binding takes as its description (BilledPeriodSpec):
//   - whose periods: the current product's, or those of the Vesper paper when it is
//     the current product and of the daily for every other product (the bill screens:
//     the calendar's and the weekly's bill lines are written by the daily's run);
//     of the current unit, or of the unit in another box;
//   - From, from the picked period's last day E: by product (E less six days for the
//     Vesper paper, else the first of E's month), E less six days, the first of E's
//     month, the period's own first day (the first eleven characters of its text), or
//     left as it is;
//   - a close without a pick (no billed period, or nothing chosen): nothing changes
//     (the circulation ledger), or the period box is emptied with To today and From
//     thirty days before today (the batch bill screen) or left as it is, or the period
//     box alone is emptied (the batch bill screen of the Vesper paper).
// A picked period whose last day is missing takes From from its text and To today.
// The list shows the period text alone ("Billing Periods", 3000 twips), the last day
// hidden, in order of date (as the key stores them).
//
// A box that takes typing takes a typed text only as a pick: a text that is one of the
// periods the list offers (letter case and trailing blanks aside, as the server matches
// texts) is taken as the pick of that period (its stored text, From, To and the screen's
// own reactions), on Enter in the box and at the start of Show; any other text is
// refused in words (kNotABilledPeriod) with the focus back in the box, and the Show
// reads and builds nothing (common/box_check.h). An empty box goes on to the screen,
// whose Show says what its report says of no period. A read-only box takes picks alone.
//
//     billing::BilledPeriodSpec period;
//     period.box = TxPeriod;
//     period.from = DTFrom;
//     period.to = DTTo;
//     period.noPick = billing::NoPeriodPicked::EmptyLastThirtyDays;
//     Period = new billing::BilledPeriodBox(std::move(period), this);
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "billing/period_from.h"
#include "common/frmListView.h"
#include "platform/db.h"

class QDateEdit;
class QLineEdit;

namespace billing {

/// Whose billed periods the box lists.
enum class PeriodProducts {
    VesperOrDaily,   ///< kVesper when it is the current product, else kDaily
    CurrentProduct,  ///< the current product's own
};


/// What a close of the list without a pick does.
enum class NoPeriodPicked {
    KeepAll,              ///< the period box, From and To keep their values
    EmptyToToday,         ///< the period box emptied, To today, From kept
    EmptyLastThirtyDays,  ///< the period box emptied, To today, From thirty days before
    EmptyKeepDates,       ///< the period box emptied, From and To keep their values
};

struct BilledPeriodSpec {
    QLineEdit* box = nullptr;  ///< the period box (its text: the picked period)
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    PeriodProducts products = PeriodProducts::VesperOrDaily;
    PeriodFrom fromRule = PeriodFrom::ByProduct;
    NoPeriodPicked noPick = NoPeriodPicked::KeepAll;
    /// The unit whose periods are listed (none: the current unit, read at F1).
    std::function<QString()> unit = {};
    /// The billed periods of every unit instead, one row per last day.
    bool everyUnit = false;
    /// Today (none: the clock).
    std::function<QDate()> today = {};
    /// Runs after every pick or close of the list (the screen's own reactions).
    std::function<void()> onTaken = {};
    /// Runs after a pick alone, before onTaken (a close without one leaves everything).
    std::function<void()> onPicked = {};
    /// The connection the list runs on (the shared one unless given).
    std::function<plat::Db()> connection = {};
};

/// The billed periods of `unit` and `product`: entry_date, entry_period of its "BILL"
/// rows, in order of date.
PickerQuery BilledPeriodsQuery(const QString& unit, const QString& product);
/// The billed periods of `product` in every unit: one row per last day (entry_date and
/// its period text), by last day.
PickerQuery BilledPeriodsOfEveryUnitQuery(const QString& product);

/// The product whose periods a screen of `currentProduct` lists.
QString PeriodProductFor(PeriodProducts products, const QString& currentProduct);

/// The dates a picked period gives (From and To as they were for a rule that keeps them).
struct PeriodDates {
    QDate from;
    QDate to;
    bool operator==(const PeriodDates&) const = default;
};
/// From and To for the period ending on `lastDay` with text `periodText`, for a
/// screen of `product`; `lastDay` invalid: From from the text, To `today`.
PeriodDates PickedPeriodDates(PeriodFrom rule, const QString& product, const QDate& lastDay,
                              const QString& periodText, const PeriodDates& shown, const QDate& today);

class BilledPeriodBox : public QObject {
    Q_OBJECT
public:
    static inline const QString kNotABilledPeriod =
        QStringLiteral("The Billing Period typed is not billed in this unit. Please Select the billing period (F1).   ");

    /// Binds the boxes; the binding belongs to `owner` (the screen).
    BilledPeriodBox(BilledPeriodSpec spec, QObject* owner);

    /// F1: the list of billed periods, and its pick taken. A failing query throws
    /// plat::DbError.
    void openPicker();
    /// Takes a picked row (column 1 the last day, column 2 the text; none: no pick)
    /// as a pick from the list does.
    void take(const std::optional<PickedRow>& row);

    /// A typed text taken as the pick of that billed period (true), or refused in words
    /// with the focus in the box (false); an empty box, a picked text and a read-only
    /// box pass as they are. A failing query throws plat::DbError.
    bool takeTyped();

    /// The period box's text, trimmed.
    QString period() const;
    /// The last day of the period picked last (invalid until a pick, and after a
    /// close without one that empties the box).
    QDate lastDay() const { return lastDay_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate today() const;
    /// The periods the list offers.
    PickerQuery periodsQuery() const;

    BilledPeriodSpec spec_;
    QDate lastDay_;
    /// The box's text as the last pick left it.
    QString picked_;
};

} // namespace billing
