/*
 * Builds the consolidated insurance sheet, one line per unit with a count and an amount for each
 * of five covers, and decides when an automatic refresh is due. fill runs two queries: one over
 * the insured persons for the covers, one over the enrolments for the App column, matched by unit
 * code. The cover order is shared by the premium list, the query's columns and the sheet's
 * columns, so the three must change together. RefreshCounter stands apart and holds only its count
 * between calls.
 */
#include "insurance/insurance_cons.h"

#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "common/unit_access.h"
#include "platform/text.h"

namespace insurance {

namespace {

namespace looks = common::looks;
using Col = InsuranceConsReport::Col;

using C = common::Column<Col>;
using common::Adds;
/// Each cover a count and an amount; the amounts and the total "0.00"; every figure
/// totalled as it is.
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::Blank, "", 100),
    C(Col::Unit, "Unit", 2000),
    C(Col::App, "App", 2000).totals(Adds::Every),
    C(Col::AccCount, "Acc Death", 2500).totals(Adds::Every),
    C(Col::AccAmount, "Amount", 1800).format("0.00").totals(Adds::Every),
    C(Col::MarCount, "Marriage", 2500).totals(Adds::Every),
    C(Col::MarAmount, "Amount", 1800).format("0.00").totals(Adds::Every),
    C(Col::EduCount, "Education", 2500).totals(Adds::Every),
    C(Col::EduAmount, "Amount", 1800).format("0.00").totals(Adds::Every),
    C(Col::PhCount, "PH", 2500).totals(Adds::Every),
    C(Col::PhAmount, "Amount", 1800).format("0.00").totals(Adds::Every),
    C(Col::RaCount, "Road Acc", 2500).totals(Adds::Every),
    C(Col::RaAmount, "Amount", 1800).format("0.00").totals(Adds::Every),
    C(Col::Total, "Total", 2500).format("0.00").totals(Adds::Every),
}};

// In the order of the sheet's cover columns, as fill pairs them by position alone.
const char* const kPremiums[5] = {"itrans_acc_premium", "itrans_marriage_premium", "itrans_edu_premium",
                                  "itrans_ph_premium", "itrans_road_acc_premium"};

const QString kUnitLine = common::kinds::kDetail;
const QString kTotalLine = common::kinds::kGrandTotal;

/// A unit's line in ARIAL 8 (bold on the total), the figures on the right in their
/// table's formats.
common::RowLook lineLook(bool bold)
{
    common::RowLook look{Col::Unit, Col::Total, {}, looks::arial8(bold)};
    look.alignTexts = false;
    // Leaves the alignment of texts out of this look and takes the formats from the column table.
    look.tableLooks = true;
    return look;
}

} // namespace

void InsuranceConsReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Col::Total, QStringLiteral("Insurance Report"), common::TitleUnit::Corporate);
    setupHeadings(s, kColumns);
    s.setRowHeight(5, 50);
    // Keeps 30 rows on the sheet before a report is filled in; fill extends this when it needs
    // more.
    s.setLastRow(30);
    looks::alignRight(s, {4, Col::App, 30, Col::Total});
}

int InsuranceConsReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    // Equal dates pass; only a From after To is refused, before the title or a query is touched.
    if (p.from > p.to)
        throw common::ReportRefused(QStringLiteral("From date must be less than to date.  "), QStringLiteral("from"));
    s.setText(3, 1, p.from == p.to ? QStringLiteral("Consolidated Insurance Report On ") + plat::shortDate(p.from)
                                   : QStringLiteral("Consolidated Insurance Report From ") + plat::shortDate(p.from) +
                                         QStringLiteral(" to ") + plat::shortDate(p.to));
    const QVariantList range{plat::dbDate(p.from), plat::dbDate(p.to)};

    // The persons of each unit the user may work in: counts and sums per cover.
    QString sql = QStringLiteral("SELECT t.unit_code");
    // The comparison yields 1 or 0 per person, so its sum counts the persons with a premium above
    // zero. Column 0 is the unit, then come pairs: the third cover, c = 2, has its count in column
    // 5 and its sum in column 6.
    for (const char* c : kPremiums)
        sql += QStringLiteral(", SUM(t.%1 > 0), SUM(t.%1)").arg(QLatin1String(c));
    // Begins with the two dates because their placeholders come first in the text;
    // UnitAccessCondition gets the list to add its own values after them.
    QVariantList binds = range;
    sql += QStringLiteral(" FROM insurancetrans t JOIN insurance i ON i.ins_code = t.itrans_ins_code "
                          "WHERE i.ins_date >= ? AND i.ins_date <= ? AND ") +
           common::UnitAccessCondition(QStringLiteral("t.unit_code"), p.scope.userId, binds) +
           QStringLiteral(" GROUP BY t.unit_code ORDER BY t.unit_code");
    const plat::Rows units = db.query(sql, binds);
    if (units.empty()) {
        progress.message(QStringLiteral("No Records found.   "));
        return firstDataRow() - 1;
    }
    // The enrolments of each unit.
    QHash<QString, long long> enrolments;
    // Counted apart from the persons, since the join above would count an enrolment with three
    // persons three times. It covers units of other users as well, but only those listed above are
    // looked up. Codes are case-folded on both sides, so "ab" and "AB" meet.
    for (const plat::Row& r : db.query(QStringLiteral("SELECT unit_code, COUNT(*) FROM insurance "
                                                      "WHERE ins_date >= ? AND ins_date <= ? GROUP BY unit_code"),
                                       range))
        enrolments.insert(r.text(0).toCaseFolded(), r.toLong(1));

    common::RowWriter<Col> out(s, body(), kColumns, {{kUnitLine, lineLook(false)}, {kTotalLine, lineLook(true)}});

    out.withoutKinds();
    for (const plat::Row& r : units) {
        out.next(kUnitLine);
        const QString unit = r.text(0);
        out.set(Col::Unit, unit);
        // A unit missing from the hash gives 0.
        out.set(Col::App, enrolments.value(unit.toCaseFolded()));
        plat::Decimal total;
        for (int c = 0; c < 5; ++c) {
            // Rounded before it is added, so that the line's total equals the amounts shown. Two
            // sums of 10.004 show as 10.00 each and total 20.00, where adding first would give
            // 20.01.
            const plat::Decimal amount = r.dec(2 + 2 * c).round(2);
            // Relies on the enum listing count and amount in turn: c = 1 gives MarCount and
            // MarAmount.
            out.set(Col(Col::AccCount + 2 * c), r.toLong(1 + 2 * c));
            out.set(Col(Col::AccAmount + 2 * c), amount);
            total += amount;
        }
        out.set(Col::Total, total);
        progress.breathe();
    }
    // The grand total after an empty line.
    out.moveTo(out.row() + 1);
    out.next(kTotalLine);
    // The label goes into the Unit column, where the screen's double-click recognises it and opens
    // nothing.
    out.writeTotal(Col::Unit, kGrandTotal);
    // A total in row 17 leaves the sheet at 30 rows, one in row 42 stretches it to 42; the
    // alignment is then repeated down to the new end.
    s.setLastRow(std::max(30, out.row()));
    looks::alignRight(s, {4, Col::App, s.lastRow(), Col::Total});
    return out.row();
}

// Counts calls and answers true when the number in the text is reached: "10" gives nine times
// false, then true, and starts over. "10.5" fires on the eleventh call. At 5 or below it answers
// false and leaves the count standing, so a later valid number goes on from there; with 8 counted,
// a change to 6 fires on the next call.
bool RefreshCounter::tick(const QString& secondsText)
{
    const plat::Decimal n = plat::leadingNumber(secondsText);
    if (n <= plat::Decimal(5)) return false;
    ++ticks_;
    if (plat::Decimal(ticks_) < n) return false;
    ticks_ = 0;
    return true;
}

} // namespace insurance
