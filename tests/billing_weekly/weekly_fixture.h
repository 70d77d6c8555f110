/*
 * Builds the database state that a generation run starts from and turns what it leaves behind into
 * comparable text. Rows go to the shared database, most of them through put(), while agent() hands
 * its row to the common agent fixture. Dates are given as day numbers counted from January 2026
 * and amounts as text, both converted just before the insert. A test first inserts its rows, then
 * passes the result of week() to the run, and reads the outcome with snapshot() or seriesValue().
 */
#pragma once
// Rows for the weekly bill runs' tests, written straight into the tables: agents with
// their commission terms, amendments, returns, receipts, journals, holidays, rates and
// number series; and the rows a run wrote, read back as text to compare two runs.
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "billing/generation.h"
#include "platform/text.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

/// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace weeklytest {

inline const QString U1 = QStringLiteral("U1");
inline const QString U2 = QStringLiteral("U2");

// Callers must pass a text that parses as a decimal, since the result is dereferenced at once.
inline plat::Decimal dec(const char* text) { return *plat::Decimal::parse(QString::fromLatin1(text)); }
/// Day `d` of January 2026 (the week billed is Monday 5 to Sunday 11 January).
inline QDate jan(int d) { return QDate(2026, 1, 1).addDays(d - 1); }
// Numbers outside 1 to 31 run into the neighbouring months: day(0) stands for 31 December 2025 and
// day(32) for 1 February 2026.
inline QString day(int d) { return plat::dbDate(jan(d)); }

inline void put(const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    plat::ColumnValues v;
    for (const auto& [column, value] : values) v.add(QString::fromLatin1(column), value);
    plat::Db::shared().insert(table, v);
}

/// An agent's sale row (and its master row) with its commission terms.
struct Agent {
    QString unit = U1;
    QString serial = {};
    QString code = {};
    QString product = {};
    QString scheme = {};
    int copies = 0;
    int chPer = 0;
    // Decimal terms are held as text and go through dec(), so a value such as 12.5 never passes
    // through binary floating point.
    const char* commission = "0";
    int salary = 0;
    int margin = 0;
    const char* secDeposit = "0";
    const char* opBal = "0";
    const char* secOpBal = "0";
    bool master = true;
};

// Gives the agent exactly one sale line; the name is built from the code, so code A001 becomes
// "Agent A001".
inline void agent(const Agent& a)
{
    testenv::TestAgent t;
    t.unit = a.unit;
    t.serial = a.serial;
    t.name = QStringLiteral("Agent ") + a.code;
    t.master = a.master;
    // Filled by position: code, product and scheme are all strings, so a swapped pair would still
    // compile.
    testenv::TestAgentLine l{a.code, a.product, a.scheme, a.copies};
    l.set(QStringLiteral("agent_ch_per"), a.chPer)
        .set(QStringLiteral("agent_commission"), dec(a.commission))
        .set(QStringLiteral("agent_salary"), a.salary)
        .set(QStringLiteral("agent_margin"), a.margin)
        .set(QStringLiteral("agent_sec_deposit"), dec(a.secDeposit))
        .set(QStringLiteral("agent_op_bal"), dec(a.opBal))
        .set(QStringLiteral("agent_sec_op_bal"), dec(a.secOpBal));
    t.lines = {l};
    testenv::insertAgent(plat::Db::shared(), t);
}

// Shared by amendments and returns and not reset between tests, so codes run on, for example AM1,
// RT2, AM3. A test should not expect a particular code.
inline int g_number = 0;

inline void amendment(const QString& code, const QString& product, const QString& scheme, int d, int plus, int minus,
                      const QString& unit = U1)
{
    put(QStringLiteral("amendment"),
        {{"unit_code", unit}, {"amendment_code", QStringLiteral("AM%1").arg(++g_number)},
         {"amendment_product_code", product}, {"amendment_agent_code", code}, {"amendment_scheme_code", scheme},
         {"amendment_date", day(d)}, {"amendment_plus", plus}, {"amendment_minus", minus}});
}

// The unit comes after the cancel flag, so a return for another unit has to state the flag too.
inline void returned(const QString& code, const QString& product, int d, int copies, const char* amount,
                     int cancelled = 0, const QString& unit = U1)
{
    put(QStringLiteral("circ_return"),
        {{"unit_code", unit}, {"return_code", QStringLiteral("RT%1").arg(++g_number)}, {"return_date", day(d)},
         {"return_agent_code", code}, {"return_product_code", product}, {"return_copies", copies},
         {"return_amount", dec(amount)}, {"return_cancel_flag", cancelled}});
}

struct Receipt {
    QString no = {};
    QString code = {};
    QString serial = {};
    QString product = {};
    // Left at 0, the receipt is dated 31 December 2025, the day before the month starts.
    int d = 0;
    const char* total = "0";
    int security = 0;
    int cancelled = 0;
    QString unit = U1;
    QString chqNo = {};
    // Here 0 means no cheque date and is stored as NULL, unlike d, where 0 is a real day.
    int chqDay = 0;
};

// The receipt number is the caller's to choose, as nothing is generated here. An empty cheque
// number becomes NULL rather than an empty text.
inline void receipt(const Receipt& r)
{
    put(QStringLiteral("circ_receipt"),
        {{"unit_code", r.unit}, {"rec_no", r.no}, {"rec_product_code", r.product}, {"rec_date", day(r.d)},
         {"rec_agent_code", r.code}, {"rec_agent_serialno", r.serial}, {"rec_total", dec(r.total)},
         {"rec_sales_security", r.security}, {"rec_cancel_flag", r.cancelled},
         {"rec_chq_no", r.chqNo.isEmpty() ? QVariant() : QVariant(r.chqNo)},
         {"rec_chq_date", r.chqDay ? QVariant(day(r.chqDay)) : QVariant()}});
}

struct Journal {
    QString code = {};
    QString agent = {};
    QString serial = {};
    QString product = {};
    int d = 0;
    const char* debit = "0";
    const char* credit = "0";
    QString head = QStringLiteral("JE00001");
    int cancelled = 0;
    QString unit = U1;
};

// The field named code is the entry's own code here, and the agent's code is in agent; in Receipt,
// code is the agent's.
inline void journal(const Journal& j)
{
    put(QStringLiteral("circ_journalentry"),
        {{"unit_code", j.unit}, {"je_code", j.code}, {"je_product_code", j.product}, {"je_date", day(j.d)},
         {"je_agent_code", j.agent}, {"je_agent_serialno", j.serial}, {"je_journal_code", j.head},
         {"je_debit_amt", dec(j.debit)}, {"je_credit_amt", dec(j.credit)}, {"je_cancel_flag", j.cancelled}});
}

inline void holiday(const QString& product, int d, const QString& unit = U1)
{
    put(QStringLiteral("holiday_master"), {{"unit_code", unit}, {"product_code", product}, {"holiday_date", day(d)}});
}

// Inserts and does not update, so call it once for each id in a test.
inline void series(const QString& id, const QString& next)
{
    put(QStringLiteral("numbersetup"), {{"no_id", id}, {"no_value", next}});
}

inline QString seriesValue(const QString& id)
{
    return plat::Db::shared().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id}).toString();
}

/// The parameters of a run of the week Monday 5 to Sunday 11 January 2026.
inline billing::GenerationParams week(const QString& product, const QString& agentCode = {})
{
    billing::GenerationParams p;
    p.unitCode = U1;
    p.productCode = product;
    // The scheme follows from the product: VSP gets CMB00001 and any other product CMB00026.
    p.schemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026");
    p.userId = 7;
    p.from = jan(5);
    p.to = jan(11);
    p.periodText = QStringLiteral("05-Jan-2026 To 11-Jan-2026");
    p.agentCode = agentCode;
    // A fixed moment on the Monday after the week, so that nothing taken from it can differ
    // between two runs.
    p.startedAt = QDateTime(QDate(2026, 1, 12), QTime(10, 11, 12));
    return p;
}

/// Every row of the tables, one text per row (columns joined by "|"), in a fixed order.
inline QStringList snapshot(const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        const plat::Rows rows = plat::Db::shared().query(QStringLiteral("SELECT * FROM %1").arg(table));
        QStringList texts;
        for (const plat::Row& r : rows) {
            QStringList cells;
            // NULL is written as "~" so that it stays distinct from an empty text: the values 1,
            // NULL and empty give "1|~|".
            for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? QStringLiteral("~") : r.text(i));
            texts << table + QStringLiteral(": ") + cells.join(u'|');
        }
        // The query has no ORDER BY, so the rows are sorted here as text, which puts "10" before
        // "9". Sorting is done within one table; the tables keep the order of the argument, and
        // duplicate rows stay visible.
        texts.sort();
        out += texts;
    }
    return out;
}

} // namespace weeklytest
