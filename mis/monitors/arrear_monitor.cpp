/*
 * Builds the arrear statement: seven calendar months up to the chosen date, one line per agent,
 * with each month's bill less what was credited or paid against it. ArrearMonths::of fixes the
 * months, from which table and sheet both take their headings. setup lays the sheet; fill then
 * lays the agent table anew, lets ArrearFigures fill it from the database and writeSheet filter,
 * round and group it. The table is the only link between those two steps. Money received in one
 * month counts against the bill of the month before, so a short appears under the following
 * month's heading.
 */
#include "mis/monitors/arrear_monitor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPalette>

#include "common/codes.h"
#include "common/report_columns.h"
#include "mis/monitors/monitor_rules.h"
#include "platform/db.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {

using common::kinds::kMonitorGrandTotal;
using common::kinds::kMonitorGroupHeading;
using common::kinds::kMonitorSubTotal;
const QString kPromoterType = QStringLiteral("Promoter");

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }
// Numbers months without a gap at the turn of the year, so a difference is a count of months:
// December 2023 is 24287 and January 2024 is 24288.
int monthNumber(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// Agent table columns (1 based) and what they hold, keyed by the chosen date's months
// (M0 to M6, -1 the month before M0).
enum TableCol { TSerial = 1, TCode, TName, TLocation, TUnit, TInspector, TPromoter, TOpening, TArr0, TArr1, TArr2,
                // The order carries meaning. TArr0 to TArr5 and TCB0 to TCB5 are reached by adding
                // the month's index, and each balance stands 11 columns after its short (TArr0 is
                // 9, TCB0 is 20), a distance the cap in ArrearFigures uses as a plain number. A
                // column put in between would break it silently.
                TArr3, TArr4, TArr5, TCash, TChq, TBill, TSec, TCopy, TCB0, TCB1, TCB2, TCB3, TCB4, TCB5, TChar, TPdc,
                TCB5Again, Count };
using T = common::Column<TableCol>;
constexpr common::ColumnTable<TableCol, TCB5Again> kTableColumns{{
    T(TSerial, "Serial", 0), T(TCode, "Code", 0), T(TName, "Name", 0), T(TLocation, "Location", 0),
    T(TUnit, "Unit", 0), T(TInspector, "Inspector", 0), T(TPromoter, "Promoter", 0),
    T(TOpening, T::keyed(-1, ".CB"), 0),
    T(TArr0, T::keyed(0, ".Arr"), 0), T(TArr1, T::keyed(1, ".Arr"), 0), T(TArr2, T::keyed(2, ".Arr"), 0),
    T(TArr3, T::keyed(3, ".Arr"), 0), T(TArr4, T::keyed(4, ".Arr"), 0), T(TArr5, T::keyed(5, ".Arr"), 0),
    T(TCash, T::keyed(6, ".Cash"), 0), T(TChq, T::keyed(6, ".Chq"), 0),
    T(TBill, T::keyed(5, ".Bill"), 0), T(TSec, T::keyed(5, ".Sec"), 0), T(TCopy, T::keyed(5, ".Copy"), 0),
    T(TCB0, T::keyed(0, ".CB"), 0), T(TCB1, T::keyed(1, ".CB"), 0), T(TCB2, T::keyed(2, ".CB"), 0),
    T(TCB3, T::keyed(3, ".CB"), 0), T(TCB4, T::keyed(4, ".CB"), 0), T(TCB5, T::keyed(5, ".CB"), 0),
    T(TChar, "Char", 0), T(TPdc, T::keyed(6, ".Pdc"), 0), T(TCB5Again, T::keyed(5, ".CB"), 0),
}};

// The sheet's columns: headings keyed by the months as the agent table is.
using R = ArrearMonitorReport;
using C = common::Column<R::Col>;
using common::Adds;
// The shorts are headed one month later than in the agent table: Short1 carries M1's name but
// shows TArr0, the bill of M0 after the receipts of M1. In the same way Short6 shows TArr5.
constexpr common::ColumnTable<R::Col> kColumns{{
    C(R::Sl, "Sl.No", 1500),
    C(R::Code, "Code", 2000),
    C(R::Unit, "Unit", 0).hide(),
    C(R::Inspector, "Inspector", 0).hide(),
    C(R::Promoter, "Promoter", 0).hide(),
    C(R::Serial, "SerialNo", 0).hide(),
    C(R::Name, "Name", 3000),
    C(R::Location, "Location", 3000),
    C(R::Gap1, " ", 500),
    C(R::OB, C::keyed(-1, ".CB"), 3000).totals(Adds::Every).summed(),
    C(R::Short1, C::keyed(1, ".Short"), 3000).totals(Adds::AboveZero).summed().countedMonth(),
    C(R::Short2, C::keyed(2, ".Short"), 3000).totals(Adds::AboveZero).summed().countedMonth(),
    C(R::Short3, C::keyed(3, ".Short"), 3000).totals(Adds::AboveZero).summed().countedMonth(),
    C(R::Short4, C::keyed(4, ".Short"), 3000).totals(Adds::AboveZero).summed().countedMonth(),
    C(R::Short5, C::keyed(5, ".Short"), 3000).totals(Adds::AboveZero).summed().countedMonth(),
    C(R::Total5, "5M.Total", 3000).totals(Adds::Every).summed(),
    C(R::MonthCount, " ", 500).summed(),
    C(R::Cash, C::keyed(6, ".Cash"), 3000).totals(Adds::AboveZero).summed(),
    C(R::Chq, C::keyed(6, ".Chq"), 3000).totals(Adds::AboveZero).summed(),
    C(R::Pdc, C::keyed(6, ".Pdc"), 3000).totals(Adds::AboveZero).summed(),
    C(R::Gap2, " ", 500).summed(),
    C(R::Bill, C::keyed(5, ".Bill"), 3000).totals(Adds::AboveZero).summed(),
    C(R::Short6, C::keyed(6, ".Short"), 3000).totals(Adds::AboveZero).summed(),
    C(R::CB5, C::keyed(5, ".CB"), 3000).totals(Adds::Every).summed(),
    C(R::Sec, C::keyed(5, ".Sec"), 3000).totals(Adds::AboveZero).summed(),
    C(R::Copy, C::keyed(5, ".Copy"), 3000).totals(Adds::AboveZero).summed(),
    C(R::Kind, " ", 0).hide(),
    C(R::Char, "Char", 1500),
}};

// A palette exists only under a QGuiApplication; with a console application, or none at all, the
// cast gives null and black is used.
QColor windowText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette().color(QPalette::WindowText)
                                                                         : QColor(Qt::black);
}

common::RowLook look(bool bold, const QColor& colour)
{
    return {.textTo = R::Char, .lastCol = R::Char, .font = {QStringLiteral("Arial"), 8, bold, colour}, .alignTexts = false};
}

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Keeps a null apart from a zero: the null leaves the cell blank, while a stored 0 is written as a
// figure.
QString dbText(const plat::Row& r, const QString& name) { return r.isNull(name) ? QString() : r.dec(name).toString(); }

} // namespace

MonitorOrder arrearOrder(GroupWalk::By by) { return {.by = by, .heading = GroupWalk::Heading::Key}; }

common::GroupRows<ArrearMonitorReport::Col>::Rules arrearRows()
{
    return {.headingCol = R::Sl, .labelCol = R::Code, .headingKind = kMonitorGroupHeading,
            .headingLook = look(true, windowText()), .itemLook = look(false, windowText()),
            .itemKind = QStringLiteral(" "), .grandCount = true, .emptyTotals = true, .countCol = R::MonthCount};
}

common::RowLooks arrearLooks() { return {{kMonitorSubTotal, look(true, kBlue)}, {kMonitorGrandTotal, look(true, kRed)}}; }

common::RowLook arrearUnitLook() { return look(true, Qt::black); }

const common::ColumnTable<ArrearMonitorReport::Col>& arrearColumns() { return kColumns; }

// Every negative k gives the month before M0, so only 0 to 6 index the array. The C locale keeps
// the month names English whatever the user's settings, for example "Feb-24".
QString ArrearMonths::key(int k) const
{
    const QDate d = k < 0 ? beforeM0 : first[k];
    return QLocale::c().toString(d, QStringLiteral("MMM-yy"));
}

// Returns -2 for a day outside the eight known months, as -1 already stands for the month before
// M0. With 15 March 2024 chosen, a day in August 2023 gives -1, one in September 0, one in March 6
// and one in April -2.
int ArrearMonths::monthOf(const QDate& day) const
{
    const int k = monthNumber(day) - monthNumber(first[0]);
    return k >= -1 && k <= 6 ? k : -2;
}

QString ArrearMonths::title(bool firstType) const
{
    return QStringLiteral("Arrear Statement[") + (firstType ? QStringLiteral("Promoter") : QStringLiteral("Inspector")) +
           QStringLiteral("wise] - Receipts from ") + plat::shortDate(first[6]) + QStringLiteral(" to ") +
           plat::shortDate(chosen);
}

// Walks back from the chosen month: the day before a first always lies in the month before,
// whatever its length. For 15 March 2024, M6 starts on 1 March 2024 and M0 on 1 September 2023,
// and prevMonthEnd is 29 February 2024.
ArrearMonths ArrearMonths::of(const QDate& chosen)
{
    ArrearMonths m;
    m.chosen = chosen;
    QDate d = firstOf(chosen);
    for (int k = 6; k >= 0; --k) {
        m.first[k] = d;
        d = firstOf(d.addDays(-1));
    }
    // The loop has stepped once past M0, so d is now the first day of the month before it.
    m.beforeM0 = d;
    m.workingDate = m.first[0];
    m.prevMonthEnd = m.first[6].addDays(-1);
    return m;
}

// The headings depend on the chosen date, so the columns are laid anew for each build, and before
// ArrearFigures writes into them by number.
void LayArrearTable(AgentTable& table, const ArrearMonths& m)
{
    table.clear();
    for (const QString& key : kTableColumns.headings([&m](int k) { return m.key(k); })) table.addColumn(key);
}

// The order of the steps decides the result: bills, credits, cap, debits, receipts, cheques. Say
// M0 has a bill of 1000, a credit of 200 and a closing balance of 700. The credit leaves 800, the
// cap lowers it to 700, a debit of 50 in M1 makes it 750, and receipts of 600 in M1 leave a short
// of 150.
void ArrearFigures(const plat::Db& db, const ArrearParams& p, AgentTable& t)
{
    const ArrearMonths m = ArrearMonths::of(p.chosen);
    const QString scheme = MonitorScheme(p.productCode);

    // The agents.
    const GroupWalk::By by = GroupWalk::byType(p.type);
    MonitorAgentQuery query(scheme);
    plat::Where where;
    where.add(QStringLiteral("d.agent_use_flag = 0"));
    if (!p.unitCode.isEmpty()) where.equal(QStringLiteral("m.unit_code"), p.unitCode);
    // One flag alone narrows the agents; with both set, or neither, active and inactive agents are
    // listed together.
    if (p.active && !p.inactive) where.add(QStringLiteral("d.agent_disabled = 0"));
    if (p.inactive && !p.active) where.add(QStringLiteral("d.agent_disabled = 1"));
    query.where(where);
    if (!p.subType.isEmpty() && by != GroupWalk::By::None) query.ofGroup(by, p.subType).groupedBySerial();
    query.orderedFor(arrearOrder(by));
    // Without a scheme for the product the query is never run, and the table keeps its headings
    // with no rows.
    if (scheme.isEmpty()) return;
    // Two ways to the same rows: outstanding rows are matched by unit and agent code; journals,
    // receipts and cheques by serial number. Each key holds a list, so if an agent is listed more
    // than once, all its rows get the figures.
    QHash<QString, QList<int>> bySerial, byCode;
    for (const plat::Row& r : query.read(db)) {
        const int row = t.addRow();
        t.setText(row, TSerial, r.text("agent_serialno"));
        t.setText(row, TCode, r.text("agent_code"));
        t.setText(row, TName, r.text("agent_name"));
        t.setText(row, TLocation, r.text("agent_location"));
        t.setText(row, TUnit, r.text("unit_code"));
        t.setText(row, TInspector, r.text("ins_name"));
        t.setText(row, TPromoter, r.text("promoter_name"));
        t.setText(row, TChar, r.text("agent_character"));
        bySerial[plat::matchKey(r.text("agent_serialno"))] << row;
        byCode[UnitCodeKey(r.text("unit_code"), r.text("agent_code"))] << row;
    }
    if (t.rowCount() == 0) return;

    // Issue days of M5.
    const plat::Rows holidays = db.query(
        QStringLiteral("SELECT DISTINCT holiday_date FROM holiday_master WHERE holiday_aff_rec = 0 "
                       "AND product_code = ? AND unit_code = ? AND holiday_date BETWEEN ? AND ?"),
        {p.productCode, p.unitCode, m.first[5], m.prevMonthEnd});
    // The query returns distinct dates, so a holiday entered twice is taken off once. A month of
    // 29 days with 4 holidays has 25 issue days.
    const int issueDays = m.prevMonthEnd.day() - int(holidays.size());

    // Outstanding: the later row of a month overwrites.
    {
        QString os = QStringLiteral(
            "SELECT unit_code, os_agent_code, os_bill_amt, os_sec_bal, os_copy, os_to_date, os_ledger_bal "
            "FROM circ_dlyoutstanding WHERE os_to_date BETWEEN ? AND ? ");
        // Starts one day before M0, so that a row dated on the last day of the preceding month is
        // read for the opening balance.
        QVariantList osBinds{m.workingDate.addDays(-1), m.prevMonthEnd};
        if (!p.unitCode.isEmpty()) {
            os += QStringLiteral("AND unit_code = ? ");
            osBinds << p.unitCode;
        }
        // Sorting by date first is what lets the latest row of a month win, since the loop below
        // simply writes over the earlier one.
        os += QStringLiteral("ORDER BY os_to_date, unit_code, os_agent_code");
        for (const plat::Row& r : db.query(os, osBinds)) {
            const auto rows = byCode.constFind(UnitCodeKey(r.text("unit_code"), r.text("os_agent_code")));
            if (rows == byCode.constEnd()) continue;
            const int k = m.monthOf(r.date("os_to_date"));
            if (k < -1 || k > 5) continue;
            const QString bill = dbText(r, QStringLiteral("os_bill_amt"));
            const QString ledger = dbText(r, QStringLiteral("os_ledger_bal"));
            QString copies;
            // Copies per issue day: 2500 copies over 25 days give 100. With a null count, or no
            // issue day left, the cell stays blank and nothing is divided by zero.
            if (!r.isNull("os_copy") && issueDays > 0)
                copies = (r.dec("os_copy") / plat::Decimal(issueDays)).roundHalfEven(0).toString();
            for (int row : *rows) {
                // The month before M0 supplies the opening balance alone; its index must not reach
                // the additions below, which would hit the column in front of each block.
                if (k == -1) {
                    t.setText(row, TOpening, ledger);
                    continue;
                }
                t.setText(row, TArr0 + k, bill);
                t.setText(row, TCB0 + k, ledger);
                if (k == 5) {
                    t.setText(row, TBill, bill);
                    t.setText(row, TSec, dbText(r, QStringLiteral("os_sec_bal")));
                    t.setText(row, TCopy, copies);
                    t.setText(row, TCB5Again, ledger);
                }
            }
        }
    }

    // Journals of the unit by serial and month: credits lower the month's own short,
    // debits raise the short of the month before.
    auto journals = [&](const char* amount) {
        // The amount's column name is put into the text because a name cannot be bound as a value;
        // the callers pass fixed names only. MIN(je_date) serves as some day of the group's month,
        // from which monthOf finds the index.
        return db.query(QStringLiteral("SELECT je_agent_serialno, MIN(je_date) AS d, SUM(%1) AS amt FROM circ_journalentry "
                                       "WHERE unit_code = ? AND je_product_code = ? AND je_date BETWEEN ? AND ? "
                                       "AND je_cancel_flag = 0 AND %1 > 0 "
                                       "GROUP BY je_agent_serialno, YEAR(je_date), MONTH(je_date)")
                            .arg(QString::fromLatin1(amount)),
                        {p.unitCode, p.productCode, m.workingDate, m.prevMonthEnd});
    };
    for (const plat::Row& r : journals("je_credit_amt")) {
        const int k = m.monthOf(r.date("d"));
        if (k < 0 || k > 5) continue;
        // A serial number that is not in the table yields an empty list, so its journals are
        // passed over.
        for (int row : bySerial.value(plat::matchKey(r.text("je_agent_serialno")))) t.add(row, TArr0 + k, -r.dec("amt"));
    }
    // The cap: no short above its month's closing balance.
    for (int row = 1; row <= t.rowCount(); ++row)
        for (int c = TArr0; c <= TArr5; ++c)
            if (t.number(row, c + 11) < t.number(row, c)) t.setText(row, c, t.text(row, c + 11));
    // Debits follow the cap so that they can lift a short above the closing balance; added
    // earlier, they would be cut off again. A debit in M0 is skipped because the month before it
    // has no short column.
    for (const plat::Row& r : journals("je_debit_amt")) {
        const int k = m.monthOf(r.date("d"));
        if (k < 1 || k > 5) continue;
        for (int row : bySerial.value(plat::matchKey(r.text("je_agent_serialno")))) t.add(row, TArr0 + k - 1, r.dec("amt"));
    }

    // Receipts by serial, month and pay type.
    for (const plat::Row& r : db.query(
             QStringLiteral("SELECT rec_agent_serialno, MIN(rec_date) AS d, rec_pay_type, SUM(rec_total) AS amt "
                            "FROM circ_receipt WHERE unit_code = ? AND rec_product_code = ? AND rec_date BETWEEN ? AND ? "
                            "AND rec_sales_security = 0 AND rec_cancel_flag = 0 "
                            "GROUP BY rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type"),
             {p.unitCode, p.productCode, m.first[1], m.chosen})) {
        // The query starts at M1: a receipt of M0 would belong to the bill of the month before,
        // which has no column here.
        const int k = m.monthOf(r.date("d"));
        const plat::Decimal amt = r.dec("amt");
        // The pay type matters only in M6. In M1 to M5 every receipt lowers the short, a null type
        // included; in M6 only cash, drafts and cheques are shown and deducted.
        const int payType = r.isNull("rec_pay_type") ? -1 : r.toInt("rec_pay_type");
        for (int row : bySerial.value(plat::matchKey(r.text("rec_agent_serialno")))) {
            if (k >= 1 && k <= 5) {
                t.add(row, TArr0 + k - 1, -amt);
            } else if (k == 6 && (payType == codes::kPayCash || payType == codes::kPayDraft ||
                                  payType == codes::kPayCheque)) {
                // Drafts count with cash here.
                t.add(row, payType == codes::kPayCheque ? TChq : TCash, amt);
                // The chosen month's receipts are set against the bill of M5, the latest one in
                // the table.
                t.add(row, TArr5, -amt);
            }
        }
    }

    // Post-dated cheques in hand, due on or after the chosen date.
    for (const plat::Row& r : db.query(
             QStringLiteral("SELECT pdc_agent_serialno, SUM(pdc_total) AS amt FROM circ_pdc "
                            "WHERE unit_code = ? AND pdc_product_code = ? AND pdc_sales_security = 0 "
                            "AND pdc_cancel_flag = 0 AND pdc_transfer_flag = 0 AND pdc_date >= ? "
                            "GROUP BY pdc_agent_serialno"),
             {p.unitCode, p.productCode, m.chosen})) {
        for (int row : bySerial.value(plat::matchKey(r.text("pdc_agent_serialno")))) {
            // A cheque in hand counts as paid although not yet due: a short of 900 with 300
            // received in cash and cheques of 400 in hand comes down to 200.
            t.add(row, TArr5, -r.dec("amt"));
            t.add(row, TPdc, r.dec("amt"));
        }
    }
}

void ArrearMonitorReport::setup(plat::SheetModel& s, const Params& p)
{
    const ArrearMonths m = ArrearMonths::of(p.chosen);
    kColumns.lay(s, 2, [&m](int k) { return m.key(k); });
    s.setText(1, 1, m.title(p.type == kPromoterType));
    s.setFont({1, Sl, 3, Char}, plat::CellFont{QStringLiteral("Arial"), 8, true, windowText()});
    s.freeze(2);
    s.setLastRow(3);
}

int ArrearMonitorReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    QElapsedTimer clock;
    clock.start();
    // The table is a member and outlives the build, while ArrearFigures adds to what it finds;
    // laying it anew keeps the last build's rows and sums out.
    LayArrearTable(table_, ArrearMonths::of(p.chosen));
    ArrearFigures(db, p, table_);
    // Appends to the title already on the sheet, so setup has to write it afresh before each fill,
    // or the words would pile up.
    if (p.active && !p.inactive) s.setText(1, 1, s.text(1, 1) + QStringLiteral(" (Active Agents)"));
    if (p.inactive && !p.active) s.setText(1, 1, s.text(1, 1) + QStringLiteral(" (Inactive Agents)"));
    const int last = writeSheet(table_, p, s);
    progress.setTopRow(s, 1);
    progress.message(common::timeTakenText(clock.elapsed(), QStringLiteral("Time taken to finish Report - ")));
    return last;
}

int ArrearMonitorReport::writeSheet(const AgentTable& t, const Params& p, plat::SheetModel& s) const
{
    // The lower bound switches the amount filter on; without it the upper bound is not looked at.
    const bool amountFilter = !p.amountMin.isEmpty();
    const plat::Decimal amountMin = plat::leadingNumber(p.amountMin);
    const plat::Decimal amountMax = plat::leadingNumber(p.amountMax);
    const plat::Decimal minMonths = plat::leadingNumber(p.minMonths);
    common::RowWriter<Col> out(s, body(), kColumns, arrearLooks());
    MonitorWriter<Col> rows(out, arrearOrder(GroupWalk::byType(p.type)), arrearRows(), arrearUnitLook());
    auto whole = [](const plat::Decimal& d) { return d.roundHalfEven(0); };
    for (int row = 1; row <= t.rowCount(); ++row) {
        const QString code = t.text(row, TCode);
        const QString unit = t.text(row, TUnit);
        if (!IsRegularAgentCode(code, unit, AgentCodeRule::Monitor)) continue;
        plat::Decimal total;
        int months = 0;
        // Stops before TArr5, so the total and the count cover five shorts and leave out the
        // latest. A negative short lowers the total but is not counted, nor is one below 1: 0.60
        // shows as 1 on the sheet yet adds no month.
        for (int c = TArr0; c < TArr5; ++c) {
            const plat::Decimal v = t.number(row, c);
            total += v;
            if (v >= plat::Decimal(1)) ++months;
        }
        if (amountFilter) {
            // The lower bound is included and the upper one is not: from 500 to 1000 keeps a total
            // of 500 and drops one of 1000. The unrounded total is compared.
            if (amountMin > total) continue;
            if (!p.amountMax.isEmpty() && amountMax <= total) continue;
        }
        if (!p.minMonths.isEmpty() && minMonths > plat::Decimal(months)) continue;

        // Comes after all the filters, so the group of an agent who was filtered out is not passed
        // on, and a group with no agent left gets no heading.
        rows.agent(unit, t.text(row, TPromoter), t.text(row, TInspector));
        out.set(Code, code);
        out.set(Unit, unit);
        out.set(Inspector, t.text(row, TInspector));
        out.set(Promoter, t.text(row, TPromoter));
        out.set(Serial, t.text(row, TSerial));
        out.set(Name, t.text(row, TName));
        out.set(Location, t.text(row, TLocation));
        out.set(Gap1, QStringLiteral(" "));
        out.set(OB, whole(t.number(row, TOpening)));
        // Moves each short under the next month's heading, and needs Short1 to Short5 to stay
        // consecutive in Col.
        for (int k = 0; k < 5; ++k) out.set(Col(Short1 + k), whole(t.number(row, TArr0 + k)));
        // Rounded after adding, so it can differ from the sum of the figures shown: five shorts of
        // 0.40 each show 0, but their total shows 2.
        out.set(Total5, whole(total));
        out.set(MonthCount, plat::Decimal(months));
        out.set(Cash, whole(t.number(row, TCash)));
        out.set(Chq, whole(t.number(row, TChq)));
        out.set(Pdc, whole(t.number(row, TPdc)));
        out.set(Gap2, QStringLiteral(" "));
        out.set(Bill, whole(t.number(row, TBill)));
        out.set(Short6, whole(t.number(row, TArr5)));
        out.set(CB5, whole(t.number(row, TCB5Again)));
        out.set(Sec, whole(t.number(row, TSec)));
        out.set(Copy, whole(t.number(row, TCopy)));
        out.set(Char, t.text(row, TChar));
    }
    // No later agent follows to end the last group, so it is closed here. The summary is placed
    // from the returned row, its label three rows below, and must therefore come after this call.
    const int grandRow = rows.groups().close();

    // The summary: a line per group and one for the grand total, each total with its
    // count of months with a short.
    return rows.groups().summary({.labelRow = grandRow + 3, .lineLabel = Code, .grandLabel = Sl,
                                  .cols = kColumns.columns(&C::summary), .labelLook = look(true, windowText()),
                                  .grandLook = look(true, kRed), .figuresLook = look(true, kBlue)});
}

} // namespace mis
