#pragma once
// The collection builder: what an agent owed at the end of a billed period, what was
// journalled and collected after it up to a till date, and what is left, one row per
// agent, grouped by a category, with a "Sub Total" per group and a "Grand Total".
// The collection analysis chart is its first report; the later collection reports are
// the same build with other options.
//
// Model
// -----
// A build never walks the sheet. It keeps the report's rows in memory, in the order
// they will stand on the sheet, each with its kind and its cells by column
// (CollectionColumn), and writes the sheet once at the end, the looks given by kind:
//
//   Heading    a category's name (kind "pname", common::kinds::kPromoterName), when the
//              group key changes
//   Agent      serial, code, name, place and the figures (kind "x", kinds::kBlank)
//   SubTotal   the sums of its group (kind "SubTotal", kinds::kCollectionSubTotal); the
//              one closing a group before another has a white fill, the last one keeps
//              the row shading
//   Blank      an empty row between groups (kind "x")
//   GrandTotal the sums of the whole report (kind "GTot", kinds::kCollectionGrandTotal)
//
// The build runs in steps, each one of the options:
//   1. agents   one query: the agents of the unit, product and scheme with their
//               outstanding row of the period (the table and fields by product,
//               OutstandingSource), the category master joined for the group key, the
//               thresholds, the active/inactive and use-flag rules (AgentScope). Each
//               record becomes an Agent row; a change of the group key (names compared
//               exactly; the query orders them COLLATE utf8mb4_nopad_bin, so a group
//               never splits) closes the open group (Sub Total, Blank) and opens the
//               next one (Heading). Rows are found again by their agent code, exactly.
//   2. collections  grouped queries, one row per agent code (journals, receipts ...),
//               each merged by looking the agent's row up by its code: a code with no
//               row (an agent the agents query left out, another code of the agent, a
//               code differing in case or blanks) is skipped, nothing written or summed.
//               A figure lands on the agent's row, in its group's sums and in the
//               report's sums.
//   3. formulas per-row passes in order (collectable, balances ...), each reading the
//               row's cells and adding to the sums.
//   4. totals   the last group's Sub Total between two blank rows, then the Grand
//               Total; every total cell is a function of its sums (TotalCells).
//   5. sheet    written once: rows from the first data row, looks per kind, shading of
//               the figure groups on rows above the row count the sheet had when the
//               build began (the row count the previous report left), the end of the
//               sheet five rows under the row after the Grand Total.
// A summary sheet (one row per group) and a print plan are further options of the
// report that uses the builder.
//
// Money: plat::Decimal throughout. whole(x) and paise(x) round halves away from zero
// (2.5 gives 3, -2.5 gives -3), where the report says; sums follow the report's rule
// per column (added as they are, or rounded after each addition).
#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/agent_category.h"
#include "common/progress.h"
#include "common/report_names.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/sheet.h"

namespace mis {

/// The columns of a collection sheet (in a namespace of their own, so that their sentinel
/// Count is theirs alone; mis reads them as its own).
namespace collection_columns {
enum CollectionColumn : int {
    kColSlNo = 1,
    kColCode,
    kColName,
    kColPlace,
    kColOpening,
    kColArrear,
    kColCurrentBill,
    kColJournalDebit,
    kColJournalCredit,
    kColJournalTotal,
    kColDisCheque,
    kColActualColble,
    kColCurrColble,
    kColCash,
    kColCheque,
    kColReceiptTotal,
    kColTotalColln,
    kColNetBal,
    kColCurBal,
    kColSecBal,
    kColAvgCopy,
    kColRowKind,
    kColCharacter,  ///< the columns of the agent's field staff, after the kinds
    kColPromoter,
    kColInspector,
    Count
};
} // namespace collection_columns
using namespace collection_columns;
inline constexpr int kCollectionShownCols = 21;
inline constexpr int kCollectionFirstRow = 6;

/// Which threshold on the period's outstanding the request sets.
enum class Threshold { None, Balance, Bill };

/// What the user asked for (the request screen's boxes, read once at Show).
struct CollectionRequest {
    QString unitCode;
    QString unitName;  ///< row 2 of the sheet
    QString period;    ///< the billed period's text; empty: nothing to build
    QDate from, to;    ///< the billed period
    QDate till;        ///< collections after `to` up to this day count
    std::optional<common::AgentCategory> category;  ///< Promoter, Inspector or Edition
    QString categoryText;  ///< the list's text of the category ("Promoter")
    QString categoryCode;  ///< one member; "" all
    QString categoryName;  ///< the member's name box ("  " and the name)
    Threshold threshold = Threshold::None;
    plat::Decimal thresholdAmount;
    bool activeOnly = false;
    bool inactiveOnly = false;
};

/// The outstanding table of a product and the four figures read from it.
struct OutstandingSource {
    QString table;
    QString balance;   ///< B: the balance at the period's end
    QString bill;      ///< C: the period's bill
    QString security;  ///< S: the security balance
    QString copies;    ///< K: the copies the average is taken from
    bool wholeBill = false;  ///< the bill shown in whole rupees (else in paise)
};
/// "DLY": circ_dlyoutstanding; "VDLY": circ_vdlyoutstanding; every other product
/// circ_outstanding.
OutstandingSource OutstandingSourceFor(const QString& productCode);

/// The login scope a build reads in.
struct CollectionScope {
    QString productCode;
    QString schemeCode;
    bool userType = false;  ///< sees agents and receipts whose use flag is set
};

/// The sums of one group, or of the report, by column.
class CollectionSums {
public:
    const plat::Decimal& operator[](int col) const { return v_[size_t(col)]; }
    /// sum + x.
    void add(int col, const plat::Decimal& x) { v_[size_t(col)] += x; }
    /// whole(sum + x): the rounding after the addition.
    void addWhole(int col, const plat::Decimal& x) { v_[size_t(col)] = (v_[size_t(col)] + x).round(0); }

private:
    std::array<plat::Decimal, kColRowKind + 1> v_{};
};

struct CollectionRow {
    enum Kind { Heading, Agent, SubTotal, Blank, GrandTotal };
    Kind kind = Blank;
    int group = 0;          ///< the group the row belongs to, or closes
    bool lastGroup = false; ///< a Sub Total of the last group (no white fill)
    bool named = false;     ///< an agent row whose name is not empty
    std::array<QString, kColPlace + 1> texts{};  ///< columns 1 to 4 as text
    std::array<QString, 3> staff{};  ///< character, promoter and inspector (columns 23 to 25)
    std::array<std::optional<plat::Decimal>, kColRowKind> cells{};  ///< numbers of columns 1 to 21; empty: nullopt
    std::vector<int> asText;  ///< columns whose number is written as its plain text

    plat::Decimal n(int col) const { return cells[size_t(col)].value_or(plat::Decimal()); }
    void set(int col, const plat::Decimal& v) { cells[size_t(col)] = v; }
    void empty(int col) { cells[size_t(col)].reset(); }
    bool has(int col) const { return cells[size_t(col)].has_value(); }
};

/// The rows of a build, its groups' sums and the report's.
struct CollectionModel {
    std::vector<CollectionRow> rows;
    std::vector<CollectionSums> groups;  ///< by group number
    CollectionSums report;
    QHash<QString, int> agentRow;  ///< agent code (exactly as read) -> index in rows

    CollectionRow* agent(const QString& code);
    /// Adds x to column `col` of the row's group and of the report.
    void add(const CollectionRow& row, int col, const plat::Decimal& x);
    void addWhole(const CollectionRow& row, int col, const plat::Decimal& x);
};

class AgentScope;

/// One grouped query after the agents: its rows carry an agent code in "agent_code"
/// and figures the merge reads by name.
struct CollectionSource {
    /// The statement and its values for a build (AgentScope::joinedFrom() gives the
    /// agents' joins and conditions).
    std::function<std::pair<QString, QVariantList>(const AgentScope& agents)> query;
    /// Writes one result row into its agent's row (and the sums).
    std::function<void(const plat::Row& result, CollectionRow& row, CollectionModel& model)> merge;
    /// Runs once after the merges, when set.
    std::function<void(CollectionModel& model)> after;
};

/// Which totals a total row shows.
enum class TotalRow { GroupChange, LastGroup, Grand };

struct CollectionOptions {
    /// The categories the report knows (their masters joined for the group's name, the
    /// member's code compared); a request's other category counts as none. One the agent's
    /// master row names (the bureau) wants queries that join that row (agentsQuery and
    /// collections of the report's own).
    std::vector<common::AgentCategory> categories = {common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                                                     common::AgentCategory::Edition};
    /// Group the agents by the request's category (headings and a Sub Total per group).
    bool groupByCategory = true;
    /// Groups keyed by the member's code (the agents query's category_code, compared
    /// exactly) in place of its name: every group opens its heading, an empty code
    /// too; the agents come by name, then code (byte-wise), then agent code.
    bool groupByCode = false;
    /// The agent's character, promoter and inspector in columns 23 to 25, the sheet's
    /// looks carried to column 25 (AgentScope's fieldStaff).
    bool fieldStaff = false;
    /// The grouped queries merged after the agent rows, in order.
    std::vector<CollectionSource> collections;
    /// Passes over every row after the merges, in order (group sums by row.group).
    std::vector<std::function<void(CollectionRow& row, CollectionModel& model)>> formulas;
    /// The figure cells of a total row from its sums.
    std::function<void(CollectionRow& row, const CollectionSums& sums, TotalRow which)> totalCells;
    /// The agents query in place of the agent scope's own (AgentScope::agentsQuery()),
    /// with the same columns.
    std::function<std::pair<QString, QVariantList>(const AgentScope& agents)> agentsQuery;
    /// The chart's looks: the row kinds in column 22, the figure groups' shading, net and
    /// current balance in bold, a white Sub Total between groups. Without them the sheet
    /// keeps its 21 columns, no row is filled, and the Grand Total's first four cells
    /// get a box of their own.
    bool chartLooks = true;
    /// The figures of an agent row from its agents query record, in place of the
    /// chart's balance, arrear, bill, security and average copies (and their sums).
    std::function<void(const plat::Row& record, CollectionRow& row, CollectionModel& model)> agentCells;
    /// The sheet's last column when fewer than the chart's 21 are shown (0: the chart's).
    int lastColumn = 0;
    /// The shading of a data row in place of the chart's figure groups.
    std::function<void(plat::SheetModel& s, int row)> shade;
};

/// The scope of the agents every query of a build shares: the agent detail rows of the
/// unit, product and scheme, the category (its master joined for the group key when
/// `withCategoryName`), the thresholds on the period's outstanding row, active or
/// inactive, the agent's use flag.
class AgentScope {
public:
    /// With the options' `fieldStaff` the agents query also reads the agent's character
    /// and the names of his promoter and inspector: for the daily both masters of the unit
    /// and product must hold the agent's (an agent without them is not listed), for every
    /// other product they are looked up where they are.
    /// With `groupByCode` it also reads the member's code as category_code and orders by
    /// the member's name, then its code (byte-wise), then the agent's code.
    AgentScope(const CollectionRequest& request, const CollectionScope& scope, const CollectionOptions& options);

    /// The agents query: agent_code, agent_name, agent_location, the outstanding
    /// figures as os_balance, os_bill, os_security, os_copies (null without a row),
    /// category_name (with a category), agent_character, promoter_name and ins_name
    /// (with the field staff); in the order of the sheet.
    std::pair<QString, QVariantList> agentsQuery() const;
    /// "FROM <table> alias JOIN circ_agentdetails d ON d.agent_serialno = <serial>
    /// ... WHERE ...": the agent's detail row met through `serialColumn`, the threshold
    /// join on `codeColumn`, and agentConditions(`agentUseFlag`); the caller adds its own
    /// conditions after it.
    std::pair<QString, QVariantList> joinedFrom(const QString& tableAndAlias, const QString& serialColumn,
                                                const QString& codeColumn, bool agentUseFlag) const;
    /// The conditions on the agent's detail row `d` (and master row `m`, for a category
    /// kept there) every query of the family shares: its unit, product and scheme, the
    /// member's code when one is asked, active or inactive, and the agent's use flag by
    /// the user type when `agentUseFlag`.
    plat::Where agentConditions(bool agentUseFlag) const;

    /// Where the request's category keeps its members; none without one the report knows.
    const common::CategoryTable* category() const { return category_; }
    const CollectionRequest& request() const { return request_; }
    const CollectionScope& scope() const { return scope_; }
    const OutstandingSource& outstanding() const { return os_; }

private:
    QString thresholdColumn() const;

    CollectionRequest request_;
    CollectionScope scope_;
    OutstandingSource os_;
    const common::CategoryTable* category_ = nullptr;
    bool fieldStaff_ = false;
    bool byCode_ = false;
};

/// whole(x) and paise(x).
inline plat::Decimal whole(const plat::Decimal& x) { return x.round(0); }
inline plat::Decimal paise(const plat::Decimal& x) { return x.round(2); }

class CollectionBuilder {
public:
    CollectionBuilder(const CollectionRequest& request, const CollectionScope& scope, CollectionOptions options);

    /// Steps 1 to 4: the rows in memory.
    void build(const plat::Db& db, common::ProgressSink& progress);
    /// Step 5: the rows onto a sheet laid out for them, from `firstRow`; rows up to
    /// `shadeBound` (exclusive) take the figure groups' shading. Returns the row after
    /// the Grand Total.
    int write(plat::SheetModel& s, int shadeBound, common::ProgressSink& progress) const;

    const CollectionModel& model() const { return model_; }
    const AgentScope& agents() const { return scope_; }

private:
    void readAgents(const plat::Db& db, common::ProgressSink& progress);
    void agentRow(const plat::Row& r);
    void closeGroup(bool last);
    void writeRow(plat::SheetModel& s, int r, const CollectionRow& row, bool shaded) const;
    /// The sheet's last column: the options' own, 25 with the field staff, else 21.
    int lastCol() const
    {
        if (options_.lastColumn > 0) return options_.lastColumn;
        return options_.fieldStaff ? int(kColInspector) : kCollectionShownCols;
    }

    AgentScope scope_;
    CollectionOptions options_;
    CollectionModel model_;
    int serial_ = 0;
};

// ---- the steps of the collection analysis chart, for every report that shares them

/// Journals of the window (after To, up to the till date) summed per agent code:
/// debits into "Debit", credits into "Credit", their difference into "Total", and the
/// debits under the head of dishonoured cheques ("JE00011") into "Dis. Cheque". Every
/// journal of the window counts, whatever its head, cancel or use flag; the agent's
/// use flag by the user type when `agentUseFlag`.
CollectionSource JournalsCollection(bool agentUseFlag = true);
/// Sales receipts of the window, not cancelled, not security deposits, the receipt's
/// use flag by the user type, summed per agent code: pay type 0 into "Cash", any other
/// (cheque, demand draft) into "Cheque", both into "Receipt Total". The cash sums are
/// rounded after each addition, or with `wholeCashPerRow` add each row's whole cash.
CollectionSource ReceiptsCollection(bool wholeCashPerRow = false);
/// The journal total, the actual collectable (the bill, but no more than the opening
/// balance) and the current collectable (actual plus journals, when above 0).
void CollectableFormula(CollectionRow& row, CollectionModel& model);
/// Receipt total, total collection, net and current balance.
void BalanceFormula(CollectionRow& row, CollectionModel& model);
/// The cells of the chart's Sub Total and Grand Total rows.
void ChartTotalCells(CollectionRow& row, const CollectionSums& sums, TotalRow which);
/// The chart's options: grouped by category, journals and receipts, the two formulas,
/// the chart's totals.
CollectionOptions ChartOptions();
/// The chart II's options: the chart's, with the agent's character, promoter and
/// inspector, the cash sums adding each row's whole cash, and the Sub Total the cheque
/// sums close on (the first after the last agent with cheques) holding its Cheque and
/// Receipt Total as text.
CollectionOptions ChartIIOptions();

/// The figure columns' shading of one row (the groups under "Journals", "Receipt" and
/// "Cur. Bal.").
void ShadeCollectionRow(plat::SheetModel& s, int row);

} // namespace mis
