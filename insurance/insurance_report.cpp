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
/// The covers' amounts "0.00" and right-aligned, the hidden kind column too.
constexpr common::ColumnTable<Col, Col::Hidden> kColumns{{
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
    C(Col::RoadAcc, "Road Acc", 2000).format("0.00").right(),
    C(Col::Hidden, common::kUnwritten, 0).hide().format("0.00").right(),
}};

QString date(const QDate& d) { return plat::shortDate(d); }

void borders(plat::SheetModel& s, int row) { s.setBorder({row, Col::SlNo, row, kLastCol}, plat::Border::allThin()); }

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
    int row = firstDataRow() - 1;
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
    if (enrolments.empty()) return row;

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

    plat::Decimal dayTotal, grandTotal;
    auto totalLine = [&](int r, const QString& label, const plat::Decimal& amount, const QColor& colour) {
        s.setText(r, Col::SlNo, label);
        s.setNumber(r, Col::RoadAcc, amount.round(2));
        s.setFont({r, Col::SlNo, r, kLastCol}, looks::arial8(true, colour));
        borders(s, r);
    };
    auto heading = [&](const QString& label, const QString& value) {
        ++row;
        s.setText(row, Col::SlNo, label);
        s.setText(row, Col::Name, value);
        s.setFont({row, Col::SlNo, row, kLastCol}, looks::arial8());
        s.setFont({row, Col::SlNo, row, Col::Name}, looks::arial8(true));
    };

    QString lastDate;
    progress.setRange(0, int(enrolments.size()));
    int read = 0;
    for (const plat::Row& e : enrolments) {
        progress.setValue(++read);
        ++row;
        const QString day = plat::dbDate(e.date(1));
        if (day != lastDate) {
            lastDate = day;
            if (row != firstDataRow()) {
                totalLine(++row, QStringLiteral("Day Total"), dayTotal, looks::kTeal);
                dayTotal = plat::Decimal();
                ++row;
            }
        }
        progress.breathe();
        heading(QStringLiteral("Date"), date(e.date(1)));
        s.setText(row, Col::Gender, QStringLiteral("Insurance Period  ") + date(e.date(2)) + QStringLiteral(" to ") +
                                        date(e.date(3)));
        heading(kCodeLine, e.text(0));
        heading(QStringLiteral("Name"), e.text(4));
        heading(QStringLiteral("Address"), e.text(5) + QStringLiteral(", ") + e.text(6) + QStringLiteral(", ") + e.text(7) +
                                               QStringLiteral(", Ph: ") + e.text(8));
        const std::vector<plat::Row>& people = persons.value(e.text(0).toCaseFolded());
        int n = 0;
        for (const plat::Row& t : people) {
            ++row;
            s.setText(row, Col::SlNo, QString::number(++n));
            s.setText(row, Col::Name, t.text(1));
            s.setNumber(row, Col::Age, t.toLong(2));
            s.setText(row, Col::Gender, GenderWord(t.toInt(3)));
            s.setText(row, Col::Nominee, t.text(4));
            s.setText(row, Col::Relation, RelationWord(t.toInt(5)));
            for (int c = 0; c < 5; ++c) s.setNumber(row, Col::Acc + c, t.dec(6 + c).round(2));
            s.setFont({row, Col::SlNo, row, kLastCol}, looks::arial8());
            borders(s, row);
            s.setFill({row, Col::SlNo, row, kLastCol}, Qt::white);
        }
        if (n > 0) {
            ++row;
            const plat::Decimal total = e.dec(9);
            s.setText(row, Col::Ph, QStringLiteral("Total"));
            s.setNumber(row, Col::RoadAcc, total.round(2));
            s.setFont({row, Col::SlNo, row, kLastCol}, looks::arial8(true));
            borders(s, row);
            dayTotal += total;
            grandTotal += total;
        }
    }
    row += 2;
    totalLine(row, QStringLiteral("Day Total"), dayTotal, looks::kTeal);
    row += 2;
    totalLine(row, QStringLiteral("Grand Total"), grandTotal, looks::kMaroon);
    // The looks of the heading row's columns, down the report.
    kColumns.formatColumns(s, firstDataRow(), row);
    progress.setTopRow(s, std::max(1, row - 12));
    return row;
}

} // namespace insurance
