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
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::SlNo, "Sl.No", 1200),
    C(Col::UnitName, "Unit Name", 10000),
    C(Col::Cash, "Cash", 3000),
    C(Col::Cheque, "Cheque", 3000),
    C(Col::Total, "Total", 3000),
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
    int row = firstDataRow() - 1;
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

    progress.setRange(0, int(units.size()));
    Decimal cashTotal, chequeTotal;
    int serial = 0;
    for (const plat::Row& u : units) {
        ++row;
        ++serial;
        const Decimal cash = u.dec(2);
        const Decimal cheque = u.dec(3);
        s.setText(row, Col::SlNo, QString::number(serial));
        s.setText(row, Col::UnitName, u.text(1));
        s.setNumber(row, Col::Cash, cash);
        s.setNumber(row, Col::Cheque, cheque);
        s.setNumber(row, Col::Total, cash + cheque);
        cashTotal += cash;
        chequeTotal += cheque;
        setRowKind(s, row, kDet);
        s.setFont({row, Col::SlNo, row, Col::Total}, looks::arial8());
        alignRow(s, row, row);
        s.setNumberFormat({row, Col::Cash, row, Col::Total}, kFixed2);
        progress.setValue(serial);
        progress.breathe();
        if (row > 15) progress.setTopRow(s, row - 12);
    }

    ++row;  // the blank row
    setRowKind(s, row, kDet);

    ++row;
    const Decimal cash = cashTotal.round(2);
    const Decimal cheque = chequeTotal.round(2);
    s.setText(row, Col::SlNo, QStringLiteral("Grand Total"));
    s.setNumber(row, Col::Cash, cash);
    s.setNumber(row, Col::Cheque, cheque);
    s.setNumber(row, Col::Total, (cashTotal + chequeTotal).round(2));
    setRowKind(s, row, kGtot);
    const Range total{row, Col::SlNo, row, Col::Kind};
    s.setFont(total, {QStringLiteral("ARIAL"), 9, true, kMaroon});
    s.setBorder(total, plat::Border::allThin());
    s.setNumberFormat(total, kFixed2);
    return row;
}

common::PrintPlan ReceiptSummaryReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using enum Align;
    const QList<Field> figures = common::columnFields(Col::Cash, Col::Total, 12, Right, FieldFormat::Fixed2);
    const QList<Field> headings =
        QList<Field>{{Col::SlNo, 5}, {0, 1}, {Col::UnitName, 38}} + common::columnFields(Col::Cash, Col::Total, 12);
    const QList<Field> unit = QList<Field>{{Col::SlNo, 5}, {0, 1}, {Col::UnitName, 38}} + figures;
    const QList<Field> total = QList<Field>{{Col::SlNo, 44}} + figures;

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
