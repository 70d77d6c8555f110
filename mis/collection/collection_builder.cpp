/*
 * Reads the agents of one product, scheme and unit with their outstanding, merges journal and
 * receipt sums into their rows, and writes the result to a sheet. AgentScope supplies the SQL, so
 * that the agents' list and the figures start from the same conditions. CollectionBuilder::build
 * fills model_ in fixed stages: agents, sources, formulas, then total rows; write only reads the
 * model and so comes after. Figures go to a row's cells, and those that are totalled also go to
 * the sums of its group and of the report. The functions at the end plug the charts' sources and
 * formulas into the builder.
 */
#include "mis/collection/collection_builder.h"

#include <algorithm>

#include "billing/codes.h"
#include "common/codes.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace mis {

using plat::Decimal;

// Picks the table and column names the queries are assembled from. The last field, wholeBill, is
// true just for the daily and makes agentRow round the current bill to a whole amount instead of
// to paise.
OutstandingSource OutstandingSourceFor(const QString& productCode)
{
    if (productCode == billing::kDaily)
        return {QStringLiteral("circ_dlyoutstanding"), QStringLiteral("os_ledger_bal"), QStringLiteral("os_bill_amt"),
                QStringLiteral("os_sec_bal"), QStringLiteral("os_copy"), true};
    // The second daily keeps its own outstanding, by the week, in the columns of the
    // periodic table.
    const QString table = productCode == billing::kSecondDaily ? QStringLiteral("circ_vdlyoutstanding")
                                                               : QStringLiteral("circ_outstanding");
    return {table, QStringLiteral("os_closing_bal"), QStringLiteral("os_sale_amt"), QStringLiteral("os_sec_bal"),
            QStringLiteral("os_lastday_copy"), false};
}

// ---- the model

CollectionRow* CollectionModel::agent(const QString& code)
{
    // The pointer reaches into rows, so it is to be used before another row is appended. A code
    // without an agent row gives nullptr.
    const auto it = agentRow.constFind(code);
    return it == agentRow.constEnd() ? nullptr : &rows[size_t(*it)];
}

// Both sums move together, so that the report's sum stays the total over the groups. A later
// change to the row's cell does not reach them, so a figure is added once it is final.
void CollectionModel::add(const CollectionRow& row, int col, const Decimal& x)
{
    groups[size_t(row.group)].add(col, x);
    report.add(col, x);
}

// Like add, but the running sums are rounded after each addition, so the order in which the rows
// arrive can matter.
void CollectionModel::addWhole(const CollectionRow& row, int col, const Decimal& x)
{
    groups[size_t(row.group)].addWhole(col, x);
    report.addWhole(col, x);
}

// ---- the agents' scope

AgentScope::AgentScope(const CollectionRequest& request, const CollectionScope& scope,
                       const CollectionOptions& options)
    : request_(request), scope_(scope), os_(OutstandingSourceFor(scope.productCode)),
      fieldStaff_(options.fieldStaff), byCode_(options.groupByCode)
{
    const auto& known = options.categories;
    // A category that the options do not list is not taken up, and the queries then neither join
    // its table nor filter by it.
    if (request_.category && std::find(known.begin(), known.end(), *request_.category) != known.end())
        category_ = &common::TableOf(*request_.category);
}

QString AgentScope::thresholdColumn() const
{
    // An empty name means no threshold; agentsQuery and joinedFrom both test for that before they
    // compare an amount.
    switch (request_.threshold) {
    case Threshold::Balance: return os_.balance;
    case Threshold::Bill: return os_.bill;
    case Threshold::None: break;
    }
    return {};
}

// Conditions shared by the agents' list and the figures queries. The fixed ones use the alias d,
// which the callers must give to circ_agentdetails. As joinedFrom does not join the category's
// table, category_->agent has to work without the alias c.
plat::Where AgentScope::agentConditions(bool agentUseFlag) const
{
    plat::Where w;
    w.equal(QStringLiteral("d.agent_product_code"), scope_.productCode)
        .equal(QStringLiteral("d.agent_scheme_code"), scope_.schemeCode)
        .equal(QStringLiteral("d.unit_code"), request_.unitCode);
    if (category_) w.equalIfGiven(category_->agent, request_.categoryCode);
    // inactiveOnly wins when both flags are set; with neither, disabled and enabled agents are
    // taken alike.
    if (request_.inactiveOnly)
        w.add(QStringLiteral("d.agent_disabled = 1"));
    else if (request_.activeOnly)
        w.add(QStringLiteral("d.agent_disabled = 0"));
    // With userType set, agents count whatever their use flag, even when the caller asks for the
    // filter.
    if (agentUseFlag && !scope_.userType) w.add(QStringLiteral("d.agent_use_flag = 0"));
    return w;
}

// The values are matched to the question marks by position, so each bind is appended in the order
// its mark is written: staff, category, outstanding, threshold, agents' conditions. Whoever moves
// a join must move its binds with it.
std::pair<QString, QVariantList> AgentScope::agentsQuery() const
{
    const common::CategoryTable* cat = category_;
    const QString threshold = thresholdColumn();
    QVariantList binds;
    QString sql = QStringLiteral(
                      "SELECT d.agent_code, m.agent_name, m.agent_location, o.%1 AS os_balance, o.%2 AS os_bill, "
                      "o.%3 AS os_security, o.%4 AS os_copies")
                      .arg(os_.balance, os_.bill, os_.security, os_.copies);
    if (cat) sql += QStringLiteral(", c.%1 AS category_name").arg(cat->name);
    if (cat && byCode_) sql += QStringLiteral(", %1 AS category_code").arg(cat->agent);
    if (fieldStaff_) sql += QStringLiteral(", m.agent_character, p.promoter_name, i.ins_name");
    sql += QStringLiteral(" FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno");
    if (fieldStaff_) {
        // The daily lists only agents whose promoter and inspector the unit keeps for
        // the product; the other products list every agent, with the names found.
        const QString join = scope_.productCode == billing::kDaily ? QStringLiteral(" JOIN ")
                                                                   : QStringLiteral(" LEFT JOIN ");
        sql += join + QStringLiteral("fieldpromoter p ON p.promoter_code = d.agent_promoter_code AND p.unit_code = ? "
                                     "AND p.promoter_product_code = ?");
        sql += join + QStringLiteral("fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.unit_code = ? "
                                     "AND i.ins_product_code = ?");
        binds << request_.unitCode << scope_.productCode << request_.unitCode << scope_.productCode;
    }
    // An inner join: an agent whose category code has no entry for the unit (and for the product,
    // where the table keeps one) drops out of the list.
    if (cat) {
        sql += QStringLiteral(" JOIN %1 c ON c.%2 = %3 AND c.%4 = ?").arg(cat->table, cat->code, cat->agent, cat->unit);
        binds << request_.unitCode;
        if (!cat->product.isEmpty()) {
            sql += QStringLiteral(" AND c.%1 = ?").arg(cat->product);
            binds << scope_.productCode;
        }
    }
    // Without a threshold every agent is listed, with or without an outstanding row.
    sql += threshold.isEmpty() ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ");
    sql += QStringLiteral("%1 o ON o.os_agent_code = d.agent_code AND o.unit_code = ? AND o.os_from_date = ? "
                          "AND o.os_to_date = ?")
               .arg(os_.table);
    binds << request_.unitCode << plat::dbDate(request_.from) << plat::dbDate(request_.to);
    // The amount stands in the join condition, but with the inner join chosen above it filters the
    // agents as a WHERE would: at a threshold of 500, an agent with 499 is not listed and one with
    // 500 is.
    if (!threshold.isEmpty()) {
        sql += QStringLiteral(" AND o.%1 >= ?").arg(threshold);
        binds << request_.thresholdAmount.toDbValue();
    }
    const plat::Where agents = agentConditions(true);
    sql += QStringLiteral(" WHERE ") + agents.sql();
    binds += agents.binds();
    // Groups compare their names exactly: ordered by the names' bytes, one name never
    // splits into alternating runs.
    // Groups by code: a name's codes one after the other, codes differing in case apart.
    if (cat && byCode_)
        sql += QStringLiteral(" ORDER BY c.%1, %2 COLLATE utf8mb4_nopad_bin, d.agent_code").arg(cat->name, cat->agent);
    else
        sql += cat ? QStringLiteral(" ORDER BY c.%1 COLLATE utf8mb4_nopad_bin, d.agent_code").arg(cat->name)
                   : QStringLiteral(" ORDER BY d.agent_code");
    return {sql, binds};
}

// Builds a figures query from its FROM to the agents' conditions. The text ends inside the WHERE
// clause, so a caller goes on with AND and appends its binds after these; binds for marks in its
// SELECT list have to go in front.
std::pair<QString, QVariantList> AgentScope::joinedFrom(const QString& tableAndAlias, const QString& serialColumn,
                                                        const QString& codeColumn, bool agentUseFlag) const
{
    const QString threshold = thresholdColumn();
    QVariantList binds;
    QString sql = QStringLiteral(" FROM %1 JOIN circ_agentdetails d ON d.agent_serialno = %2").arg(tableAndAlias,
                                                                                                   serialColumn);
    // Only the agents past the threshold of the agents query bring their figures.
    if (!threshold.isEmpty()) {
        // The outstanding is matched by the agent's code, the details above by the serial number,
        // hence the two column arguments.
        sql += QStringLiteral(" JOIN %1 o ON o.os_agent_code = %2 AND o.unit_code = ? AND o.os_from_date = ? "
                              "AND o.os_to_date = ? AND o.%3 >= ?")
                   .arg(os_.table, codeColumn, threshold);
        binds << request_.unitCode << plat::dbDate(request_.from) << plat::dbDate(request_.to)
              << request_.thresholdAmount.toDbValue();
    }
    const plat::Where agents = agentConditions(agentUseFlag);
    sql += QStringLiteral(" WHERE ") + agents.sql();
    binds += agents.binds();
    return {sql, binds};
}

// ---- the build

CollectionBuilder::CollectionBuilder(const CollectionRequest& request, const CollectionScope& scope,
                                     CollectionOptions options)
    : scope_(request, scope, options), options_(std::move(options))
{
}

// Runs once per builder: model_ and serial_ are not reset, so another run would add to the first.
// The stages cannot be swapped: sources need the agent rows, formulas need the merged figures, and
// the total rows need the sums the formulas add to.
void CollectionBuilder::build(const plat::Db& db, common::ProgressSink& progress)
{
    readAgents(db, progress);
    for (const CollectionSource& source : options_.collections) {
        const auto [sql, binds] = source.query(scope_);
        const plat::Rows result = db.query(sql, binds);
        // A code without a row on the sheet brings nothing; the others are merged in
        // the order of the sheet, as the sums rounded after each addition expect.
        std::vector<std::pair<int, int>> found;  // row index, result index
        for (int i = 0; i < result.size(); ++i) {
            const auto it = model_.agentRow.constFind(result[i].text(QStringLiteral("agent_code")));
            if (it != model_.agentRow.constEnd()) found.emplace_back(*it, i);
        }
        std::sort(found.begin(), found.end());
        for (const auto& [row, i] : found) source.merge(result[i], model_.rows[size_t(row)], model_);
        // The last group is still open here. Its Sub Total row is added after the formulas, so
        // this step sees just the Sub Totals of the groups before it.
        if (source.after) source.after(model_);
    }
    // One formula goes over all the rows before the next one begins. It is also handed headings,
    // empty rows and the earlier Sub Totals, so a formula has to skip what is not an agent.
    for (const auto& formula : options_.formulas)
        for (CollectionRow& row : model_.rows) formula(row, model_);
    // Even with no agents the model gets an empty row, a Sub Total, another empty row and the
    // Grand Total, which write puts on rows 6 to 9.
    closeGroup(true);
    CollectionRow grand;
    grand.kind = CollectionRow::GrandTotal;
    grand.texts[kColSlNo] = QStringLiteral("Grand Total");
    if (options_.totalCells) options_.totalCells(grand, model_.report, TotalRow::Grand);
    model_.rows.push_back(grand);
    // Every total row takes its group's sums once all of them are known.
    for (CollectionRow& row : model_.rows)
        if (row.kind == CollectionRow::SubTotal && options_.totalCells)
            options_.totalCells(row, model_.groups[size_t(row.group)],
                                row.lastGroup ? TotalRow::LastGroup : TotalRow::GroupChange);
}

void CollectionBuilder::readAgents(const plat::Db& db, common::ProgressSink& progress)
{
    // Group 0 exists before an agent is read, so a row's group is a valid index even when nothing
    // is grouped. If the first agent opens a heading, that heading takes group 0, as there are no
    // rows to close yet.
    model_.groups.emplace_back();
    const auto [sql, binds] = options_.agentsQuery ? options_.agentsQuery(scope_) : scope_.agentsQuery();
    const plat::Rows agents = db.query(sql, binds);
    const bool grouped = options_.groupByCategory && scope_.request().category.has_value();
    progress.setRange(0, agents.size());
    QString previous;
    bool opened = false;
    int read = 0;
    for (const plat::Row& r : agents) {
        // A null name never changes the group; names (or codes) compare exactly.
        const QString key = options_.groupByCode ? QStringLiteral("category_code") : QStringLiteral("category_name");
        if (grouped && !r.isNull(key)) {
            const QString name = r.text(QStringLiteral("category_name"));
            const QString value = r.text(key);
            // previous starts as a null string, which Qt treats as equal to an empty one. An empty
            // first code would therefore pass for the current group; opened makes it start its
            // own. When grouping by name, an empty first name opens no heading.
            if (value != previous || (options_.groupByCode && !opened)) {
                previous = value;
                opened = true;
                if (!model_.rows.empty()) {
                    // closeGroup works on the newest entry of groups, so the next entry may be
                    // added only after it.
                    closeGroup(false);
                    model_.groups.emplace_back();
                }
                CollectionRow heading;
                heading.kind = CollectionRow::Heading;
                heading.group = int(model_.groups.size()) - 1;
                heading.texts[kColSlNo] = name;
                model_.rows.push_back(heading);
            }
        }
        agentRow(r);
        progress.setValue(++read);
        progress.breathe();
    }
}

// Appends one agent with its outstanding figures and notes its row index under its code, where the
// sources look it up. The serial number runs on across the groups.
void CollectionBuilder::agentRow(const plat::Row& r)
{
    CollectionRow row;
    row.kind = CollectionRow::Agent;
    row.group = int(model_.groups.size()) - 1;
    row.set(kColSlNo, ++serial_);
    row.texts[kColCode] = r.text(QStringLiteral("agent_code"));
    row.texts[kColName] = r.text(QStringLiteral("agent_name"));
    row.texts[kColPlace] = r.text(QStringLiteral("agent_location"));
    row.named = !row.texts[kColName].isEmpty();
    if (options_.fieldStaff) {
        row.staff[0] = r.text(QStringLiteral("agent_character"));
        row.staff[1] = r.text(QStringLiteral("promoter_name"));
        row.staff[2] = r.text(QStringLiteral("ins_name"));
    }

    // When agentCells is given, the figures are left to it. It must not append rows, because the
    // index noted below is taken to be that of this agent. The code is read after the step, so a
    // code it changes is noted as changed.
    if (options_.agentCells) {
        model_.rows.push_back(row);
        CollectionRow& a = model_.rows.back();
        options_.agentCells(r, a, model_);
        if (!model_.agentRow.contains(a.texts[kColCode]))
            model_.agentRow.insert(a.texts[kColCode], int(model_.rows.size()) - 1);
        return;
    }

    // Without a threshold an agent may have no outstanding row, and its columns are then null. If
    // either figure is null, the arrear is 0.
    const bool hasBalance = !r.isNull(QStringLiteral("os_balance"));
    const bool hasBill = !r.isNull(QStringLiteral("os_bill"));
    const Decimal b = r.dec(QStringLiteral("os_balance"));
    const Decimal c = r.dec(QStringLiteral("os_bill"));
    const Decimal sec = r.dec(QStringLiteral("os_security"));
    const Decimal k = r.dec(QStringLiteral("os_copies"));
    const CollectionRequest& rq = scope_.request();

    model_.rows.push_back(row);
    CollectionRow& a = model_.rows.back();
    a.set(kColOpening, whole(b));
    model_.add(a, kColOpening, whole(b));
    // The arrear is tested on the unrounded figures and shown from the rounded ones.
    if (hasBalance && hasBill && b - c > Decimal()) {
        // An opening balance of 100.40 and a bill of 100.20 pass the test by 0.20, yet the cell
        // shows 100 - 100 = 0.
        a.set(kColArrear, whole(b) - whole(c));
        model_.addWhole(a, kColArrear, a.n(kColArrear));
    } else {
        a.set(kColArrear, 0);
    }
    // Rounded once, so that the cell and the sums take the same value.
    const Decimal bill = scope_.outstanding().wholeBill ? whole(c) : paise(c);
    a.set(kColCurrentBill, bill);
    model_.add(a, kColCurrentBill, bill);
    // The cell takes the rounded security, while the sums are given the unrounded amount and round
    // as they go.
    a.set(kColSecBal, whole(sec));
    model_.addWhole(a, kColSecBal, sec);
    // Average copies over the period's days, both counted; a period the wrong way round
    // has no days and no average.
    const qint64 days = rq.from.daysTo(rq.to) + 1;
    // From the 1st to the 30th of a month daysTo gives 29, so days is 30 and 450 copies average
    // 15. Testing days also keeps the division away from a zero divisor.
    if (k > Decimal() && days > 0) {
        const Decimal avg = k / Decimal(static_cast<long long>(days));
        a.set(kColAvgCopy, whole(avg));
        model_.addWhole(a, kColAvgCopy, avg);
    } else {
        a.set(kColAvgCopy, 0);
    }
    // An agent listed twice takes its figures on its first row.
    if (!model_.agentRow.contains(a.texts[kColCode])) model_.agentRow.insert(a.texts[kColCode], int(model_.rows.size()) - 1);
}

// Ends the current group. Between groups the rows run agents, Sub Total, empty row, next heading;
// at the end they run agents, empty row, Sub Total, empty row, and build adds the Grand Total. The
// Sub Total gets no figures yet, because sources and formulas may still add to its group's sums.
void CollectionBuilder::closeGroup(bool last)
{
    if (last) {
        CollectionRow blank;
        blank.group = int(model_.groups.size()) - 1;
        model_.rows.push_back(blank);
    }
    CollectionRow sub;
    sub.kind = CollectionRow::SubTotal;
    sub.group = int(model_.groups.size()) - 1;
    sub.lastGroup = last;
    sub.texts[kColSlNo] = QStringLiteral("Sub Total");
    model_.rows.push_back(sub);
    CollectionRow blank;
    blank.group = sub.group;
    model_.rows.push_back(blank);
}

// ---- the sheet

void ShadeCollectionRow(plat::SheetModel& s, int row)
{
    s.setFill({row, kColJournalDebit, row, kColJournalTotal}, plat::colorFromBgr(0xFFC0C0));
    s.setFill({row, kColCash, row, kColTotalColln}, plat::colorFromBgr(0xFFFFC0));
    s.setFill(plat::Range::cell(row, kColCurBal), plat::colorFromBgr(0x80FF80));
}

namespace {

const QString kFigures = QStringLiteral("#,##");

/// A thin outline around the range and thin lines on the left and right of every cell.
void figureLines(plat::SheetModel& s, const plat::Range& range)
{
    s.setBorder(range, {plat::Line::Thin, plat::Line::Thin, plat::Line::Thin, plat::Line::Unchanged,
                        plat::Line::Unchanged, {}});
}

/// The looks of a Sub Total row.
void subTotalLooks(plat::SheetModel& s, int r, bool whiteFill, int lastCol)
{
    namespace looks = common::looks;
    const plat::CellFont font = looks::arial8(true, looks::kMaroon);
    s.setFont({r, kColSlNo, r, kColCode}, font);
    s.setAlignment({r, kColSlNo, r, kColCode}, plat::HAlign::Left);
    const plat::Range figures{r, kColOpening, r, lastCol};
    s.setFont(figures, font);
    s.setAlignment(figures, plat::HAlign::Right);
    s.setNumberFormat(figures, kFigures);
    if (whiteFill) s.setFill(figures, Qt::white);
    s.setBorder({r, kColSlNo, r, kColPlace}, {plat::Line::Thin, plat::Line::None, plat::Line::None, plat::Line::Unchanged,
                                        plat::Line::Unchanged, {}});
    figureLines(s, figures);
}

} // namespace

void CollectionBuilder::writeRow(plat::SheetModel& s, int r, const CollectionRow& row, bool shaded) const
{
    namespace looks = common::looks;
    const bool chart = options_.chartLooks;
    // The shading goes first: a Sub Total's white fill is painted later, and in the other order
    // the shading would cover it.
    if (shaded && chart) {
        if (options_.shade)
            options_.shade(s, r);
        else
            ShadeCollectionRow(s, r);
    }
    for (int c = kColSlNo; c <= kColPlace; ++c)
        if (!row.texts[size_t(c)].isEmpty()) s.setText(r, c, row.texts[size_t(c)]);
    // Cells are written after the texts, so a column holding both would show the figure. A cell
    // without a value is not written, and the sheet keeps what it had there.
    for (int c = kColSlNo; c <= kCollectionShownCols; ++c) {
        if (!row.has(c)) continue;
        // A column named in asText is written as the number's string. The model still holds the
        // number, so calculations do not notice.
        if (std::find(row.asText.begin(), row.asText.end(), c) != row.asText.end())
            s.setText(r, c, row.cells[size_t(c)]->toString());
        else
            s.setNumber(r, c, *row.cells[size_t(c)]);
    }
    const int last = lastCol();
    // The three staff texts stand side by side in the order agentRow filled them, so a column's
    // distance from kColCharacter is its index in staff.
    if (options_.fieldStaff)
        for (int c = kColCharacter; c <= kColInspector; ++c)
            if (!row.staff[size_t(c - kColCharacter)].isEmpty())
                s.setText(r, c, row.staff[size_t(c - kColCharacter)]);
    switch (row.kind) {
    case CollectionRow::Heading:
        if (chart) s.setText(r, kColRowKind, common::kinds::kPromoterName);
        s.setFont({r, kColSlNo, r, kColPlace}, looks::arial8(true, looks::kMaroon));
        s.setAlignment({r, kColSlNo, r, kColPlace}, plat::HAlign::Left);
        break;
    case CollectionRow::Agent: {
        if (chart) s.setText(r, kColRowKind, common::kinds::kBlank);
        s.setFont({r, kColSlNo, r, kColPlace}, looks::arial8());
        s.setAlignment({r, kColSlNo, r, kColPlace}, plat::HAlign::Left);
        // The figures (and the character) right-aligned, the staff's names left.
        const int rightTo = options_.fieldStaff ? int(kColCharacter) : lastCol();
        const plat::Range figures{r, kColOpening, r, rightTo};
        s.setFont(figures, looks::arial8());
        s.setAlignment(figures, plat::HAlign::Right);
        s.setNumberFormat(figures, kFigures);
        if (options_.fieldStaff) {
            s.setFont({r, kColPromoter, r, kColInspector}, looks::arial8());
            s.setAlignment({r, kColPromoter, r, kColInspector}, plat::HAlign::Left);
        }
        // Net and current balance stand in bold.
        if (chart && lastCol() >= kColCurBal) s.setBold({r, kColNetBal, r, kColCurBal}, true);
        break;
    }
    case CollectionRow::SubTotal:
        if (chart) s.setText(r, kColRowKind, common::kinds::kCollectionSubTotal);
        // The Sub Total closing a group before another covers the shading in white.
        subTotalLooks(s, r, chart && !row.lastGroup, last);
        break;
    case CollectionRow::Blank:
        if (chart) s.setText(r, kColRowKind, common::kinds::kBlank);
        break;
    case CollectionRow::GrandTotal: {
        if (chart) s.setText(r, kColRowKind, common::kinds::kCollectionGrandTotal);
        const plat::CellFont font = looks::arial8(true, looks::kRed);
        s.setFont({r, kColSlNo, r, kColCode}, font);
        s.setAlignment({r, kColSlNo, r, kColCode}, plat::HAlign::Left);
        // Name and place are aligned right together with the figures here, unlike in a Sub Total,
        // where the figures begin at the opening balance.
        s.setFont({r, kColName, r, last}, font);
        s.setAlignment({r, kColName, r, last}, plat::HAlign::Right);
        s.setNumberFormat({r, kColName, r, last}, kFigures);
        break;
    }
    }
}

// Writes the model's rows from row 6 on and returns the empty row after the Grand Total.
// shadeBound is exclusive: with 20, rows 6 to 19 are shaded. A model of ten rows fills rows 6 to
// 15; the view then starts at row 3, rows 16 to 21 are cleared, 21 becomes the last row and 16 is
// returned.
int CollectionBuilder::write(plat::SheetModel& s, int shadeBound, common::ProgressSink& progress) const
{
    int r = kCollectionFirstRow - 1;
    for (const CollectionRow& row : model_.rows) {
        ++r;
        writeRow(s, r, row, r < shadeBound);
    }
    // build appends the Grand Total last, so the last row written is its row.
    const int grand = r;
    // The view: the Grand Total and the twelve rows above it.
    if (grand > 12) progress.setTopRow(s, grand - 12);
    // The sheet ends five rows under the empty row after the Grand Total.
    const int after = grand + 1;
    s.clear({after, kColSlNo, after + 5, lastCol()});
    s.setLastRow(after + 5);
    // Drawn over the finished block, because of all the row kinds only a Sub Total brings its own
    // lines.
    figureLines(s, {kCollectionFirstRow, kColOpening, grand, lastCol()});
    if (!options_.chartLooks) {
        s.setBorder({grand, kColSlNo, grand, kColPlace}, {plat::Line::Thin, plat::Line::None, plat::Line::None,
                                                   plat::Line::Unchanged, plat::Line::Unchanged, {}});
        figureLines(s, {grand, kColOpening, grand, lastCol()});
    }
    return after;
}

} // namespace mis

namespace mis {

// ---- the chart's steps

CollectionSource JournalsCollection(bool agentUseFlag)
{
    CollectionSource source;
    // Sums debits and credits per agent for the time after the period: a journal dated on the day
    // in to is left out, one dated on the day in till counts.
    source.query = [agentUseFlag](const AgentScope& agents) {
        const CollectionRequest& rq = agents.request();
        const CollectionScope& sc = agents.scope();
        // Codes are grouped by their bytes: a code differing in case or blanks is its
        // own group, which finds no row.
        auto [from, binds] = agents.joinedFrom(QStringLiteral("circ_journalentry j"),
                                               QStringLiteral("j.je_agent_serialno"),
                                               QStringLiteral("j.je_agent_code"), agentUseFlag);
        // The mark for the journal code stands in the SELECT list, ahead of the FROM part, so its
        // value goes first. The four values of the closing conditions go last.
        QVariantList all{codes::kHeadDishonoured};
        all += binds;
        all << sc.productCode << rq.unitCode << plat::dbDate(rq.to) << plat::dbDate(rq.till);
        // The CASE has no ELSE, so tot_dis is null for an agent without such a journal. Those
        // debits are in tot_debit as well, which is why tot_dis plays no part in the journal
        // total.
        return std::pair{QStringLiteral("SELECT j.je_agent_code AS agent_code, SUM(j.je_debit_amt) AS tot_debit, "
                                        "SUM(j.je_credit_amt) AS tot_credit, "
                                        "SUM(CASE WHEN j.je_journal_code = ? THEN j.je_debit_amt END) AS tot_dis") +
                             from +
                             QStringLiteral(" AND j.je_product_code = ? AND j.unit_code = ? AND j.je_date > ? "
                                            "AND j.je_date <= ? GROUP BY j.je_agent_code COLLATE utf8mb4_nopad_bin"),
                         all};
    };
    source.merge = [](const plat::Row& r, CollectionRow& row, CollectionModel& model) {
        // A sum that is 0 or absent leaves its cell empty.
        auto figure = [&](const QString& field, int col) {
            const plat::Decimal v = r.dec(field);
            if (r.isNull(field) || v.isZero()) return;
            row.set(col, whole(v));
            model.add(row, col, whole(v));
        };
        figure(QStringLiteral("tot_debit"), kColJournalDebit);
        figure(QStringLiteral("tot_credit"), kColJournalCredit);
        // Taken from the two rounded cells: a debit of 500.40 and a credit of 200.20 give 500 -
        // 200 = 300. This difference is not added to the sums here.
        row.set(kColJournalTotal, row.n(kColJournalDebit) - row.n(kColJournalCredit));
        figure(QStringLiteral("tot_dis"), kColDisCheque);
    };
    return source;
}

CollectionSource ReceiptsCollection(bool wholeCashPerRow)
{
    CollectionSource source;
    source.query = [](const AgentScope& agents) {
        const CollectionRequest& rq = agents.request();
        const CollectionScope& sc = agents.scope();
        // The agents' use flag is not asked for here; receipts carry a use flag of their own,
        // tested further down.
        auto [from, binds] = agents.joinedFrom(QStringLiteral("circ_receipt t"), QStringLiteral("t.rec_agent_serialno"),
                                               QStringLiteral("t.rec_agent_code"), false);
        // These values follow the agents' conditions. The cash codes are then put in front of
        // everything, one for each mark in the SELECT list.
        binds << sc.productCode << rq.unitCode << plat::dbDate(rq.to) << plat::dbDate(rq.till);
        // Drafts count with cheques here: only cash is cash.
        binds = QVariantList{codes::kPayCash, codes::kPayCash, codes::kPayCash, codes::kPayCash} + binds;
        // A receipt with a null pay type meets neither comparison, so it enters no sum and no
        // count.
        QString sql = QStringLiteral(
                          "SELECT t.rec_agent_code AS agent_code, "
                          "SUM(CASE WHEN t.rec_pay_type = ? THEN t.rec_total END) AS tot_cash, "
                          "COUNT(CASE WHEN t.rec_pay_type = ? THEN 1 END) AS n_cash, "
                          "SUM(CASE WHEN t.rec_pay_type <> ? THEN t.rec_total END) AS tot_cheque, "
                          "COUNT(CASE WHEN t.rec_pay_type <> ? THEN 1 END) AS n_cheque") +
                      from +
                      QStringLiteral(" AND t.rec_product_code = ? AND t.unit_code = ? AND t.rec_date > ? "
                                     "AND t.rec_date <= ? AND t.rec_cancel_flag = 0 AND t.rec_sales_security = 0");
        if (!sc.userType) sql += QStringLiteral(" AND t.rec_use_flag = 0");
        sql += QStringLiteral(" GROUP BY t.rec_agent_code COLLATE utf8mb4_nopad_bin");
        return std::pair{sql, binds};
    };
    source.merge = [wholeCashPerRow](const plat::Row& r, CollectionRow& row, CollectionModel& model) {
        // The cash sums are rounded after each addition (or add the row's whole cash),
        // the cheque sums add the rounded cell.
        if (r.toLong(QStringLiteral("n_cash")) > 0) {
            // The count decides and not the sum, so cash receipts that come to 0 still fill the
            // cell, whereas a journal sum of 0 leaves its cell empty.
            const plat::Decimal cash = r.dec(QStringLiteral("tot_cash"));
            row.set(kColCash, whole(cash));
            // Holds for an agent with cash alone. Cheques replace it below with the sum of both
            // cells: 120.40 in cash and 80.30 in cheques give 120 + 80 = 200.
            row.set(kColReceiptTotal, whole(cash));
            if (wholeCashPerRow)
                model.add(row, kColCash, whole(cash));
            else
                model.addWhole(row, kColCash, cash);
        }
        if (r.toLong(QStringLiteral("n_cheque")) > 0) {
            row.set(kColCheque, whole(r.dec(QStringLiteral("tot_cheque"))));
            model.add(row, kColCheque, row.n(kColCheque));
            row.set(kColReceiptTotal, whole(row.n(kColCash) + row.n(kColCheque)));
        }
    };
    return source;
}

// Works out what can be collected from an agent. With an opening balance of 1000, a bill of 300
// gives 300 and a bill of 1500 gives 1000; an opening balance of -50 gives 0. The journal total
// comes on top: 300 and journals of 40 make a current collectable of 340.
void CollectableFormula(CollectionRow& row, CollectionModel& model)
{
    if (row.kind != CollectionRow::Agent) return;
    // An agent without a name gets no collectable bill, but its journals alone can still give it a
    // current collectable.
    if (row.named) {
        row.set(kColJournalTotal, whole(row.n(kColJournalDebit) - row.n(kColJournalCredit)));
        // The current bill, but no more than the opening balance; nothing on a credit.
        const plat::Decimal opening = row.n(kColOpening);
        const plat::Decimal bill = row.n(kColCurrentBill);
        const plat::Decimal actual = opening < plat::Decimal() ? plat::Decimal()
                                     : bill < opening            ? whole(bill)
                                                                 : whole(opening);
        row.set(kColActualColble, actual);
        model.add(row, kColActualColble, actual);
    }
    const plat::Decimal current = whole(row.n(kColActualColble) + row.n(kColJournalTotal));
    if (current > plat::Decimal()) {
        row.set(kColCurrColble, current);
        model.add(row, kColCurrColble, current);
    } else {
        // Zero or less shows as an empty cell, and nothing is taken off the sums.
        row.empty(kColCurrColble);
    }
}

// Turns opening balance, bill, journals and receipts into the closing balances. With an opening
// balance of 1000, a bill of 300, journals of 40 and receipts of 200, the collection is 200 - 40 =
// 160, the net balance 1000 + 40 - 200 = 840 and the current balance 300 + 40 - 200 = 140.
void BalanceFormula(CollectionRow& row, CollectionModel& model)
{
    if (row.kind != CollectionRow::Agent) return;
    if (!row.named) {
        // An agent without a name shows what it paid, but gets no balances and adds nothing to
        // their sums.
        if (row.has(kColCash) || row.has(kColCheque))
            row.set(kColReceiptTotal, whole(row.n(kColCash) + row.n(kColCheque)));
        return;
    }
    const plat::Decimal zero;
    const plat::Decimal received = whole(row.n(kColCash) + row.n(kColCheque));
    row.set(kColReceiptTotal, received);
    const plat::Decimal opening = row.n(kColOpening);
    const plat::Decimal bill = row.n(kColCurrentBill);
    const plat::Decimal journals = row.n(kColJournalTotal);
    const plat::Decimal collected = whole(received - journals);
    // Journals can outweigh receipts: 30 received against journals of 50 would make -20 and is
    // shown as 0.
    row.set(kColTotalColln, collected > zero ? collected : zero);
    const plat::Decimal net = whole(opening + journals - received);
    // This test comes before the one for a credit, so a bill of -100 against an opening balance of
    // -50 is handled here. A bill equal to an opening balance of 0 or more falls to the last
    // branch, where both balances are the net.
    if (bill < opening) {
        row.set(kColNetBal, net < zero ? zero : net);
        row.set(kColCurBal, whole(bill + journals - received));
    } else if (opening < zero) {
        // An agent in credit: no current balance, nothing to the sums.
        row.set(kColNetBal, zero);
        return;
    } else {
        row.set(kColNetBal, net);
        row.set(kColCurBal, net);
    }
    for (int col : {kColNetBal, kColCurBal})
        if (row.n(col) < zero) row.set(col, zero);
    // Added after negative balances were raised to 0, so one agent's overpayment does not lower
    // the sum of what the others owe.
    model.add(row, kColNetBal, row.n(kColNetBal));
    model.add(row, kColCurBal, row.n(kColCurBal));
}

CollectionOptions ChartOptions()
{
    CollectionOptions o;
    o.collections = {JournalsCollection(), ReceiptsCollection()};
    // The order counts: BalanceFormula reads the journal total that CollectableFormula settles for
    // named agents.
    o.formulas = {CollectableFormula, BalanceFormula};
    o.totalCells = ChartTotalCells;
    return o;
}

// The chart with the staff's columns, cash sums that add each row's whole cash, and one more step
// once the receipts are merged.
CollectionOptions ChartIIOptions()
{
    CollectionOptions o = ChartOptions();
    o.fieldStaff = true;
    CollectionSource receipts = ReceiptsCollection(true);
    receipts.after = [](CollectionModel& model) {
        // The Sub Total the cheque sums close on, the first after the last agent with
        // cheques (or the first of the sheet), keeps its Cheque and Receipt Total as text.
        size_t from = 0;
        // Suppose the last cheque is at index 1 and a Sub Total at index 3: from becomes 2 and row
        // 3 is marked. With the last cheque at index 6, inside the group still open, no Sub Total
        // follows yet and none is marked.
        for (size_t i = 0; i < model.rows.size(); ++i)
            if (model.rows[i].kind == CollectionRow::Agent && model.rows[i].has(kColCheque)) from = i + 1;
        for (size_t i = from; i < model.rows.size(); ++i)
            if (model.rows[i].kind == CollectionRow::SubTotal) {
                model.rows[i].asText = {kColCheque, kColReceiptTotal};
                break;
            }
    };
    // The list takes a copy of receipts, so its after step has to be set by now.
    o.collections = {JournalsCollection(), receipts};
    return o;
}

} // namespace mis
