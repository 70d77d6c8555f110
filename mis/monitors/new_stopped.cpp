#include "mis/monitors/new_stopped.h"

#include <QElapsedTimer>
#include <QHash>
#include <optional>
#include <algorithm>
#include <vector>

#include "common/codes.h"
#include "common/report_columns.h"
#include "mis/monitors/monitor_rules.h"
#include "mis/monitors/monitor_sheet.h"
#include "platform/db.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {

using Col = NewStoppedReport::Col;
using C = common::Column<Col>;

/// The columns before the months (one a month follows them, laid by setup): headings in
/// rows 2 and 3.
constexpr common::LeadingColumnTable<Col, Col::Label> kColumns{{
    C(Col::Sl, "Sl", 1000).below(""),
    C(Col::Code, "Code", 1500).below("Char"),
    C(Col::Name, "Name", 4000).below("Location"),
    C(Col::Serial, "Ag.Serial", 0).below("").hide(),
    C(Col::Promoter, "Promoter", 0).below("").hide(),
    C(Col::Inspector, "Inspector", 0).below("").hide(),
    C(Col::Unit, "Unit", 0).below("").hide(),
    C(Col::Key, "Ag.Code", 250).below(""),
    C(Col::Label, " ", 2500).below(""),
}};

/// A month's column, one a month of the range after the leading ones: the measures'
/// figures, each measure totalled apart (newStoppedSums).
constexpr C kMonth = C(Col::FirstMonth, "", plat::SheetModel::kDefaultColWidth).totals(common::Adds::Every);

const QString& kDisChqHead = codes::kHeadDishonoured;
const QColor kBlue(0, 0, 255);
const QColor kClosingShade(192, 192, 255);

// Up to this many agents the figure queries name them in a bound IN list.
constexpr int kFewKeys = 500;

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate lastOf(const QDate& d) { return firstOf(d).addMonths(1).addDays(-1); }

/// " AND column IN (?, ...)" with `keys` bound, for a few agents; "" for many, whose
/// rows are then all read and kept by the caller's look-up (one range read of the
/// unit beats many IN lists the range index cannot use).
QString keyFilter(const char* column, const QStringList& keys, QVariantList& binds)
{
    if (keys.size() > kFewKeys) return {};
    return QStringLiteral(" AND %1 IN (%2)").arg(QString::fromLatin1(column), plat::bindList(keys, binds));
}

/// The ticked measures in the order their rows stand.
std::vector<Measure> tickedMeasures(const NewStoppedParams& p)
{
    std::vector<Measure> out;
    for (int m = 0; m < kMeasureCount; ++m)
        if (p.measures[size_t(m)]) out.push_back(Measure(m));
    return out;
}

/// The light blue of every "Closing Bal." row, from its label to the last month.
void shadeClosing(common::RowWriter<Col>& w, Measure m)
{
    if (m == Measure::ClosingBal) w.sheet().setFill(w.cells(Col::Label, Col(w.columnCount())), kClosingShade);
}

/// A block of max(n, 2) rows closing a group, or the list (`grand`, with the `listed`
/// agents): "Sub" or "Grand" over "Total", the ticked measures' labels on its last n
/// rows, each with its measure's sums (the group's, or every agent's) and marked "St"
/// (blue) or "Gt".
void writeTotalBlock(common::RowWriter<Col>& w, const std::vector<Measure>& ticked, bool grand, int listed)
{
    const int n = int(ticked.size());
    const int rows = std::max(n, 2);
    const QString& kind = grand ? common::kinds::kMonitorMeasureGrandTotal : common::kinds::kMonitorMeasureSubTotal;
    for (int k = 0; k < rows; ++k) {
        const int labelled = k - (rows - n);
        if (labelled < 0) {
            w.plain();
        } else {
            const Measure m = ticked[size_t(labelled)];
            const QString label = measureLabel(m);
            w.measure(int(m));
            if (grand) {
                w.total(kind, Col::Label, label);
            } else {
                w.groupTotal(kind, Col::Label, label);
            }
            shadeClosing(w, m);
        }
        if (k == 0 && grand) w.text(Col::Sl, QString::number(listed));
        if (k == 0) w.text(Col::Name, grand ? QStringLiteral("Grand") : QStringLiteral("Sub"));
        if (k == 1) w.text(Col::Name, QStringLiteral("Total"));
    }
}

/// An agent listed, and its monthly figures by measure (unset where no document gave one).
struct Listed {
    QString code, name, character, location, serial, promoter, inspector, unit;
    std::vector<std::optional<plat::Decimal>> figures;  ///< [measure * months + month]
};

/// The monthly figures of the listed agents, read set-wise: their outstanding rows by
/// unit and code, their sales receipts and dishonoured-cheque journals by the chosen
/// unit, product and serial.
void readFigures(const plat::Db& db, const NewStoppedParams& p, const QList<QDate>& months,
                 const std::vector<plat::Decimal>& issueDays, std::vector<Listed>& listed,
                 common::ProgressSink& progress)
{
    const int monthCount = int(months.size());
    QHash<QString, int> monthOf;
    for (int i = 0; i < monthCount; ++i) monthOf.insert(monthKey(months[i]), i);
    const std::vector<Measure> ticked = tickedMeasures(p);
    for (Listed& a : listed) a.figures.assign(size_t(kMeasureCount * monthCount), std::nullopt);
    if (ticked.empty() || monthCount == 0) return;
    const QDate from = p.from;
    const QDate to = lastOf(p.to);
    auto figure = [&](Listed& a, Measure m, int month) -> std::optional<plat::Decimal>& {
        return a.figures[size_t(int(m) * monthCount + month)];
    };

    // The agents by unit and code, and by serial (an agent without a serial has none).
    QHash<QString, QList<int>> byCode, bySerial;
    QHash<QString, QStringList> codesOfUnit;
    QStringList serials;
    for (int i = 0; i < int(listed.size()); ++i) {
        const Listed& a = listed[size_t(i)];
        if (a.serial.isEmpty()) continue;
        const QString codeKey = UnitCodeKey(a.unit, a.code);
        if (!byCode.contains(codeKey)) codesOfUnit[a.unit] << a.code;
        byCode[codeKey] << i;
        const QString serialKey = plat::matchKey(a.serial);
        if (!bySerial.contains(serialKey)) serials << a.serial;
        bySerial[serialKey] << i;
    }
    auto wants = [&](std::initializer_list<Measure> ms) {
        for (Measure m : ms)
            if (p.measures[size_t(m)]) return true;
        return false;
    };
    // A document's amount added to the month's figure, the sum brought to a whole number.
    auto addRounded = [&](std::optional<plat::Decimal>& cell, const plat::Decimal& amount) {
        cell = (cell.value_or(plat::Decimal()) + amount).roundHalfEven(0);
    };

    // Outstanding: the month takes the row's figure; a later row of the month replaces it.
    if (!byCode.isEmpty() && wants({Measure::Bill, Measure::ClosingBal, Measure::Security, Measure::AvgSale})) {
        for (auto unit = codesOfUnit.constBegin(); unit != codesOfUnit.constEnd(); ++unit) {
            QVariantList binds{unit.key(), from, to};
            const QString codes = keyFilter("os_agent_code", *unit, binds);
            const plat::Rows rows =
                db.query(QStringLiteral("SELECT unit_code, os_agent_code, os_to_date, os_bill_amt, os_ledger_bal, "
                                        "os_sec_bal, os_copy FROM circ_dlyoutstanding WHERE unit_code = ? "
                                        "AND os_to_date BETWEEN ? AND ?%1 ORDER BY os_to_date, os_from_date")
                             .arg(codes),
                         binds);
            for (const plat::Row& o : rows) {
                const int month = monthOf.value(monthKey(o.date("os_to_date")), -1);
                if (month < 0) continue;
                for (int i : byCode.value(UnitCodeKey(unit.key(), o.text("os_agent_code")))) {
                    for (Measure m : ticked) {
                        const char* column = nullptr;
                        switch (m) {
                        case Measure::Bill: column = "os_bill_amt"; break;
                        case Measure::ClosingBal: column = "os_ledger_bal"; break;
                        case Measure::Security: column = "os_sec_bal"; break;
                        case Measure::AvgSale: column = "os_copy"; break;
                        default: break;
                        }
                        if (!column || o.isNull(QString::fromLatin1(column))) continue;
                        plat::Decimal v = o.dec(QString::fromLatin1(column));
                        if (m == Measure::AvgSale) {
                            const plat::Decimal& days = issueDays[size_t(month)];
                            if (!(days > plat::Decimal())) continue;
                            v = v / days;
                        }
                        figure(listed[size_t(i)], m, month) = v.roundHalfEven(0);
                    }
                }
            }
            progress.breathe();
        }
    }

    // Sales receipts by the chosen unit, product and serial: cash and drafts, cheques, all
    // (drafts count with cash here; a receipt without a pay type only in the total).
    if (!serials.isEmpty() && wants({Measure::Cash, Measure::Cheque, Measure::TotalColl})) {
        QVariantList binds{p.unitCode, p.productCode, from, to};
        const QString agents = keyFilter("rec_agent_serialno", serials, binds);
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT rec_agent_serialno, rec_date, rec_pay_type, rec_total FROM circ_receipt "
                           "WHERE unit_code = ? AND rec_product_code = ? AND rec_date BETWEEN ? AND ? "
                           "AND rec_sales_security = 0 AND rec_cancel_flag = 0%1 ORDER BY rec_date, rec_no")
                .arg(agents),
            binds);
        for (const plat::Row& rc : rows) {
            const auto agentsOf = bySerial.constFind(plat::matchKey(rc.text("rec_agent_serialno")));
            if (agentsOf == bySerial.constEnd()) continue;
            const int month = monthOf.value(monthKey(rc.date("rec_date")), -1);
            if (month < 0 || rc.isNull("rec_total")) continue;
            const bool typed = !rc.isNull("rec_pay_type");
            const int payType = typed ? rc.toInt("rec_pay_type") : -1;
            const plat::Decimal amount = rc.dec("rec_total");
            for (int i : *agentsOf)
                for (Measure m : ticked)
                    if (m == Measure::TotalColl || (m == Measure::Cash && typed && payType != codes::kPayCheque) ||
                        (m == Measure::Cheque && payType == codes::kPayCheque))
                        addRounded(figure(listed[size_t(i)], m, month), amount);
        }
        progress.breathe();
    }

    // Dishonoured cheques: the journals on their head, by the chosen unit, product and serial.
    if (!serials.isEmpty() && wants({Measure::DisChq})) {
        QVariantList binds{p.unitCode, p.productCode, from, to, kDisChqHead};
        const QString agents = keyFilter("je_agent_serialno", serials, binds);
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT je_agent_serialno, je_date, je_debit_amt FROM circ_journalentry "
                           "WHERE unit_code = ? AND je_product_code = ? AND je_date BETWEEN ? AND ? "
                           "AND je_cancel_flag = 0 AND je_journal_code = ?%1 ORDER BY je_date, je_code")
                .arg(agents),
            binds);
        for (const plat::Row& j : rows) {
            const int month = monthOf.value(monthKey(j.date("je_date")), -1);
            if (month < 0 || j.isNull("je_debit_amt")) continue;
            for (int i : bySerial.value(plat::matchKey(j.text("je_agent_serialno"))))
                addRounded(figure(listed[size_t(i)], Measure::DisChq, month), j.dec("je_debit_amt"));
        }
        progress.breathe();
    }
}

} // namespace

QString measureLabel(Measure m)
{
    static const QString labels[kMeasureCount] = {
        QStringLiteral("Bill"),         QStringLiteral("Cash"),     QStringLiteral("Cheque"),
        QStringLiteral("Total Coll."),  QStringLiteral("M.Short"),  QStringLiteral("Dis.Chq"),
        QStringLiteral("Closing Bal."), QStringLiteral("Security"), QStringLiteral("Avg.Sale"),
        QStringLiteral("Avg.Scheme")};
    return labels[int(m)];
}

int NewStoppedParams::ticked() const { return int(std::count(measures.begin(), measures.end(), true)); }

QDate NewStoppedDefaultStart(const QDate& today) { return firstOf(today).addMonths(-6); }

QList<QDate> NewStoppedMonths(const QDate& from, const QDate& to)
{
    QList<QDate> months;
    if (!from.isValid() || !to.isValid()) return months;
    for (QDate d = firstOf(from); d <= to; d = d.addMonths(1)) months << d;
    return months;
}

common::ColumnList<NewStoppedReport::Col> newStoppedColumns(const NewStoppedParams& p)
{
    common::ColumnList<Col> columns(kColumns);
    for (const QDate& month : NewStoppedMonths(p.from, p.to)) columns.add(kMonth, monthKey(month));
    return columns;
}

void newStoppedSums(common::RowWriter<NewStoppedReport::Col>& w)
{
    std::vector<common::Adds> adds(size_t(kMeasureCount), common::Adds::Every);
    adds[size_t(Measure::ClosingBal)] = common::Adds::AboveZero;
    w.sumsByMeasure(std::move(adds));
}

MonitorOrder newStoppedOrder(GroupWalk::By by) { return {.by = by, .ungrouped = QStringLiteral("m.agent_serialno")}; }

common::GroupRows<NewStoppedReport::Col>::Rules newStoppedRows(const NewStoppedParams& p)
{
    return {
        .headingCol = Col::Sl,
        .labelCol = Col::Name,
        .totalBlock = [ticked = tickedMeasures(p)](common::RowWriter<Col>& w, bool grand, int listed) {
            writeTotalBlock(w, ticked, grand, listed);
        },
    };
}

// ---- the report

void NewStoppedReport::setup(plat::SheetModel& s, const Params& p)
{
    s.clear({1, 1, std::max(s.lastRow(), s.usedRows()), std::max(s.lastCol(), int(Label))});
    const common::ColumnList<Col> columns = newStoppedColumns(p);
    s.setLastCol(columns.count());
    columns.layHeadings(s, 2);
    s.setText(1, 1, (p.stopped ? QStringLiteral("Agencies Stopped from ") : QStringLiteral("Agencies Started from ")) +
                        plat::shortDate(p.from) + QStringLiteral(" to ") + plat::shortDate(p.to));
    const QList<QDate> months = NewStoppedMonths(p.from, p.to);
    for (int i = 0; i < months.size(); ++i) s.setNumber(3, FirstMonth + i, months[i].daysInMonth());
    s.freeze(3);
    s.setLastRow(4);
}

int NewStoppedReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    QElapsedTimer clock;
    clock.start();
    const QList<QDate> months = NewStoppedMonths(p.from, p.to);
    const common::ColumnList<Col> columns = newStoppedColumns(p);

    // Row 3: the days of each month less its no-issue days of the unit and product.
    std::vector<plat::Decimal> issueDays;
    for (const QDate& month : months) issueDays.emplace_back(month.daysInMonth());
    if (!months.isEmpty()) {
        const plat::Rows holidays = db.query(
            QStringLiteral("SELECT MIN(holiday_date) AS d, COUNT(DISTINCT holiday_date) AS n FROM holiday_master "
                           "WHERE holiday_aff_rec = 0 AND product_code = ? AND unit_code = ? "
                           "AND holiday_date BETWEEN ? AND ? GROUP BY YEAR(holiday_date), MONTH(holiday_date)"),
            {p.productCode, p.unitCode, months.first(), lastOf(months.last())});
        for (const plat::Row& r : holidays) {
            const qsizetype month = months.indexOf(firstOf(r.date("d")));
            if (month < 0) continue;
            issueDays[size_t(month)] -= r.dec("n");
            s.setNumber(3, FirstMonth + int(month), issueDays[size_t(month)]);
        }
    }

    // The agents of the chosen unit (none chosen: none).
    int last = 3;
    const QString scheme = MonitorScheme(p.productCode);
    if (!scheme.isEmpty() && !p.unitCode.isEmpty()) {
        const GroupWalk::By by = GroupWalk::byType(p.type);
        MonitorAgentQuery query(scheme);
        if (!p.agentCode.isEmpty()) {
            // One agent: its code in the unit, whatever its period, status or use flag.
            query.where(plat::Where()
                            .equal(QStringLiteral("m.unit_code"), p.unitCode)
                            .equal(QStringLiteral("d.agent_code"), p.agentCode));
        } else {
            plat::Where where;
            where.equal(QStringLiteral("m.unit_code"), p.unitCode).add(QStringLiteral("d.agent_use_flag = 0"));
            if (p.stopped)
                where.add(QStringLiteral("d.agent_disabled = 1 AND d.agent_status_date BETWEEN ? AND ?"), {p.from, p.to});
            else
                where.add(QStringLiteral("d.agent_disabled = 0 AND d.agent_doj BETWEEN ? AND ?"), {p.from, p.to});
            query.where(where);
            if (!p.subType.isEmpty()) query.ofGroup(by, p.subType).groupedBySerial();
        }
        const MonitorOrder order = newStoppedOrder(by);
        const plat::Rows agents = query.orderedFor(order).read(db);
        std::vector<Listed> listed;
        for (const plat::Row& a : agents) {
            const QString code = a.text("agent_code");
            const QString unit = a.text("unit_code");
            if (!IsRegularAgentCode(code, unit, AgentCodeRule::Monitor)) continue;
            listed.push_back({code, a.text("agent_name"), a.text("agent_character"), a.text("agent_location"),
                              a.text("agent_serialno"), a.text("promoter_name"), a.text("ins_name"), unit, {}});
        }
        readFigures(db, p, months, issueDays, listed, progress);

        // Per agent a block of max(n, 2) rows, the ticked measures' on its last n rows.
        const std::vector<Measure> ticked = tickedMeasures(p);
        const int n = int(ticked.size());
        const int rows = std::max(n, 2);
        const common::RowLook subTotalLook{
            .lastCol = columns.count(), .font = {QStringLiteral("Arial"), 10, false, kBlue}, .alignFigures = false};
        common::RowWriter<Col> out(s, body(), columns, {{common::kinds::kMonitorMeasureSubTotal, subTotalLook}});
        newStoppedSums(out);
        MonitorWriter<Col> blocks(out, order, newStoppedRows(p));
        for (const Listed& a : listed) {
            for (int k = 0; k < rows; ++k) {
                if (k == 0) {
                    blocks.agent(a.unit, a.promoter, a.inspector);
                    out.set(Code, a.code);
                    out.set(Name, a.name);
                } else {
                    out.plain();
                }
                if (k == 1) {
                    out.set(Code, a.character);
                    out.set(Name, a.location);
                }
                out.set(Serial, a.serial);
                out.set(Promoter, a.promoter);
                out.set(Inspector, a.inspector);
                out.set(Unit, a.unit);
                out.set(Key, a.code);
                const int labelled = k - (rows - n);
                if (labelled < 0) continue;
                const Measure m = ticked[size_t(labelled)];
                out.set(Label, measureLabel(m));
                out.measure(int(m));
                for (int month = 0; month < int(months.size()); ++month)
                    if (const auto& v = a.figures[size_t(int(m) * months.size() + month)])
                        out.set(Col(FirstMonth + month), *v);
                shadeClosing(out, m);
            }
        }
        if (!agents.empty()) {
            blocks.groups().close();
            last = out.row();
            s.setLastRow(last + 1);
        }
    }

    s.setFont({1, Key, s.lastRow(), Key}, plat::CellFont{QStringLiteral("Arial"), 8, false, Qt::white});
    progress.setTopRow(s, 1);
    progress.setActiveCell(s, 4, 4);
    progress.message(common::timeTakenText(clock.elapsed()));
    return last;
}

} // namespace mis
