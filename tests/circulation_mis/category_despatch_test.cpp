// The category-wise despatch list without a window: the whole list by promoter and by
// region on one small unit, checked against the agent-by-agent reading of the copies,
// the products and refusals, and the "dlist.prn" print of its plan.
#include <gtest/gtest.h>

#include "circulation/category_despatch.h"
#include "circulation/print_order_common.h"
#include "platform/settings.h"
#include "tests/circulation_mis/mis_fixture.h"

using circulation::CategoryDespatchParams;
using circulation::CategoryDespatchReport;
using common::AgentCategory;

namespace {

const QDate kDay{2024, 3, 7};

class CategoryDespatch : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    /// Kottayam on Thursday 7 March 2024, the daily; promoters Anil (P1), Mohan (P2 and
    /// P3, one name), Zacharias (P4); regions East and West:
    ///   A001  Anil, East: two sale amendments of the day entered 09:00 and 10:00 (codes
    ///         the other way round), free base copies; one of the 8th
    ///   A002  Mohan, East: two sale amendments of the 5th (the later one counts), scheme base
    ///   A003  Mohan (P3), West: 51 sale copies from the 6th (a hidden amendment)
    ///   A004  Anil, West, disabled: base copies only
    ///   A006  Anil, East: sale base copies; its free copies under a code of their own, F006,
    ///         with an amendment of the day
    ///   A009  sale under Anil, free under Mohan, scheme under Zacharias; West; base copies
    void buildUnit()
    {
        mistest::Rows r(db());
        r.promoter(QStringLiteral("P1"), QStringLiteral("Anil"));
        r.promoter(QStringLiteral("P2"), QStringLiteral("Mohan"));
        r.promoter(QStringLiteral("P3"), QStringLiteral("Mohan"));
        r.promoter(QStringLiteral("P4"), QStringLiteral("Zacharias"));
        db().exec(QStringLiteral("INSERT INTO circ_region (unit_code, region_code, region_name) VALUES "
                                 "('KTM', 'G1', 'East'), ('KTM', 'G2', 'West'), ('EKM', 'G1', 'Elsewhere')"));
        struct A {
            const char* serial;
            const char* name;
            const char* region;
        };
        for (const A& a : {A{"S1", "Raman", "G1"}, A{"S2", "Sita", "G1"}, A{"S3", "Gopi", "G2"}, A{"S4", "Closed", "G2"},
                           A{"S6", "Devi", "G1"}, A{"S9", "Babu", "G2"}}) {
            r.agent({.serial = a.serial, .name = a.name, .location = "Town"});
            db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_region = ? WHERE agent_serialno = ?"),
                      {QString::fromLatin1(a.region), QString::fromLatin1(a.serial)});
        }
        struct D {
            const char* serial;
            const char* code;
            const char* scheme;
            int base;
            const char* promoter;
            int disabled;
        };
        for (const D& d : {D{"S1", "A001", "CMB00004", 20, "P1", 0}, D{"S1", "A001", "CMB00005", 2, "P1", 0},
                           D{"S2", "A002", "CMB00004", 0, "P2", 0}, D{"S2", "A002", "CMB00006", 5, "P2", 0},
                           D{"S3", "A003", "CMB00004", 0, "P3", 0}, D{"S4", "A004", "CMB00004", 10, "P1", 1},
                           D{"S6", "A006", "CMB00004", 8, "P1", 0}, D{"S6", "F006", "CMB00005", 3, "P1", 0},
                           D{"S9", "A009", "CMB00004", 4, "P1", 0}, D{"S9", "A009", "CMB00005", 1, "P2", 0},
                           D{"S9", "A009", "CMB00006", 2, "P4", 0}}) {
            r.detail({.serial = d.serial, .code = d.code, .scheme = d.scheme, .baseCopy = d.base, .disabled = d.disabled});
            db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = ? WHERE agent_code = ? "
                                     "AND agent_scheme_code = ?"),
                      {QString::fromLatin1(d.promoter), QString::fromLatin1(d.code), QString::fromLatin1(d.scheme)});
        }
        r.amend({.code = "AM0001", .agentCode = "A001", .serial = "S1", .date = kDay, .previous = 23, .minus = 1,
                 .createdTime = QTime(10, 0)});
        r.amend({.code = "AM0003", .agentCode = "A001", .serial = "S1", .date = kDay, .previous = 20, .plus = 3,
                 .createdTime = QTime(9, 0)});
        r.amend({.code = "AM0008", .agentCode = "A001", .serial = "S1", .date = kDay.addDays(1), .previous = 22, .plus = 9});
        r.amend({.code = "AM0004", .agentCode = "A002", .serial = "S2", .date = {2024, 3, 5}, .plus = 30,
                 .createdTime = QTime(10, 0)});
        r.amend({.code = "AM0005", .agentCode = "A002", .serial = "S2", .date = {2024, 3, 5}, .previous = 30, .plus = 20,
                 .createdTime = QTime(12, 0)});
        r.amend({.code = "AM0006", .agentCode = "A003", .serial = "S3", .date = {2024, 3, 6}, .plus = 51, .useFlag = 1});
        r.amend({.code = "AM0007", .agentCode = "F006", .serial = "S6", .scheme = "CMB00005", .date = kDay, .previous = 3,
                 .plus = 2});
    }
    static CategoryDespatchParams params(AgentCategory category, const QString& code = {},
                                         const QString& product = QStringLiteral("DLY"))
    {
        CategoryDespatchParams p{mistest::scope(product), category, code, kDay};
        p.scope.productName = product == QLatin1String("DLY") ? QStringLiteral("Daily") : product;
        return p;
    }
    int run(const CategoryDespatchParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        refusals = progress.refusals;
        return last;
    }
    /// Columns 1 to 13 and the kind.
    std::vector<QString> row(int r) const
    {
        std::vector<QString> out = mistest::rowText(sheet, r, 13);
        out.push_back(report.rowKind(sheet, r));
        return out;
    }
    void expectList(int firstRow, const std::vector<std::vector<QString>>& expected)
    {
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(row(firstRow + int(i)), expected[i]) << "row " << firstRow + int(i);
        EXPECT_EQ(report.rowKind(sheet, firstRow + int(expected.size())), QString()) << "the list ends";
    }
    /// The figures of one agent code read agent by agent as the list's rules say: the last
    /// date of each scheme by the code, the base copies of the code and serial number, the
    /// amendments of the last date of the code and serial number in the order entered.
    std::vector<QString> reference(const QString& code, const QString& serial)
    {
        long long last[3] = {0, 0, 0}, plus[3] = {0, 0, 0}, minus[3] = {0, 0, 0};
        const char* schemes[3] = {"CMB00004", "CMB00006", "CMB00005"};  // sale, scheme, free
        for (int i = 0; i < 3; ++i) {
            const QString scheme = QString::fromLatin1(schemes[i]);
            const plat::Rows latest = db().query(
                QStringLiteral("SELECT MAX(amendment_date) FROM amendment WHERE unit_code = 'KTM' AND "
                               "amendment_product_code = 'DLY' AND amendment_agent_code = ? AND amendment_scheme_code = ? "
                               "AND amendment_date <= ?"),
                {code, scheme, plat::dbDate(kDay)});
            const QDate date = latest[0].isNull(0) ? kDay : latest[0].date(0);
            const plat::Rows day = db().query(
                QStringLiteral("SELECT amendment_previous_copies, amendment_plus, amendment_minus, amendment_total "
                               "FROM amendment WHERE unit_code = 'KTM' AND amendment_agent_code = ? AND "
                               "amendment_agent_serialno = ? AND amendment_scheme_code = ? AND amendment_date = ? "
                               "ORDER BY created_date, created_time"),
                {code, serial, scheme, plat::dbDate(date)});
            if (day.empty()) {
                const plat::Rows base = db().query(
                    QStringLiteral("SELECT agent_base_copy FROM circ_agentdetails WHERE unit_code = 'KTM' AND "
                                   "agent_product_code = 'DLY' AND agent_code = ? AND agent_serialno = ? AND "
                                   "agent_scheme_code = ?"),
                    {code, serial, scheme});
                last[i] = base.empty() ? 0 : base[0].toLong(0);
            } else if (date == kDay) {
                last[i] = day[0].toLong(0);
                for (const plat::Row& a : day) plus[i] += a.toLong(1), minus[i] += a.toLong(2);
            } else {
                last[i] = day[day.size() - 1].toLong(3);
            }
        }
        const long long sales = last[0] + plus[0] - minus[0] + last[1] + plus[1] - minus[1];
        const long long free = last[2] + plus[2] - minus[2];
        const long long bonus = last[0] + plus[0] - minus[0] > 50 ? 1 : 0;
        std::vector<QString> out;
        for (long long v : {last[0] + last[1], plus[0] + plus[1], minus[0] + minus[1], last[2], plus[2], minus[2], sales,
                            free, bonus, free + bonus, sales + free + bonus})
            out.push_back(QString::number(v));
        return out;
    }

    CategoryDespatchReport report;
    plat::SheetModel sheet;
    std::vector<common::ReportRefusal> refusals;
};

const std::vector<QString> kBlankRow(14, QString());
std::vector<QString> blank()
{
    std::vector<QString> r = kBlankRow;
    r.back() = QStringLiteral("x");
    return r;
}
std::vector<QString> heading(const char* name)
{
    std::vector<QString> r = kBlankRow;
    r.front() = QString::fromLatin1(name);
    r.back() = QStringLiteral("edname");
    return r;
}

TEST_F(CategoryDespatch, ByPromoter)
{
    buildUnit();
    EXPECT_EQ(run(params(AgentCategory::Promoter)), 24);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List on 07-Mar-2024"));
    EXPECT_EQ(mistest::rowText(sheet, 4, 13),
              (std::vector<QString>{"Code", "Agent Name", "Last Day", "Plus", "Minus", "Last Day Free", "Free Plus",
                                    "Free Minus", "Sales", "Free", "Bonus", "Total Free", "Total"}));
    // A009's scheme copies stand under Zacharias, but the code carries over from the end of
    // Mohan's group: that group has no agent row.
    expectList(5, {heading("Anil"),
                   {"A001", "Raman", "20", "3", "1", "2", "0", "0", "22", "2", "0", "2", "24", "det"},
                   {"A006", "Devi", "8", "0", "0", "0", "0", "0", "8", "0", "0", "0", "8", "det"},
                   {"A009", "Babu", "6", "0", "0", "1", "0", "0", "6", "1", "0", "1", "7", "det"},
                   {"F006", "Devi", "0", "0", "0", "3", "2", "0", "0", "5", "0", "5", "5", "det"},
                   blank(),
                   {"Sub Total", "", "34", "3", "1", "6", "2", "0", "36", "8", "0", "8", "44", "subtot"},
                   blank(),
                   heading("Mohan"),
                   {"A002", "Sita", "55", "0", "0", "0", "0", "0", "55", "0", "0", "0", "55", "det"},
                   {"A003", "Gopi", "51", "0", "0", "0", "0", "0", "51", "0", "1", "1", "52", "det"},
                   {"A009", "Babu", "6", "0", "0", "1", "0", "0", "6", "1", "0", "1", "7", "det"},
                   blank(),
                   {"Sub Total", "", "112", "0", "0", "1", "0", "0", "112", "1", "1", "2", "114", "subtot"},
                   blank(),
                   heading("Zacharias"),
                   blank(),
                   {"Sub Total", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "subtot"},
                   blank(),
                   {"Grand Total", "", "146", "3", "1", "7", "2", "0", "148", "9", "1", "10", "158", "gtot"}});
    EXPECT_EQ(sheet.style(5, 1).fontColour, QColor(128, 64, 64).rgba());
    EXPECT_EQ(sheet.style(11, 13).fontColour, QColor(0, 0, 192).rgba());
    EXPECT_EQ(sheet.style(24, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(sheet.style(6, 3).halign, plat::HAlign::Right);

    // Every agent row agrees with the agent-by-agent reading.
    const std::map<QString, QString> serials{{"A001", "S1"}, {"A002", "S2"}, {"A003", "S3"},
                                             {"A006", "S6"}, {"F006", "S6"}, {"A009", "S9"}};
    for (int r = 5; r <= 24; ++r) {
        if (report.rowKind(sheet, r) != QLatin1String("det")) continue;
        const QString code = sheet.text(r, 1);
        std::vector<QString> figures = mistest::rowText(sheet, r, 13);
        figures.erase(figures.begin(), figures.begin() + 2);
        EXPECT_EQ(figures, reference(code, serials.at(code))) << code.toStdString();
    }
}

TEST_F(CategoryDespatch, ByRegionWithItsDisabledAgent)
{
    buildUnit();
    EXPECT_EQ(run(params(AgentCategory::Region)), 20);
    expectList(5, {heading("East"),
                   {"A001", "Raman", "20", "3", "1", "2", "0", "0", "22", "2", "0", "2", "24", "det"},
                   {"A002", "Sita", "55", "0", "0", "0", "0", "0", "55", "0", "0", "0", "55", "det"},
                   {"A006", "Devi", "8", "0", "0", "0", "0", "0", "8", "0", "0", "0", "8", "det"},
                   {"F006", "Devi", "0", "0", "0", "3", "2", "0", "0", "5", "0", "5", "5", "det"},
                   blank(),
                   {"Sub Total", "", "83", "3", "1", "5", "2", "0", "85", "7", "0", "7", "92", "subtot"},
                   blank(),
                   heading("West"),
                   {"A003", "Gopi", "51", "0", "0", "0", "0", "0", "51", "0", "1", "1", "52", "det"},
                   {"A004", "Closed", "10", "0", "0", "0", "0", "0", "10", "0", "0", "0", "10", "det"},
                   {"A009", "Babu", "6", "0", "0", "1", "0", "0", "6", "1", "0", "1", "7", "det"},
                   blank(),
                   {"Sub Total", "", "67", "0", "0", "1", "0", "0", "67", "1", "1", "2", "69", "subtot"},
                   blank(),
                   {"Grand Total", "", "150", "3", "1", "6", "2", "0", "152", "8", "1", "9", "161", "gtot"}});
}

TEST_F(CategoryDespatch, EdgeCases)
{
    buildUnit();
    // An amendment under A004's code but another serial number: A004's last date is the
    // 6th, with no amendment of its own that day, so it keeps its base copies.
    mistest::Rows(db()).amend({.code = "AM0020", .agentCode = "A004", .serial = "S9", .date = {2024, 3, 6}, .plus = 99});
    struct Case {
        const char* what;
        CategoryDespatchParams p;
        std::vector<QString> column1;  // rows from 5 to the counter
        QString grandTotal;            // its "Total"
    };
    const std::vector<Case> cases = {
        {"a code: one group, its sub total the grand total", params(AgentCategory::Promoter, QStringLiteral("P2")),
         {"Mohan", "A002", "A009", "", "Sub Total", "", "Grand Total"}, QStringLiteral("62")},
        {"a code of no agent: titles and headings only", params(AgentCategory::Promoter, QStringLiteral("P9")), {}, {}},
        {"a region's code", params(AgentCategory::Region, QStringLiteral("G2")),
         {"West", "A003", "A004", "A009", "", "Sub Total", "", "Grand Total"}, QStringLiteral("69")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int last = run(c.p);
        std::vector<QString> column1;
        for (int r = 5; r <= last; ++r) column1.push_back(sheet.text(r, 1));
        EXPECT_EQ(column1, c.column1);
        EXPECT_EQ(last, 4 + int(c.column1.size()));
        if (!c.grandTotal.isEmpty()) {
            EXPECT_EQ(sheet.text(last, 13), c.grandTotal);
        }
        EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List on 07-Mar-2024"));
    }

    // Refused before the fill, once: no category, the weekly, any other product.
    struct Refused {
        CategoryDespatchParams p;
        QString text;
    };
    CategoryDespatchParams none = params(AgentCategory::Promoter);
    none.category.reset();
    for (const Refused& c : std::vector<Refused>{
             {none, QStringLiteral("Select a Category.   ")},
             {params(AgentCategory::Promoter, {}, QStringLiteral("WKLY")), QStringLiteral("Code Not Written for Weekly")},
             {params(AgentCategory::Promoter, {}, QStringLiteral("PNGM")), QStringLiteral("Code Not Written for PNGM")}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(run(c.p), 4);
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].text, c.text);
        EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List"));
    }

    // A promoter without a name at the top of the list: its agents have no heading row,
    // only their sub total; the next group's heading follows as usual.
    mistest::Rows(db()).promoter(QStringLiteral("P0"), QString());
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = 'P0' WHERE agent_code = 'A002'"));
    for (const auto& [code, column1] : std::vector<std::pair<QString, std::vector<QString>>>{
             {QStringLiteral("P0"), {"A002", "", "Sub Total", "", "Grand Total"}},
             {QString(), {"A002", "", "Sub Total", "", "Anil", "A001", "A006", "A009", "F006", "", "Sub Total", ""}}}) {
        SCOPED_TRACE(code.toStdString());
        const int last = run(params(AgentCategory::Promoter, code));
        for (size_t i = 0; i < column1.size(); ++i) EXPECT_EQ(sheet.text(5 + int(i), 1), column1[i]) << "row " << 5 + i;
        EXPECT_EQ(report.rowKind(sheet, 5), QStringLiteral("det"));
        EXPECT_GE(last, 4 + int(column1.size()));
    }

    // The Vesper paper: an agent without amendments shows its base copies; 50 sale copies
    // earn no bonus, 51 earn one.
    testenv::emptyAllTables();
    mistest::Rows r(db());
    r.promoter(QStringLiteral("P1"), QStringLiteral("Anil"));
    db().exec(QStringLiteral("UPDATE fieldpromoter SET promoter_product_code = 'VSP'"));
    r.agent({.serial = "S1", .name = "Raman", .location = "Town"});
    r.agent({.serial = "S2", .name = "Sita", .location = "Town"});
    r.detail({.serial = "S1", .code = "V001", .scheme = "CMB00001", .product = "VSP", .baseCopy = 50});
    r.detail({.serial = "S1", .code = "V001", .scheme = "CMB00002", .product = "VSP", .baseCopy = 4});
    r.detail({.serial = "S2", .code = "V002", .scheme = "CMB00001", .product = "VSP", .baseCopy = 40});
    r.amend({.code = "AM0001", .agentCode = "V002", .serial = "S2", .scheme = "CMB00001", .date = {2024, 3, 4},
             .previous = 40, .plus = 11, .product = "VSP"});
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = 'P1'"));
    EXPECT_EQ(run(params(AgentCategory::Promoter, {}, QStringLiteral("VSP"))), 11);
    EXPECT_EQ(row(6), (std::vector<QString>{"V001", "Raman", "50", "0", "0", "4", "0", "0", "50", "4", "0", "4", "54", "det"}));
    EXPECT_EQ(row(7), (std::vector<QString>{"V002", "Sita", "51", "0", "0", "0", "0", "0", "51", "0", "1", "1", "52", "det"}));
}

// ---- the print

/// A sheet of the list's shape written row by row: kinds and the cells of columns 1 to 13.
struct Sheet {
    CategoryDespatchReport report;
    plat::SheetModel s;
    int row = 4;
    explicit Sheet(const QString& name = QStringLiteral("Kottayam Unit"))
    {
        report.setup(s, {mistest::scope(), AgentCategory::Promoter, {}, kDay});
        s.setText(2, 1, name);
    }
    void add(const QString& kind, const QString& first = {}, const QString& second = {}, int figure = -1)
    {
        ++row;
        report.setRowKind(s, row, kind);
        if (!first.isEmpty()) s.setText(row, 1, first);
        if (!second.isEmpty()) s.setText(row, 2, second);
        if (figure >= 0)
            for (int c = 3; c <= 13; ++c) s.setNumber(row, c, figure + c);
    }
    /// A group: its heading, `agents` agent rows, a blank row and its sub total.
    void group(const QString& name, int agents, bool first)
    {
        if (!first) add(QStringLiteral("x"));
        add(QStringLiteral("edname"), name);
        for (int i = 1; i <= agents; ++i)
            add(QStringLiteral("det"), QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Agent %1").arg(i), i);
        add(QStringLiteral("x"));
        add(QStringLiteral("subtot"), QStringLiteral("Sub Total"), {}, 100);
    }
    void grandTotal()
    {
        add(QStringLiteral("x"));
        add(QStringLiteral("gtot"), QStringLiteral("Grand Total"), {}, 1000);
    }
};

TEST_F(CategoryDespatch, PrintFiles)
{
    struct Case {
        const char* file;
        std::function<void(Sheet&)> build;
        circulation::HeaderOnlyPage headerOnly = circulation::HeaderOnlyPage::NoFooter;
    };
    const std::vector<Case> cases = {
        // Two groups: the second on a page of its own; a long name, a long group name and
        // a long title cut to their fields.
        {"dlist_two_groups.prn",
         [](Sheet& t) {
             t.s.setText(2, 1, QStringLiteral("Kottayam Unit of the Vesper and the Daily Papers"));
             t.group(QStringLiteral("Anil Kumar Ettumanoor Kottayam District"), 2, true);
             t.s.setText(7, 2, QStringLiteral("Agent Two With A Long Name"));
             t.group(QStringLiteral("Mohan"), 1, false);
             t.grandTotal();
         }},
        // 56 agents: the sub total's two lines end at 65, the footer comes before the
        // blank row, and the grand total opens the second page.
        {"dlist_break_65.prn",
         [](Sheet& t) {
             t.group(QStringLiteral("Anil"), 56, true);
             t.grandTotal();
         }},
        // 57 agents: the sub total ends at 66.
        {"dlist_break_66.prn",
         [](Sheet& t) {
             t.group(QStringLiteral("Anil"), 57, true);
             t.grandTotal();
         }},
        // 58 agents and only blank rows after the break: the last page holds only its
        // header and gets no footer.
        {"dlist_header_only.prn",
         [](Sheet& t) {
             t.add(QStringLiteral("edname"), QStringLiteral("Anil"));
             for (int i = 1; i <= 58; ++i) t.add(QStringLiteral("det"), QStringLiteral("A%1").arg(i), {}, i);
             t.add(QStringLiteral("x"));
             t.add(QStringLiteral("x"));
         }},
        // The same with a footer on every page.
        {"dlist_footer_every_page.prn",
         [](Sheet& t) {
             t.add(QStringLiteral("edname"), QStringLiteral("Anil"));
             for (int i = 1; i <= 58; ++i) t.add(QStringLiteral("det"), QStringLiteral("A%1").arg(i), {}, i);
             t.add(QStringLiteral("x"));
             t.add(QStringLiteral("x"));
         },
         circulation::HeaderOnlyPage::Footer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Sheet t;
        c.build(t);
        ASSERT_TRUE(common::printSheet(t.s, circulation::categoryDespatchPrint(t.report.body(), c.headerOnly)).ok());
        EXPECT_EQ(mistest::readFile(mistest::appFile(QStringLiteral("dlist.prn"))),
                  mistest::readFile(mistest::dataFile(QString::fromLatin1(c.file))));
    }

    // Before any Show: the header alone, no footer.
    Sheet empty;
    ASSERT_TRUE(empty.report.print(empty.s, {mistest::scope(), AgentCategory::Promoter, {}, kDay}).ok());
    EXPECT_EQ(mistest::readFile(mistest::appFile(QStringLiteral("dlist.prn"))).count('\n'), 6);
}

} // namespace
