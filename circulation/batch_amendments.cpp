/*
 * Turns a list of agent codes and a list of copies, paired by line number, into amendments of one
 * day for a product's sale scheme. ReadBatchLines and AgentLines prepare the text; BatchPreview
 * looks the agents up without writing, and ApplyCopies lays the copies over its rows.
 * BatchAmendmentUpdate does not use those rows: it reads the agents again under lock, checks every
 * line, and only then writes the amendments, the series and the agents' copies. BatchUpdatePlan
 * asks for a single transaction around that run, which its locks depend on.
 */
#include "circulation/batch_amendments.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "circulation/amendments.h"
#include "common/audit.h"
#include "common/codes.h"
#include "common/numbers.h"
#include "platform/text.h"

namespace circulation {
namespace {

// In the update, `copies` is a running figure: it starts as the stored copies and moves with each
// line of the agent.
struct Agent {
    QString code;
    QString serialNo;
    QString name;
    long long copies = 0;
};

/// The agents of a unit with a row of the product's sale scheme, by agent code (upper
/// case, without blanks at either end: codes are stored so, and compared case-blind).
QHash<QString, Agent> loadAgents(const plat::Db& db, const QString& unit, const BatchProduct& product, bool lock)
{
    QHash<QString, Agent> agents;
    // With FOR UPDATE the joined circ_agentmaster rows are locked along with the detail rows.
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT d.agent_code, d.agent_serialno, m.agent_name, d.agent_current_copy "
                       "FROM circ_agentdetails d JOIN circ_agentmaster m "
                       "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
                       "ORDER BY d.agent_code, d.agent_serialno") +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {unit, product.productCode, product.schemeCode});
    for (const plat::Row& r : rows) {
        const QString key = r.text(0).trimmed().toUpper();
        // Where several serial numbers share a code, the first in the query's order is kept, so
        // the preview and the update settle on the same one.
        if (!agents.contains(key)) agents.insert(key, {r.text(0).trimmed(), r.text(1).trimmed(), r.text(2), r.toLong(3)});
    }
    return agents;
}

/// Inserts rows a few hundred at a time (one statement each), in the caller's transaction.
void insertInBatches(const plat::Db& db, const QString& table, const QStringList& columns,
                     const std::vector<QVariantList>& rows, common::BatchProgress& progress)
{
    constexpr int kBatch = 300;
    const QString oneRow = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(u',') +
                           QStringLiteral(")");
    // The batch size bounds the placeholders of one statement: 650 rows go out as 300, 300 and 50.
    for (size_t first = 0; first < rows.size(); first += kBatch) {
        const size_t last = std::min(rows.size(), first + kBatch);
        QStringList marks;
        QVariantList binds;
        for (size_t i = first; i < last; ++i) {
            marks << oneRow;
            // Appends the values of the row one by one, not the row as a single value. Each row
            // therefore has to hold exactly as many values as there are columns, or the binds no
            // longer fit the marks.
            binds << rows[i];
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(u','), marks.join(u',')),
                binds);
        // Progress counts rows, not statements, so the caller starts it with the number of rows.
        progress.step(int(last - first));
    }
}


} // namespace

const std::vector<BatchProduct>& BatchProducts()
{
    // The prefixes have to equal those of AmendmentSeriesPrefix; otherwise amendments of one
    // product would be numbered from two series. A product missing here is refused by the update.
    static const std::vector<BatchProduct> products = {
        {codes::kDaily, QStringLiteral("DAMD_"), codes::kDailySale, QStringLiteral("DAILY - SALES")},
        {codes::kPanchangam, QStringLiteral("PAMD_"), codes::kPanchangamSale,
         QStringLiteral("PANCHANGAM - SALES")},
        {codes::kOnam, QStringLiteral("OAMD_"), codes::kOnamSale, QStringLiteral("ONAM - SALES")},
        {codes::kCalendar, QStringLiteral("CAMD_"), codes::kCalendarSale,
         QStringLiteral("CALENDER - SALES")},
        {codes::kWeekly, QStringLiteral("WAMD_"), codes::kWeeklySale, QStringLiteral("WEEKLY - SALES")},
    };
    return products;
}

// The pointer leads into the static table, which does not change after it is built, so it may be
// kept. It is null for a product the batch does not serve.
const BatchProduct* FindBatchProduct(const QString& productCode)
{
    for (const BatchProduct& p : BatchProducts())
        if (p.productCode == productCode.trimmed()) return &p;
    return nullptr;
}

QStringList ReadBatchLines(const QByteArray& bytes)
{
    // "\r\n" has to come first in the pattern, or each such line end would count as two and leave
    // an empty line between. "A1\r\nA2\r\n" splits into "A1", "A2" and an empty piece, which is
    // dropped below. Only one such piece goes: a further blank line at the end stays and is
    // refused by the update. An empty file gives an empty list.
    QStringList lines = plat::fromCp1252(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A line end closes its line: the file's last line end opens no further line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList AgentLines(const QStringList& lines, bool autoCorrect)
{
    QStringList out = lines;
    // Cuts three characters from the first line whatever they are, so it suits only a file that
    // begins with three stray ones. A UTF-8 byte order mark read as Windows-1252 is such a case.
    // Without one, "A1001" would become "01".
    if (autoCorrect && !out.isEmpty()) out[0] = out[0].mid(3);
    return out;
}

// Takes no locks and draws nothing from the series, so the codes it shows are a forecast: another
// save in between can move them.
void BatchPreview::run(const plat::Db& db, const BatchUpdateParams& p, common::BatchProgress& progress)
{
    rows.clear();
    notFound = 0;
    const BatchProduct* product = FindBatchProduct(p.productCode);
    QString code;
    if (product) {
        const mdlSotrava::LookupResult next = mdlSotrava::GetNumberSetup(product->seriesPrefix + p.unitCode, db);
        // A missing series is noted but does not stop the preview.
        if (!next.found()) progress.note(next.missing);
        code = next.value;
    }
    // For a product the batch does not serve the table is empty, and each line counts as not
    // found.
    const QHash<QString, Agent> agents =
        product ? loadAgents(db, p.unitCode, *product, false) : QHash<QString, Agent>();
    progress.start(int(p.agentLines.size()));
    for (const QString& line : p.agentLines) {
        BatchRow row;
        row.code = code;
        row.agentCode = line;
        auto it = agents.constFind(line.trimmed().toUpper());
        if (it != agents.constEnd()) {
            row.found = true;
            row.agentName = it->name;
            row.serialNo = it->serialNo;
            // Each line of an agent shows the stored copies here; only the update lets a second
            // line start from the net of the first.
            row.previous = it->copies;
            row.net = it->copies;
        } else {
            ++notFound;
        }
        rows.push_back(row);
        // A line takes a code whether or not its agent was found, just as the update draws one
        // code a line. With no code to start from, the rows stay without one.
        if (!code.isEmpty()) code = mdlSotrava::NextCode(code);
        progress.step();
    }
}

// Rows are added when there are more lines of copies than agents, so the surplus is seen; when
// there are fewer, the remaining rows are left as they were. Returns the sum of the numbers read,
// which is 0 when neither Plus nor Minus is chosen.
long long ApplyCopies(std::vector<BatchRow>& rows, const QStringList& copiesLines, CopiesWay way)
{
    long long total = 0;
    while (rows.size() < size_t(copiesLines.size())) rows.push_back({});
    for (int k = 0; k < copiesLines.size(); ++k) {
        BatchRow& r = rows[size_t(k)];
        r.copies = copiesLines[k];
        if (way == CopiesWay::None) continue;
        // Lenient, unlike the update: text that yields no number counts as 0 instead of being
        // refused.
        const long long n = plat::leadingNumber(copiesLines[k]).toLongLong();
        total += n;
        r.plus = way == CopiesWay::Plus ? n : 0;
        r.minus = way == CopiesWay::Minus ? n : 0;
        // Worked out from `previous`, not from the old net, so applying other copies or the other
        // way replaces the first result instead of adding to it. With 100 before and 15 to take
        // off, the net is 85. It can fall below zero here; the update refuses that.
        r.net = r.previous + r.plus - r.minus;
    }
    return total;
}

// Has to run inside a transaction, since the rows it locks are held only until that ends. A
// refusal is thrown before the first insert and leaves `rows` empty.
void BatchAmendmentUpdate::run(const plat::Db& db, const BatchUpdateParams& p, common::BatchProgress& progress)
{
    rows.clear();
    const BatchProduct* product = FindBatchProduct(p.productCode);
    if (!product)
        throw common::BatchRefusal(QStringLiteral("The batch update serves DLY, PNGM, ONM, CLNDR and WKLY only.   "));
    if (p.way == CopiesWay::None) throw common::BatchRefusal(QStringLiteral("Please choose Plus or Minus.   "));
    if (p.agentLines.isEmpty()) throw common::BatchRefusal(QStringLiteral("The agent-code file has no lines.   "));
    if (p.agentLines.size() != p.copiesLines.size())
        throw common::BatchRefusal(QStringLiteral("The agent-code file has %1 lines and the copies file %2: each "
                                                  "agent needs its copies on the same line.   ")
                                       .arg(p.agentLines.size())
                                       .arg(p.copiesLines.size()));

    // The day, the agents and the series are held until the run ends.
    const QString closed = AmendmentDayRefusal(db, product->productCode, p.date, true);
    if (!closed.isEmpty()) throw common::BatchRefusal(closed);
    progress.status(QStringLiteral("Checking the lines"));
    // Read under lock, so the copies the checks rely on are still the stored ones when the new
    // figures are written.
    QHash<QString, Agent> agents = loadAgents(db, p.unitCode, *product, true);
    // One to nine digits and nothing else: "-5", "1.5" and an empty line are refused, while "0"
    // passes and gives an amendment that changes nothing. The limit also keeps the conversion to a
    // number from overflowing.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}$"));
    const int n = int(p.agentLines.size());
    progress.start(n);
    std::vector<BatchRow> checked;
    checked.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        const int line = k + 1;
        const QString code = p.agentLines[k].trimmed();
        if (code.isEmpty())
            throw common::BatchRefusal(QStringLiteral("Line %1 of the agent-code file is empty.   ").arg(line));
        auto agent = agents.find(code.toUpper());
        if (agent == agents.end())
            throw common::BatchRefusal(
                QStringLiteral("Line %1 of the agent-code file: %2 is not an agent of this unit with %3 copies.   ")
                    .arg(line)
                    .arg(code, product->schemeName));
        const QString copies = p.copiesLines[k].trimmed();
        if (!wholeNumber.match(copies).hasMatch())
            throw common::BatchRefusal(
                QStringLiteral("Line %1 of the copies file: \"%2\" is not a whole number of copies.   ")
                    .arg(line)
                    .arg(p.copiesLines[k]));
        BatchRow r;
        // The code as stored goes into the amendment, not as the file spells it, so a difference
        // in case does not reach the table.
        r.agentCode = agent->code;
        r.agentName = agent->name;
        r.serialNo = agent->serialNo;
        r.copies = copies;
        r.found = true;
        r.previous = agent->copies;
        r.plus = p.way == CopiesWay::Plus ? copies.toLongLong() : 0;
        r.minus = p.way == CopiesWay::Minus ? copies.toLongLong() : 0;
        r.net = r.previous + r.plus - r.minus;
        // Tested against the running copies, so several lines of one agent count together. With 10
        // copies and two lines taking off 6, the first leaves 4 and the second is refused.
        if (r.net < 0)
            throw common::BatchRefusal(QStringLiteral("Line %1: %2 takes %3 copies; %4 cannot be taken off.   ")
                                           .arg(line)
                                           .arg(r.agentCode)
                                           .arg(r.previous)
                                           .arg(r.minus));
        agent->copies = r.net;  // a second line of the agent starts from here
        checked.push_back(r);
        progress.step();
    }

    progress.status(QStringLiteral("Writing the amendments"));
    // Codes are drawn only after all lines have passed, so a refused file uses none.
    mdlSotrava::NumberDraw draw(db, product->seriesPrefix + p.unitCode);
    // One set of audit values serves the whole batch. Its rows do not differ in them, so the
    // amendment code has to tell which line of an agent was entered last.
    plat::ColumnValues audit;
    common::addCreated(audit);
    // The names stand in the order of the values built for each row below, and the audit columns
    // go at the end of both; a new column has to be added in both places.
    QStringList columns{QStringLiteral("unit_code"),          QStringLiteral("amendment_code"),
                        QStringLiteral("amendment_product_code"), QStringLiteral("amendment_agent_code"),
                        QStringLiteral("amendment_agent_serialno"), QStringLiteral("amendment_scheme_code"),
                        QStringLiteral("amendment_date"),     QStringLiteral("amendment_previous_copies"),
                        QStringLiteral("amendment_plus"),     QStringLiteral("amendment_minus"),
                        QStringLiteral("amendment_total"),    QStringLiteral("amendment_use_flag")};
    columns << audit.columns;
    std::vector<QVariantList> values;
    values.reserve(checked.size());
    QStringList serials;
    QSet<QString> seen;
    for (BatchRow& r : checked) {
        r.code = draw.take();
        QVariantList v{p.unitCode,   r.code,    product->productCode, r.agentCode, r.serialNo,   product->schemeCode,
                       plat::dbDate(p.date), r.previous, r.plus,   r.minus,     r.net,        p.userType ? 1 : 0};
        v << audit.values;
        values.push_back(v);
        // An agent may have several amendments but is updated once, so its serial number is listed
        // only at its first line.
        if (!seen.contains(r.serialNo)) {
            seen.insert(r.serialNo);
            serials << r.serialNo;
        }
    }
    progress.start(n);
    insertInBatches(db, QStringLiteral("amendment"), columns, values, progress);
    // Comes after the last take(), so that the stored series covers every code used above.
    draw.writeBack();

    // Each agent's copies follow its latest amendment by date (of one day, the last
    // entered): the batch's last line of the agent, unless it has a later-dated one.
    QHash<QString, long long> later;
    // The later date is required strictly, which keeps the batch's own rows out. One query covers
    // the whole product and scheme, including agents that are not in the batch.
    const plat::Rows laterRows = db.query(
        QStringLiteral("SELECT amendment_agent_serialno, amendment_total FROM amendment WHERE unit_code = ? "
                       "AND amendment_product_code = ? AND amendment_scheme_code = ? AND amendment_date > ? "
                       "ORDER BY amendment_agent_serialno, amendment_date DESC, created_date DESC, "
                       "created_time DESC, amendment_code DESC"),
        {p.unitCode, product->productCode, product->schemeCode, plat::dbDate(p.date)});
    for (const plat::Row& r : laterRows) {
        const QString key = r.text(0).trimmed().toUpper();
        // The newest amendment of an agent comes first in the query's order, so the rows after it
        // are passed over.
        if (!later.contains(key)) later.insert(key, r.toLong(1));
    }
    QHash<QString, long long> last;
    // insert() replaces an earlier entry, so the agent's last line wins. The keys are in upper
    // case here and in `later`, so that both can be looked up with the same key.
    for (const BatchRow& r : checked) last.insert(r.serialNo.toUpper(), r.net);
    // A few hundred agents a statement, joined to a table of their copies.
    constexpr qsizetype kAgentsPerUpdate = 500;
    // With 1200 agents this makes three statements, of 500, 500 and 200.
    for (qsizetype first = 0; first < serials.size(); first += kAgentsPerUpdate) {
        const QStringList part = serials.mid(first, kAgentsPerUpdate);
        QStringList selects;
        QVariantList binds;
        for (const QString& serial : part) {
            const QString key = serial.toUpper();
            // Only the first SELECT names the columns, as a UNION takes its column names from
            // there.
            selects << (selects.isEmpty() ? QStringLiteral("SELECT ? AS serialno, ? AS copies")
                                          : QStringLiteral("SELECT ?, ?"));
            // A later-dated total goes before the batch's own result: if the batch leaves 110 for
            // the 3rd and an amendment of the 5th totals 120, the agent gets 120.
            binds << serial << later.value(key, last.value(key));
        }
        // These come after the pairs of serial number and copies because the joined table stands
        // before the WHERE in the statement.
        binds << p.unitCode << product->productCode << product->schemeCode;
        db.exec(QStringLiteral("UPDATE circ_agentdetails d JOIN (%1) c ON d.agent_serialno = c.serialno "
                               "SET d.agent_current_copy = c.copies "
                               "WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ?")
                    .arg(selects.join(QStringLiteral(" UNION ALL "))),
                binds);
    }
    // Handed over only after the last write, so filled rows mean that the run got through all its
    // statements.
    rows = std::move(checked);
}

common::BatchPlan BatchUpdatePlan(std::shared_ptr<BatchAmendmentUpdate> work, const BatchUpdateParams& p)
{
    common::BatchPlan plan;
    plan.phases.push_back(common::makePhase(QStringLiteral("Amendment Update"), std::move(work), p));
    // Amendments, series and agents' copies have to be stored together or not at all, and the
    // locks taken at the start of the run have to last until its end.
    plan.oneTransaction = true;
    // The count can be worded before the run because the update either writes one amendment for
    // each line or throws.
    plan.successMessage =
        QStringLiteral("%1 amendments of %2 saved.   ").arg(p.agentLines.size()).arg(plat::shortDate(p.date));
    return plan;
}

} // namespace circulation
