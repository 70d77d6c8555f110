#include "insurance/insurance_report.h"

#include <QHash>
#include <QLocale>

#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "insurance/enrolment.h"
#include "platform/text.h"

namespace insurance {

namespace {

namespace looks = common::looks;
using Col = InsuranceReport::Col;
constexpr int kLastCol = Col::Hidden;
using C = common::Column<Col>;
/// The covers' amounts "0.00" and right-aligned, the hidden kind column too; the
/// enrolments' totals (in the road accident's column) rounded to two places, summed by
/// day and over the report.
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::SlNo, "Sl. No", 2000),
    C(Col::Name, "Name", 5900),
    C(Col::Age, "Age", 1000).right(),
    C(Col::Gender, "M/F", 1300),
    C(Col::Nominee, "Nominee", 5800),
    C(Col::Relation, "Relation", 2000),
    C(Col::Acc, "Acc Death", 2000).format("0.00").right(),
    C(Col::Marriage, "Marriage", 2000).format("0.00").right(),
    C(Col::Education, "Education", 2000).format("0.00").right(),
    C(Col::Ph, "PH", 2000).format("0.00").right(),
    C(Col::RoadAcc, "Road Acc", 2000).format("0.00").right().rounded(2).totals(common::Adds::Every)
        .subTotal(Col::RoadAcc),
    C(Col::Hidden, common::kUnwritten, 0).hide().format("0.00").right(),
}};

QString date(const QDate& d) { return plat::shortDate(d); }

// The lines of an enrolment, by their looks (the sheet has no kinds): a heading line
// (its label and value bold), a person's line boxed on white, the enrolment's total
// boxed in bold, the day's and the grand total in bold teal and maroon.
const QString kHeading = QStringLiteral("heading");
const QString kPerson = QStringLiteral("person");
const QString kEnrolmentTotal = QStringLiteral("total");
const QString kDayTotal = QStringLiteral("day");
const QString kGrandTotal = QStringLiteral("grand");

common::RowLooks lineLooks()
{
    // No alignment of their own: the columns' looks are laid down the report at the end.
    auto look = [](const plat::CellFont& font) {
        common::RowLook l{kLastCol, kLastCol, {}, font};
        l.alignTexts = false;
        return l;
    };
    common::RowLook heading = look(looks::arial8());
    heading.boldTo = Col::Name;
    common::RowLook person = look(looks::arial8());
    person.border = true;
    person.fill = Qt::white;
    auto boxed = [&](const QColor& colour) {
        common::RowLook l = look(looks::arial8(true, colour));
        l.border = true;
        return l;
    };
    return {{kHeading, heading},
            {kPerson, person},
            {kEnrolmentTotal, boxed(Qt::black)},
            {kDayTotal, boxed(looks::kTeal)},
            {kGrandTotal, boxed(looks::kMaroon)}};
}

/// The enrolments' conditions: the unit, the days, the agent.
QString conditions(const InsuranceReportParams& p, QVariantList& binds)
{
    QString where = QStringLiteral("i.unit_code = ? AND i.ins_date >= ? AND i.ins_date <= ?");
    binds << p.unitCode << plat::dbDate(p.from) << plat::dbDate(p.to);
    if (!p.agentCode.isEmpty()) {
        where += QStringLiteral(" AND i.ins_agent_code = ?");
        binds << p.agentCode;
    }
    return where;
}

} // namespace

void InsuranceReport::setup(plat::SheetModel& s, const Params& p)
{
    common::ReportScope scope = p.scope;
    scope.unitName = p.unitName;
    setupTitleRows(s, scope, Col::RoadAcc, QStringLiteral("Insurance Report "));
    // The kind column carries no heading.
    setupHeadings(s, kColumns);
    kColumns.formatColumns(s, 4, s.lastRow());
}

int InsuranceReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.from > p.to)
        throw common::ReportRefused(kToBeforeFrom, QStringLiteral("to"));
    s.setText(3, 1, p.from == p.to ? QStringLiteral("Insurance Report on ") + date(p.from)
                                   : QStringLiteral("Insurance Report from ") + date(p.from) + QStringLiteral(" And ") +
                                         date(p.to));

    QVariantList binds;
    const QString where = conditions(p, binds);
    const plat::Rows enrolments = db.query(
        QStringLiteral("SELECT i.ins_code, i.ins_date, i.ins_from_date, i.ins_to_date, i.ins_sub_name, i.ins_sub_add1, "
                       "i.ins_sub_add2, i.ins_sub_add3, i.ins_sub_phone, i.ins_total_amt FROM insurance i WHERE ") +
            where + QStringLiteral(" ORDER BY i.ins_date, i.ins_code"),
        binds);
    if (enrolments.empty()) return firstDataRow() - 1;

    // Every enrolment's persons in one read.
    QHash<QString, std::vector<plat::Row>> persons;
    for (const plat::Row& r : db.query(
             QStringLiteral("SELECT t.itrans_ins_code, t.itrans_name, t.itrans_age, t.itrans_gender, "
                            "t.itrans_nominee_name, t.itrans_relation, t.itrans_acc_premium, t.itrans_marriage_premium, "
                            "t.itrans_edu_premium, t.itrans_ph_premium, t.itrans_road_acc_premium "
                            "FROM insurance i JOIN insurancetrans t ON t.itrans_ins_code = i.ins_code WHERE ") +
                 where + QStringLiteral(" ORDER BY t.itrans_ins_code, t.itrans_slno"),
             binds))
        persons[r.text(0).toCaseFolded()].push_back(r);

    common::RowWriter<Col> out(s, body(), kColumns, lineLooks());

    out.withoutKinds();
    auto heading = [&](const QString& label, const QString& value) {
        out.next(kHeading);
        out.set(Col::SlNo, label);
        out.set(Col::Name, value);
    };

    progress.setRange(0, int(enrolments.size()));
    int read = 0;
    for (const plat::Row& e : enrolments) {
        progress.setValue(++read);
        out.moveTo(out.row() + 1);
        // A new day closes the day before with its total between empty lines.
        if (out.changes(plat::dbDate(e.date(1)))) {
            out.next(kDayTotal);
            out.writeSubTotal(Col::SlNo, QStringLiteral("Day Total"));
            out.moveTo(out.row() + 1);
        }
        progress.breathe();
        heading(QStringLiteral("Date"), date(e.date(1)));
        out.set(Col::Gender, QStringLiteral("Insurance Period  ") + date(e.date(2)) + QStringLiteral(" to ") +
                                 date(e.date(3)));
        heading(kCodeLine, e.text(0));
        heading(QStringLiteral("Name"), e.text(4));
        heading(QStringLiteral("Address"), e.text(5) + QStringLiteral(", ") + e.text(6) + QStringLiteral(", ") + e.text(7) +
                                               QStringLiteral(", Ph: ") + e.text(8));
        const std::vector<plat::Row>& people = persons.value(e.text(0).toCaseFolded());
        int n = 0;
        for (const plat::Row& t : people) {
            out.next(kPerson);
            out.set(Col::SlNo, QString::number(++n));
            out.set(Col::Name, t.text(1));
            out.set(Col::Age, t.toLong(2));
            out.set(Col::Gender, GenderWord(t.toInt(3)));
            out.set(Col::Nominee, t.text(4));
            out.set(Col::Relation, RelationWord(t.toInt(5)));
            // A person's premiums, two places; not summed: the totals add the enrolments' totals.
            for (int c = 0; c < 5; ++c) out.number(Col(Col::Acc + c), t.dec(6 + c).round(2));
        }
        if (n > 0) {
            out.next(kEnrolmentTotal);
            out.set(Col::Ph, QStringLiteral("Total"));
            out.set(Col::RoadAcc, e.dec(9));
        }
    }
    out.moveTo(out.row() + 1);
    out.next(kDayTotal);
    out.writeSubTotal(Col::SlNo, QStringLiteral("Day Total"));
    out.moveTo(out.row() + 1);
    out.next(kGrandTotal);
    out.writeTotal(Col::SlNo, QStringLiteral("Grand Total"));
    // The looks of the heading row's columns, down the report.
    kColumns.formatColumns(s, firstDataRow(), out.row());
    progress.setTopRow(s, std::max(1, out.row() - 12));
    return out.row();
}

} // namespace insurance
