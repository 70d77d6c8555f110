#include "reports/receipt_summary.h"

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "platform/text.h"
#include "common/report_dates.h"
#include "common/unit_access.h"

namespace reports {

namespace {

using common::Align;
using common::Field;
using common::FieldFormat;
using common::PrintLine;
using plat::Decimal;
using plat::Range;
namespace looks = common::looks;

using Col = ReceiptSummaryReport::Col;

const QString& kDet = common::kinds::kDetail;
const QString& kGtot = common::kinds::kGrandTotal;
const QString kFixed2 = QStringLiteral("0.00");
const QColor kMaroon = looks::kMaroon;

using C = common::Column<Col>;
using common::Adds;
/// The summary's columns: the figures totalled, the totals rounded to cents; on paper
/// a blank after the serial, the figures "0.00" on the right.
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::SlNo, "Sl.No", 1200).prints(5).printsGap(1),
    C(Col::UnitName, "Unit Name", 10000).prints(38),
    C(Col::Cash, "Cash", 3000).totals(Adds::Every).roundedTotals(2).prints(12, Align::Right, FieldFormat::Fixed2),
    C(Col::Cheque, "Cheque", 3000).totals(Adds::Every).roundedTotals(2).prints(12, Align::Right, FieldFormat::Fixed2),
    C(Col::Total, "Total", 3000).totals(Adds::Every).roundedTotals(2).prints(12, Align::Right, FieldFormat::Fixed2),
    C(Col::Kind, "", 0).hide(),
}};

// Columns 1 and 2 to the left, the figures and the kind to the right, all vertically
// centred, without word wrap.
void alignRow(plat::SheetModel& s, int r1, int r2)
{
    s.setAlignment({r1, Col::SlNo, r2, Col::UnitName}, plat::HAlign::Left, plat::VAlign::Centre);
    s.setAlignment({r1, Col::Cash, r2, Col::Kind}, plat::HAlign::Right, plat::VAlign::Centre);
}

} // namespace

QString ReceiptSummaryReport::title(const QDate& from, const QDate& to, const QString& productName)
{
    const QString range = from == to ? QStringLiteral("Receipt Summary on ") + plat::shortDate(from)
                                     : QStringLiteral("Receipt Summary from ") + plat::shortDate(from) +
                                           QStringLiteral(" And ") + plat::shortDate(to);
    return range + QStringLiteral("   [") + productName + QStringLiteral("]");
}

void ReceiptSummaryReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Col::Kind, QStringLiteral("Receipt Report"), common::TitleUnit::Corporate);
    setupHeadings(s, kColumns);
    alignRow(s, 4, 4);
}

int ReceiptSummaryReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                               common::ProgressSink& progress)
{
    common::refuseReversedDates(p.from, p.to, QStringLiteral("to"));
    s.setText(3, 1, title(p.from, p.to, p.scope.productName));

    // Every unit of the user's with its two sums, in one grouped query; a unit without
    // receipts in the range keeps its row with empty sums.
    const QString flagged = p.scope.userType ? QString() : QStringLiteral(" AND r.rec_use_flag = 0");
    // Drafts count with cash here: only a cheque is a cheque.
    QVariantList binds{codes::kPayCheque, codes::kPayCheque, p.scope.productCode, plat::dbDate(p.from),
                       plat::dbDate(p.to)};
    const QString receiptUnits = common::UnitAccessCondition(QStringLiteral("r.unit_code"), p.scope.userId, binds);
    const QString userUnits = common::UserUnitCondition(QStringLiteral("u.unit_code"), p.scope.userId, binds);
    const plat::Rows units = db.query(
        QStringLiteral("SELECT u.unit_code, u.unit_name, t.cash, t.cheque FROM unitmaster u "
                       "LEFT JOIN (SELECT r.unit_code, "
                       "SUM(CASE WHEN r.rec_pay_type <> ? THEN r.rec_total END) AS cash, "
                       "SUM(CASE WHEN r.rec_pay_type = ? THEN r.rec_total END) AS cheque "
                       "FROM circ_receipt r "
                       "WHERE r.rec_product_code = ? AND r.rec_date BETWEEN ? AND ? "
                       "AND r.rec_sales_security = 0 AND r.rec_cancel_flag = 0 AND ") +
            receiptUnits + flagged + QStringLiteral(" GROUP BY r.unit_code) t ON t.unit_code = u.unit_code WHERE ") +
            userUnits + QStringLiteral(" ORDER BY u.unit_priority, u.unit_code"),
        binds);

    // A unit in ARIAL 8, its figures "0.00", the figures and the kind on the right; the
    // grand total in ARIAL 9 bold maroon, boxed, every cell "0.00".
    common::RowLook unit{Col::UnitName, Col::Total, kFixed2, looks::arial8()};
    unit.rightTo = Col::Kind;
    common::RowLook total{Col::Kind, Col::Kind, kFixed2, {QStringLiteral("ARIAL"), 9, true, kMaroon}, true};
    total.alignTexts = false, total.formatTexts = true;
    common::RowWriter<Col> out(s, body(), kColumns, {{kDet, unit}, {kGtot, total}});
    progress.setRange(0, int(units.size()));
    int serial = 0;
    for (const plat::Row& u : units) {
        ++serial;
        const Decimal cash = u.dec(2);
        const Decimal cheque = u.dec(3);
        out.next(kDet);
        out.set(Col::SlNo, QString::number(serial));
        out.set(Col::UnitName, u.text(1));
        out.set(Col::Cash, cash);
        out.set(Col::Cheque, cheque);
        out.set(Col::Total, cash + cheque);
        progress.setValue(serial);
        progress.breathe();
        if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
    }
    out.blank(kDet);
    return out.total(kGtot, Col::SlNo, QStringLiteral("Grand Total"));
}

common::PrintPlan ReceiptSummaryReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> unit = kColumns.fields();
    const QList<Field> headings = common::asShown(unit);
    // "Grand Total" over the serial, the blank and the unit's name.
    const QList<Field> total = common::labelOver(unit, Col::SlNo, 44, Col::UnitName);

    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("rps.prn"));
    // One page however many units: no break, filled to 74 lines (a longer report simply
    // runs past them), the footer a rule, two empty lines and the signature.
    plan.page = {74, 1 << 30, common::FooterOpening::AlwaysRule};
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\D"), headings, QStringLiteral("\\d")).onRow(4)});
    plan.body = body();
    plan.kinds[kGtot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\D"), total, QStringLiteral("\\d"))}};
    plan.otherKinds = {{PrintLine::cells({}, unit, {})}};
    return plan;
}

} // namespace reports
