#pragma once
// The seven-day print orders: for a unit, one row per agent code and one column per
// report day with the copies the agent held that day, grouped by a category with a
// SubTotal row per group, a Grand Total row, a Diff column (last day minus first) and,
// when a character is chosen, an LNH column; beside it the summary sheet of the
// category values.
//
// Report days: every day from From to To, or the picked days (ascending, no repeats).
// An agent's copies on a day D are, summed over the schemes the scheme choice counts,
// the total of its latest amendment of that scheme dated on or before D (the highest
// amendment code, as copies_on_date.h explains); a scheme without such an amendment
// adds nothing, an agent code without any has an empty cell, and one without any up to
// the last day has no row. Days without issue of the product (in the login unit, the
// unit whose holidays the department keeps) keep their heading and get no figures.
//
// The fill works over two reads: the unit's detail rows with their agents and
// category, and the amendments up to the last day in one ordered read, swept forward
// day by day (the day pass: each day's copies of every agent); then one row writer over
// the sheet's columns (the lead, a column per day made from a template line, the Diff,
// LNH) writes the rows: group headings, agents, SubTotals and the Grand Total from the
// writer's sums, and the summary's rows beside them. The result is the same as a query
// per day.
//
// Rows of the report sheet (a hidden column after the last shown one holds each row's
// kind: "edname" a group heading, "det" an agent, "subtot" a SubTotal, "x" a blank row,
// "gtot" the Grand Total):
//   1-3   "VS - " and the product, the login unit's name, the title
//   4     Sl.No, Code, Agent Name & Location, one column per day, Diff (, LNH)
//   5 ..  [SubTotal, blank,] heading, agents ... ; the last group's SubTotal, a blank
//         row, the Grand Total three rows below the last agent (row 7 without agents)
// The summary: title (row 1), headings (row 2), one row per group, its Grand Total.
//
// The builder serves three reports: the print order here, its LNH variant (promoter,
// inspector and edition columns) and the unsold print order, through the variant
// functions of SevenDayBuilder.
#include <QDate>
#include <functional>
#include <QHash>
#include <QList>
#include <QSet>
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>

#include "common/report.h"

namespace circulation {

/// The category list's positions.
enum class SevenDayCategory { None = -1, Promoter = 0, Inspector, Bureau, Route, Subarea };

/// The scheme choice: All, Sale, Scheme or Free, or none of them (the state at opening).
enum class SevenDaySchemeChoice { None, All, Sale, Scheme, Free };

struct SevenDayParams {
    /// The login context: the product, the user, and the unit whose holidays count.
    common::ReportScope scope;
    /// The unit whose agents, amendments and masters the report reads, and the name its
    /// box shows.
    QString reportUnit;
    QString reportUnitName;
    bool pickDays = false;
    QDate from, to;
    /// The picked days, ascending without repeats (read when pickDays).
    QList<QDate> picked;
    SevenDayCategory category = SevenDayCategory::None;
    /// The category list's text of the chosen category (the summary's title).
    QString categoryText;
    /// One value of the category ("" every value); applied only with a category.
    QString categoryCode;
    /// The character list's position (-1: none) and text ("LNH", "L", "N", "H" ...).
    int character = -1;
    QString characterText;
    SevenDaySchemeChoice scheme = SevenDaySchemeChoice::None;
};

/// The days the report shows: the picked days, or From to To.
QList<QDate> SevenDayReportDays(const SevenDayParams& p);

/// The widest From..To span the seven-day screens take, in days (To minus From).
inline constexpr int kSevenDaySpanLimit = 256;
inline const QString kSevenDaySpanMessage =
    QStringLiteral("Report Limit Exceeded...,Please reduce the date difference.  ");

/// Which schemes a product's scheme choice counts.
struct SchemeFilter {
    QStringList only;    ///< only these (empty: no such restriction)
    QStringList except;  ///< not these
};
/// The seven-day print order's table: "VSP" and "DLY" by the choice, every scheme for
/// any other product.
SchemeFilter SevenDaySchemes(const QString& product, SevenDaySchemeChoice choice);

/// What the seven-day fills read, each in one query: the unit's detail rows of the
/// product with their agents, category and names (records(): agent_code,
/// agent_serialno, agent_name, agent_location, agent_character, group_key, group_name,
/// promoter_name, ins_name, edition_name; in the category's order, then the agent code),
/// and their amendments (up to a last day, or all), swept forward day by day: after
/// sweepTo(D) each agent code and scheme stands at its latest amendment dated on or
/// before D (the highest code); for a user of type 0 the sweep passes over use-flagged
/// amendments, which still count as amendments of the agent (amended()).
class SevenDayReads {
public:
    static SevenDayReads read(const plat::Db& db, const SevenDayParams& p, const SchemeFilter& schemes,
                              const QString& characterLetter, const std::optional<QDate>& lastDay);
    const plat::Rows& records() const { return records_; }
    /// The copies returned per entry date and agent code between two dates, of the
    /// agents the report's conditions keep (each return once, cancelled ones too).
    static QHash<QDate, QHash<QString, long long>> returnsByDay(const plat::Db& db, const SevenDayParams& p,
                                                              const SchemeFilter& schemes, const QString& characterLetter,
                                                              const QDate& from, const QDate& to);
    /// Back to before the first day.
    void restart();
    void sweepTo(const QDate& day);
    /// A latest amendment of the code carries the serial number.
    bool holds(const QString& code, const QString& serial) const;
    /// Any amendment of the code (read) carries the serial number.
    bool amended(const QString& code, const QString& serial) const;
    /// The code has a latest amendment (of any serial number).
    bool inView(const QString& code) const;
    /// The copies of the code on the day swept to: the sum of its schemes' latest totals
    /// whose serial number is one of the code's detail rows; false when there is none.
    bool copies(const QString& code, long long& copies) const;

private:
    struct Amend {
        QDate date;
        QString code;
        QString serial;
        long long total = 0;
        bool counted = true;  ///< false: use-flagged, hidden from a user of type 0
    };
    /// One agent code and scheme: its amendments in date order and where the sweep stands.
    struct SchemeHistory {
        std::vector<Amend> amends;
        size_t next = 0;
        int latest = -1;
        void sweepTo(const QDate& day);
    };
    static QString pairKey(const QString& code, const QString& serial);
    const Amend* latest(int history) const;

    plat::Rows records_;
    QSet<QString> pairs_;  // agent code and serial number of every record
    std::vector<SchemeHistory> histories_;
    QHash<QString, std::vector<int>> historiesOf_;  // agent code -> its histories
};

/// The two-pass builder of the seven-day reports; a variant chooses its columns, its
/// schemes and its characters.
class SevenDayBuilder : public common::Report<SevenDayParams> {
public:
    /// The lead columns of the report sheet: every variant's first three, and the LNH
    /// variant's three after them; the day columns follow the lead (firstDayColumn()).
    /// (The day columns, the Diff and LNH columns follow the data.)
    enum Col : int { SlNo = 1, Code, NameLocation, Promoter, Inspector, Edition, Count };
    /// The summary sheet's lead columns (hidden ones may follow: summaryLeadColumns()).
    enum SummaryCol { SummarySlNo = 1, Category };
    /// The summary sheet (FBookSummary).
    plat::SheetModel summary;

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    /// The export names: "<caption> - " " <login unit> <From> To  <To>" and
    /// "Summary - " " <login unit> <From>" (the caption ends in a blank).
    QString exportFileName(const QString& caption, const Params& p) const override;
    QString summaryExportName(const Params& p) const;

protected:
    SevenDayBuilder() : Report(common::SheetBody(5)) {}

    // ---- the variant
    /// The columns before the first day column: the lead of the column list the fill
    /// writes over (the day columns, the Diff and LNH follow it).
    virtual common::ColumnList<Col> leadColumns() const;
    /// Their headings and widths.
    virtual QStringList leadHeadings() const;
    virtual QList<int> leadWidths() const;
    int firstDayColumn() const { return int(leadHeadings().size()) + 1; }
    /// The schemes counted.
    virtual SchemeFilter schemes(const Params& p) const { return SevenDaySchemes(p.scope.productCode, p.scheme); }
    /// The letters a character choice keeps (none: every agent) and the LNH cell of an
    /// agent whose character is `character`.
    virtual QString characterLetter(const Params& p) const;
    virtual QString lnhCell(const Params& p, const QString& character) const;
    /// Writes the lead columns after Sl.No and Code of the agent row `out` stands on from
    /// its layout record (by default name and location in column 3; the record also
    /// carries promoter_name, ins_name and edition_name).
    virtual void writeAgentLead(common::RowWriter<Col>& out, const plat::Row& r) const;
    /// The summary's columns before its first day column (Sl.No, Category and hidden ones).
    virtual int summaryLeadColumns() const { return 2; }
    /// Whether the SubTotal rows below the last agent with copies on a day get their
    /// sum (0) too; by default they get nothing that day.
    virtual bool fillsEverySubTotal() const { return false; }
    /// What a fill in Pick Date mode without a picked day does after the title: nothing
    /// more by default; a variant may refuse.
    virtual void noPickedDays(common::ProgressSink&) const {}
    /// The unit the export names carry: the login unit.
    virtual QString exportUnit(const Params& p) const { return p.scope.unitCode; }

    /// The agents a fill lists and their copies on each report day.
    struct AgentDays {
        struct Day {
            bool published = false;
            std::vector<std::optional<long long>> copies;  ///< by agent index: none, no amendment
            int lastHeld = -1;                             ///< the last agent index holding copies
        };
        std::vector<bool> kept;          ///< by record: whether it is listed
        QStringList agentCodes;          ///< by agent index, in the order of their first rows
        QHash<QString, int> agentIndex;  ///< the index of an agent code
        std::vector<Day> byDay;
        /// The copies of agent `a` on day `j` as its cell counts them (an empty cell 0).
        long long copiesOn(int j, int a) const;
    };
    /// The records `keeps` lists (by agent code and serial number), their agents
    /// numbered, and each day of issue of `days` swept for their copies; `swept` sees
    /// each such day (and the agents so far) with the reads standing on it. The progress
    /// counts the days first.
    AgentDays readAgentDays(const plat::Db& db, const Params& p, SevenDayReads& reads, const QList<QDate>& days,
                            const std::function<bool(const QString& code, const QString& serial)>& keeps,
                            common::ProgressSink& progress,
                            const std::function<void(int day, const AgentDays& agents)>& swept = {}) const;
    /// Whether a group's SubTotal takes day `j`'s sum: a day of issue on which an agent of
    /// the group (from agent index `firstAgent`) or of a later group holds copies, or
    /// every day of issue where the variant fillsEverySubTotal().
    bool subTotalOn(const AgentDays& agents, int j, int firstAgent) const;
    /// Whether it takes any day's.
    bool subTotalOnAnyDay(const AgentDays& agents, int firstAgent) const;
    /// The open group's SubTotal into the row `out` stands on: the day sums it takes
    /// (subTotalOn) in `dayCol` (the days', then the Diff's), the same into the current
    /// row of `summary` where one is given with its Diff, then the label and the row's
    /// Diff; the group's sums start again.
    void writeDaySubTotal(common::RowWriter<Col>& out, common::RowWriter<SummaryCol>* summary,
                          const AgentDays& agents, const std::vector<Col>& dayCol, int firstAgent) const;
    /// The columns after the lead, in order, each its line and heading: a column per day
    /// of `days` (a day of issue where `published` says so: its copies summed into the
    /// SubTotals and the Grand Total), the Diff and, with a character, LNH. The setup
    /// lays their headings and widths, a fill writes over them.
    static std::vector<std::pair<common::Column<Col>, QString>> trailingColumns(const QList<QDate>& days,
                                                                              const std::vector<bool>& published,
                                                                              bool lnh);

private:
    void setupSummary(const Params& p);
};

/// The seven-day print order (Seven Day PO). Print: "dlist.prn", the despatch list's
/// layout over columns 1 to 13 (the first ten days; Diff and LNH are not printed).
class SevenDayPrintOrderReport : public SevenDayBuilder {
public:
    bool prints() const override { return true; }
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
};

/// The seven-day LNH print order: promoter, inspector and edition columns after the
/// agent's name (the days from column 7, in the summary from column 6 after three hidden
/// columns), the characters L, N, H, B and C, the LNH column holding the agent's
/// character, every SubTotal written on every day with copies (0 for a group without
/// any), and Pick Date mode without a day refused with "Please Select Dates.   ".
/// Print as the print order (columns 4 to 13: promoter, inspector, edition, the first
/// seven days).
class SevenDayLnhPrintOrderReport : public SevenDayPrintOrderReport {
protected:
    common::ColumnList<Col> leadColumns() const override;
    QString lnhCell(const Params&, const QString& character) const override { return character; }
    void writeAgentLead(common::RowWriter<Col>& out, const plat::Row& r) const override;
    int summaryLeadColumns() const override { return 5; }
    bool fillsEverySubTotal() const override { return true; }
    void noPickedDays(common::ProgressSink& progress) const override;
    /// Pick Date mode without a day: the fill's title stays, written before the refusal.
    bool keepsFillTitlesWhenRefused() const override { return true; }
};

inline const QString kSelectDatesMessage = QStringLiteral("Please Select Dates.   ");

} // namespace circulation
