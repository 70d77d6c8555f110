#include "mis/monitors/new_stopped.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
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

const QString& kDisChqHead = codes::kHeadDishonoured;
const QColor kBlue(0, 0, 255);
const QColor kClosingShade(192, 192, 255);

// Up to this many agents the figure queries name them in a bound IN list.
constexpr int kFewKeys = 500;

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate lastOf(const QDate& d) { return firstOf(d).addMonths(1).addDays(-1); }

/// The measure of a row label; -1 for none.
int measureOf(const QString& label)
{
    for (int m = 0; m < kMeasureCount; ++m)
        if (measureLabel(Measure(m)) == label) return m;
    return -1;
}

/// " AND column IN (?, ...)" with `keys` bound, for a few agents; "" for many, whose
/// rows are then all read and kept by the caller's look-up (one range read of the
/// unit beats many IN lists the range index cannot use).
QString keyFilter(const char* column, const QStringList& keys, QVariantList& binds)
{
    if (keys.size() > kFewKeys) return {};
    return QStringLiteral(" AND %1 IN (%2)").arg(QString::fromLatin1(column), plat::bindList(keys, binds));
}

/// The labels of the ticked measures on the rows up to `lastRow`, each with `marker`
/// in the key column where one is given.
void writeLabels(plat::SheetModel& s, const NewStoppedParams& p, int lastRow, const QString& marker)
{
    int r = lastRow;
    for (int m = kMeasureCount - 1; m >= 0; --m) {
        if (!p.measures[size_t(m)]) continue;
        s.setText(r, Col::Label, measureLabel(Measure(m)));
        if (!marker.isEmpty()) s.setText(r, Col::Key, marker);
        --r;
    }
}

/// A sub-total or grand-total block from `row` (the grand total with the `listed`
/// agents): "Sub" or "Grand" over "Total", the ticked measures' labelled rows (the sub
/// totals' in blue); returns the row after it.
int writeTotalBlock(plat::SheetModel& s, const NewStoppedParams& p, int row, bool grand, int listed)
{
    const int n = p.ticked();
    const int rows = std::max(n, 2);
    if (grand) s.setText(row, Col::Sl, QString::number(listed));
    s.setText(row, Col::Name, grand ? QStringLiteral("Grand") : QStringLiteral("Sub"));
    s.setText(row + 1, Col::Name, QStringLiteral("Total"));
    const int last = row + rows - 1;
    if (!grand && n > 0)
        s.setFont({last - n + 1, 1, last, s.lastCol()}, plat::CellFont{QStringLiteral("Arial"), 10, false, kBlue});
    writeLabels(s, p, last, grand ? common::kinds::kMonitorMeasureGrandTotal : common::kinds::kMonitorMeasureSubTotal);
    return last + 1;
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
    for (QDate d = firstOf(from); d <= to; d = d.addMonths(1)) months << d;
    return months;
}

void WriteMeasureTotals(plat::SheetModel& sheet, int col) { WriteMeasureTotals(sheet, col, col); }

void WriteMeasureTotals(plat::SheetModel& sheet, int firstCol, int lastCol)
{
    if (lastCol < firstCol) return;
    const int closing = int(Measure::ClosingBal);
    for (int r = 6; r <= sheet.lastRow(); ++r)
        if (measureOf(sheet.text(r, Col::Label)) == closing)
            sheet.setFill({r, Col::Label, r, sheet.lastCol()}, kClosingShade);
    // Each measure summed apart, "Closing Bal." above 0 only.
    std::vector<ColumnTotals::Adds> adds(size_t(kMeasureCount), ColumnTotals::Adds::Every);
    adds[size_t(closing)] = ColumnTotals::Adds::AboveZero;
    WriteColumnTotals(sheet, firstCol, lastCol,
                      {.kindColumn = Col::Key,
                       .firstRow = 6,
                       .subTotal = common::kinds::kMonitorMeasureSubTotal,
                       .grandTotal = common::kinds::kMonitorMeasureGrandTotal,
                       .measureOf = [&sheet](int r) { return measureOf(sheet.text(r, Col::Label)); },
                       .measureAdds = adds});
}

MonitorGroups newStoppedGroups(const NewStoppedParams& p)
{
    return {
        .firstRow = 4,
        .headingColumn = Col::Sl,
        .ungroupedOrder = QStringLiteral("m.agent_serialno"),
        .openRow = 5,
        .totalBlock = [p](plat::SheetModel& s, int row, bool grand, int listed) {
            return writeTotalBlock(s, p, row, grand, listed);
        },
    };
}

// ---- the build

BuildNewStoppedSheet::BuildNewStoppedSheet(const plat::Db& db, const NewStoppedParams& p, plat::SheetModel& sheet,
                                           common::ProgressSink& progress)
    : db_(db), p_(p), s_(sheet), progress_(progress)
{
}

int BuildNewStoppedSheet::run()
{
    QElapsedTimer clock;
    clock.start();
    agentRows();
    monthlyFigures();
    progress_.message(common::timeTakenText(clock.elapsed()));
    return next_ - 1;
}

void BuildNewStoppedSheet::labels(int lastRow, const QString& marker) { writeLabels(s_, p_, lastRow, marker); }

void BuildNewStoppedSheet::agentRows()
{
    next_ = 4;

    // Row 3: the days of each month less its no-issue days of the unit and product.
    const int lastCol = s_.lastCol();
    if (lastCol >= Col::FirstMonth) {
        QHash<QString, int> colOf;
        QDate first, last;
        for (int c = Col::FirstMonth; c <= lastCol; ++c) {
            const QDate d = QLocale::c().toDate(QStringLiteral("01-") + s_.text(2, c), QStringLiteral("dd-MMM-yyyy"));
            if (!d.isValid()) continue;
            colOf.insert(monthKey(d), c);
            if (!first.isValid() || d < first) first = d;
            if (!last.isValid() || d > last) last = d;
        }
        if (first.isValid()) {
            const plat::Rows holidays = db_.query(
                QStringLiteral("SELECT MIN(holiday_date) AS d, COUNT(DISTINCT holiday_date) AS n FROM holiday_master "
                               "WHERE holiday_aff_rec = 0 AND product_code = ? AND unit_code = ? "
                               "AND holiday_date BETWEEN ? AND ? GROUP BY YEAR(holiday_date), MONTH(holiday_date)"),
                {p_.productCode, p_.unitCode, first, lastOf(last)});
            for (const plat::Row& r : holidays) {
                const int c = colOf.value(monthKey(r.date("d")), 0);
                if (c > 0) s_.setNumber(3, c, s_.number(3, c) - r.dec("n"));
            }
        }
    }

    // The agents of the chosen unit (none chosen: none).
    const QString scheme = MonitorScheme(p_.productCode);
    if (scheme.isEmpty() || p_.unitCode.isEmpty()) return;
    const GroupWalk::By by = GroupWalk::byType(p_.type);
    const MonitorGroups groups = newStoppedGroups(p_);
    MonitorAgentQuery query(scheme);
    if (!p_.agentCode.isEmpty()) {
        // One agent: its code in the unit, whatever its period, status or use flag.
        query.where(plat::Where()
                        .equal(QStringLiteral("m.unit_code"), p_.unitCode)
                        .equal(QStringLiteral("d.agent_code"), p_.agentCode));
    } else {
        plat::Where where;
        where.equal(QStringLiteral("m.unit_code"), p_.unitCode).add(QStringLiteral("d.agent_use_flag = 0"));
        if (p_.stopped)
            where.add(QStringLiteral("d.agent_disabled = 1 AND d.agent_status_date BETWEEN ? AND ?"), {p_.from, p_.to});
        else
            where.add(QStringLiteral("d.agent_disabled = 0 AND d.agent_doj BETWEEN ? AND ?"), {p_.from, p_.to});
        query.where(where);
        if (!p_.subType.isEmpty()) query.ofGroup(by, p_.subType).groupedBySerial();
    }
    const plat::Rows agents =
        query.orderedFor(groups, by).read(db_);

    const int n = p_.ticked();
    const int rows = std::max(n, 2);
    MonitorRows out(s_, groups, by);
    for (const plat::Row& a : agents) {
        const QString code = a.text("agent_code");
        const QString unit = a.text("unit_code");
        if (!IsRegularAgentCode(code, unit, AgentCodeRule::Monitor)) continue;
        const QString promoter = a.text("promoter_name");
        const QString inspector = a.text("ins_name");
        const int r = out.agent(unit, promoter, inspector);
        s_.setText(r, Col::Code, code);
        s_.setText(r, Col::Name, a.text("agent_name"));
        s_.setText(r + 1, Col::Code, a.text("agent_character"));
        s_.setText(r + 1, Col::Name, a.text("agent_location"));
        for (int row = r; row < r + rows; ++row) {
            s_.setText(row, Col::Serial, a.text("agent_serialno"));
            s_.setText(row, Col::Promoter, promoter);
            s_.setText(row, Col::Inspector, inspector);
            s_.setText(row, Col::Unit, unit);
            s_.setText(row, Col::Key, code);
        }
        labels(r + rows - 1, QString());
        out.written(rows);
    }
    if (out.close(int(agents.size())) == 0) return;
    next_ = out.next();
    s_.setLastRow(next_);
}

void BuildNewStoppedSheet::monthlyFigures()
{
    const int lastCol = s_.lastCol();
    QHash<QString, int> colOf;
    for (int c = Col::FirstMonth; c <= lastCol; ++c) colOf.insert(s_.text(2, c), c);
    const QDate from = p_.from;
    const QDate to = lastOf(p_.to);

    // The agents' labelled rows: by unit and code, and by serial, each with its measure.
    struct Target {
        int row;
        int measure;
    };
    QHash<QString, QList<Target>> byCode, bySerial;
    QHash<QString, QStringList> codesOfUnit;
    QStringList serials;
    for (int r = 6; r <= s_.lastRow(); ++r) {
        const QString serial = s_.text(r, Col::Serial);
        if (serial.isEmpty()) continue;
        const int m = measureOf(s_.text(r, Col::Label));
        if (m < 0) continue;
        const QString unit = s_.text(r, Col::Unit);
        const QString code = s_.text(r, Col::Key);
        const QString codeKey = UnitCodeKey(unit, code);
        if (!byCode.contains(codeKey)) codesOfUnit[unit] << code;
        byCode[codeKey] << Target{r, m};
        const QString serialKey = plat::matchKey(serial);
        if (!bySerial.contains(serialKey)) serials << serial;
        bySerial[serialKey] << Target{r, m};
    }
    auto wants = [&](std::initializer_list<Measure> ms) {
        for (Measure m : ms)
            if (p_.measures[size_t(m)]) return true;
        return false;
    };
    auto addRounded = [&](int row, int col, const plat::Decimal& amount) {
        s_.setNumber(row, col, (s_.number(row, col) + amount).roundHalfEven(0));
    };

    // Outstanding: the cell takes the row's figure; a later row of the month replaces it.
    if (!byCode.isEmpty() && wants({Measure::Bill, Measure::ClosingBal, Measure::Security, Measure::AvgSale})) {
        for (auto unit = codesOfUnit.constBegin(); unit != codesOfUnit.constEnd(); ++unit) {
            QVariantList binds{unit.key(), from, to};
            const QString codes = keyFilter("os_agent_code", *unit, binds);
            const plat::Rows rows =
                db_.query(QStringLiteral("SELECT unit_code, os_agent_code, os_to_date, os_bill_amt, os_ledger_bal, "
                                         "os_sec_bal, os_copy FROM circ_dlyoutstanding WHERE unit_code = ? "
                                         "AND os_to_date BETWEEN ? AND ?%1 ORDER BY os_to_date, os_from_date")
                              .arg(codes),
                          binds);
            for (const plat::Row& o : rows) {
                const int c = colOf.value(monthKey(o.date("os_to_date")), 0);
                if (c == 0) continue;
                for (const Target& t : byCode.value(UnitCodeKey(unit.key(), o.text("os_agent_code")))) {
                    const char* column = nullptr;
                    switch (Measure(t.measure)) {
                    case Measure::Bill: column = "os_bill_amt"; break;
                    case Measure::ClosingBal: column = "os_ledger_bal"; break;
                    case Measure::Security: column = "os_sec_bal"; break;
                    case Measure::AvgSale: column = "os_copy"; break;
                    default: break;
                    }
                    if (!column || o.isNull(QString::fromLatin1(column))) continue;
                    plat::Decimal v = o.dec(QString::fromLatin1(column));
                    if (Measure(t.measure) == Measure::AvgSale) {
                        const plat::Decimal days = s_.number(3, c);
                        if (!(days > plat::Decimal())) continue;
                        v = v / days;
                    }
                    s_.setNumber(t.row, c, v.roundHalfEven(0));
                }
            }
            progress_.breathe();
        }
    }

    // Sales receipts by the chosen unit, product and serial: cash and drafts, cheques, all
    // (drafts count with cash here; a receipt without a pay type only in the total).
    if (!serials.isEmpty() && wants({Measure::Cash, Measure::Cheque, Measure::TotalColl})) {
        QVariantList binds{p_.unitCode, p_.productCode, from, to};
        const QString agents = keyFilter("rec_agent_serialno", serials, binds);
        const plat::Rows rows = db_.query(
            QStringLiteral("SELECT rec_agent_serialno, rec_date, rec_pay_type, rec_total FROM circ_receipt "
                           "WHERE unit_code = ? AND rec_product_code = ? AND rec_date BETWEEN ? AND ? "
                           "AND rec_sales_security = 0 AND rec_cancel_flag = 0%1 ORDER BY rec_date, rec_no")
                .arg(agents),
            binds);
        for (const plat::Row& rc : rows) {
            const auto targets = bySerial.constFind(plat::matchKey(rc.text("rec_agent_serialno")));
            if (targets == bySerial.constEnd()) continue;
            const int c = colOf.value(monthKey(rc.date("rec_date")), 0);
            if (c == 0 || rc.isNull("rec_total")) continue;
            const bool typed = !rc.isNull("rec_pay_type");
            const int payType = typed ? rc.toInt("rec_pay_type") : -1;
            const plat::Decimal amount = rc.dec("rec_total");
            for (const Target& t : *targets) {
                const Measure m = Measure(t.measure);
                if (m == Measure::TotalColl || (m == Measure::Cash && typed && payType != codes::kPayCheque) ||
                    (m == Measure::Cheque && payType == codes::kPayCheque))
                    addRounded(t.row, c, amount);
            }
        }
        progress_.breathe();
    }

    // Dishonoured cheques: the journals on their head, by the chosen unit, product and serial.
    if (!serials.isEmpty() && wants({Measure::DisChq})) {
        QVariantList binds{p_.unitCode, p_.productCode, from, to, kDisChqHead};
        const QString agents = keyFilter("je_agent_serialno", serials, binds);
        const plat::Rows rows = db_.query(
            QStringLiteral("SELECT je_agent_serialno, je_date, je_debit_amt FROM circ_journalentry "
                           "WHERE unit_code = ? AND je_product_code = ? AND je_date BETWEEN ? AND ? "
                           "AND je_cancel_flag = 0 AND je_journal_code = ?%1 ORDER BY je_date, je_code")
                .arg(agents),
            binds);
        for (const plat::Row& j : rows) {
            const int c = colOf.value(monthKey(j.date("je_date")), 0);
            if (c == 0 || j.isNull("je_debit_amt")) continue;
            for (const Target& t : bySerial.value(plat::matchKey(j.text("je_agent_serialno"))))
                if (Measure(t.measure) == Measure::DisChq) addRounded(t.row, c, j.dec("je_debit_amt"));
        }
        progress_.breathe();
    }

    WriteMeasureTotals(s_, Col::FirstMonth, lastCol);
    s_.setFont({1, Col::Key, s_.lastRow(), Col::Key}, plat::CellFont{QStringLiteral("Arial"), 8, false, Qt::white});
    progress_.setTopRow(s_, 1);
    progress_.setActiveCell(s_, 4, 4);
}

// ---- the report

void NewStoppedReport::setup(plat::SheetModel& s, const Params& p)
{
    s.clear({1, 1, std::max(s.lastRow(), s.usedRows()), std::max(s.lastCol(), int(Label))});
    kColumns.lay(s, 2);
    s.setText(1, 1, (p.stopped ? QStringLiteral("Agencies Stopped from ") : QStringLiteral("Agencies Started from ")) +
                        plat::shortDate(p.from) + QStringLiteral(" to ") + plat::shortDate(p.to));
    const QList<QDate> months = NewStoppedMonths(p.from, p.to);
    s.setLastCol(Label + int(months.size()));
    for (int i = 0; i < months.size(); ++i) {
        s.setColWidth(FirstMonth + i, plat::SheetModel::kDefaultColWidth);
        s.setText(2, FirstMonth + i, monthKey(months[i]));
        s.setNumber(3, FirstMonth + i, months[i].daysInMonth());
    }
    s.freeze(3);
    s.setLastRow(4);
}

int NewStoppedReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    return BuildNewStoppedSheet(db, p, s, progress).run();
}

} // namespace mis
