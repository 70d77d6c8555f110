// The agency status without a window: agents started and dropped in a period with their
// balances and copies, the Part's edge cases, and the print on one and two pages.
#include <gtest/gtest.h>

#include "circulation/agency_status.h"
#include "platform/settings.h"
#include "tests/circulation_mis/mis_fixture.h"

using circulation::AgencyStatus;
using circulation::AgencyStatusParams;
using circulation::AgencyStatusReport;

namespace {

// Both ends count as inside the period: an agent dropped on 31 March is listed.
const QDate kFrom{2024, 2, 1};
const QDate kTo{2024, 3, 31};

// Each test fills the tables, runs the report into the shared sheet and reads the cells back. The
// sheet is laid out with the title in row 3, the headings in row 4 and one agent a row from row 5.
// One report and one sheet serve all runs of a test, so a run must also clear what the run before
// it left.
class AgencyStatusTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A spooler command that succeeds and does nothing: the print ends well without a printer,
        // and its text can be read from rpt.prn.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    static AgencyStatusParams params(AgencyStatus status, QDate from = kFrom, QDate to = kTo)
    {
        return {mistest::scope(), status, from, to};
    }
    // Returns the last row filled, which is 4 plus the number of agents listed, and so 4 when
    // there are none.
    int run(const AgencyStatusParams& p)
    {
        common::QuietProgress progress;
        return report.run(db(), p, sheet, progress);
    }
    /// The unit of the fill tests (period 1 February to 31 March 2024):
    ///   A001  joined 5 Mar, dropped 20 Mar; promoter and inspector; outstanding of
    ///         February and March, an other unit's March; amendments of February and
    ///         March here and a later one in another unit
    ///   A002  joined 15 Feb; outstanding of January and February
    ///   A003  joined 10 Mar; no master row, a promoter of no master row
    ///   A004  dropped 20 Feb; two amendments of one date; a null security balance
    ///   A005  joined 12 Mar under another scheme
    ///   A006  dropped 31 Mar; no amendment
    ///   A007  joined and dropped in January
    ///   A008  a status date in the period but not disabled
    void buildUnit()
    {
        mistest::Rows r(db());
        r.promoter(QStringLiteral("P1"), QStringLiteral("Mohan"));
        r.inspector(QStringLiteral("I1"), QStringLiteral("Kurian"));
        // The same code in another unit under another name: a lookup by code alone could show
        // "Other Unit" or list the agent twice.
        r.inspector(QStringLiteral("I1"), QStringLiteral("Other Unit"), QStringLiteral("EKM"));
        // S3 gets no row here on purpose; its detail line A003 must still be listed, with name and
        // location blank.
        r.agent({.serial = "S1", .name = "Raman Pillai", .location = "Kottayam"});
        r.agent({.serial = "S2", .name = "Sita", .location = "Pala"});
        r.agent({.serial = "S4", .name = "Gopi", .location = "Ettumanoor"});
        r.agent({.serial = "S5", .name = "Free Copies", .location = "Town"});
        r.agent({.serial = "S6", .name = "Devi", .location = "Kumaranalloor"});
        r.agent({.serial = "S7", .name = "January", .location = "Town"});
        r.agent({.serial = "S8", .name = "Active", .location = "Town"});
        r.detail({.serial = "S1", .code = "A001", .baseCopy = 12});
        r.detail({.serial = "S2", .code = "A002", .baseCopy = 7});
        r.detail({.serial = "S3", .code = "A003", .baseCopy = 4});
        r.detail({.serial = "S4", .code = "A004", .baseCopy = 0});
        // The scheme is not the one the report asks for, so A005 is missing from the expected
        // lists although it joined within the period.
        r.detail({.serial = "S5", .code = "A005", .scheme = "CMB00005", .baseCopy = 3});
        r.detail({.serial = "S6", .code = "A006", .baseCopy = 0});
        r.detail({.serial = "S7", .code = "A007", .baseCopy = 0});
        r.detail({.serial = "S8", .code = "A008", .baseCopy = 5});
        // Each fragment carries one placeholder. Where both are used, joined comes first, so the
        // dates must be bound in the order joined, dropped.
        const QString joined = QStringLiteral("agent_doj = ?"), dropped = QStringLiteral("agent_disabled = 1, agent_status_date = ?");
        r.setDetail(QStringLiteral("A001"), joined + QStringLiteral(", ") + dropped +
                                                QStringLiteral(", agent_promoter_code = 'P1', agent_inspector_code = 'I1'"),
                    {QStringLiteral("2024-03-05"), QStringLiteral("2024-03-20")});
        r.setDetail(QStringLiteral("A002"), joined, {QStringLiteral("2024-02-15")});
        r.setDetail(QStringLiteral("A003"), joined + QStringLiteral(", agent_promoter_code = 'P9'"), {QStringLiteral("2024-03-10")});
        r.setDetail(QStringLiteral("A004"), dropped, {QStringLiteral("2024-02-20")});
        r.setDetail(QStringLiteral("A005"), joined, {QStringLiteral("2024-03-12")});
        r.setDetail(QStringLiteral("A006"), dropped, {QStringLiteral("2024-03-31")});
        r.setDetail(QStringLiteral("A007"), joined + QStringLiteral(", ") + dropped,
                    {QStringLiteral("2024-01-10"), QStringLiteral("2024-01-20")});
        // Only the date is set and not agent_disabled, so the date alone must not make the agent
        // count as dropped.
        r.setDetail(QStringLiteral("A008"), QStringLiteral("agent_status_date = '2024-03-01'"), {});

        // The two amounts are the ledger balance and then the security balance.
        r.outstanding(QStringLiteral("A001"), {2024, 2, 1}, QStringLiteral("100.50"), QStringLiteral("500"));
        r.outstanding(QStringLiteral("A001"), {2024, 3, 1}, QStringLiteral("1250.50"), QStringLiteral("750.25"));
        // Amounts that would stand out at once in the result if the unit were left out of the
        // condition.
        r.outstanding(QStringLiteral("A001"), {2024, 3, 1}, QStringLiteral("9999"), QStringLiteral("9999"),
                      QStringLiteral("EKM"));
        r.outstanding(QStringLiteral("A002"), {2024, 1, 1}, QStringLiteral("80"), QStringLiteral("300"));
        // There is no March row for A002. For a period ending in March the ledger is therefore 0,
        // while the security comes from this row, the latest within the period.
        r.outstanding(QStringLiteral("A002"), {2024, 2, 1}, QStringLiteral("60"), QStringLiteral("200"));
        // The null security must be shown as 0, beside a negative ledger that keeps its sign.
        r.outstanding(QStringLiteral("A004"), {2024, 3, 1}, QStringLiteral("-45.75"), QVariant());

        // For a dropped agent the copies shown are those before the last amendment, its previous
        // value, and not the base copies of the detail line.
        r.amend({.code = "AM0001", .agentCode = "A001", .serial = "S1", .date = {2024, 2, 10}, .plus = 12});
        r.amend({.code = "AM0002", .agentCode = "A001", .serial = "S1", .date = {2024, 3, 15}, .previous = 12, .minus = 12});
        // Later than the agent's other amendments but in another unit; if it were taken, A001
        // would show 99 copies in place of 12.
        r.amend({.code = "AM0009", .agentCode = "A001", .serial = "S1", .date = {2024, 3, 25}, .previous = 99, .unit = "EKM"});
        // Two amendments on 18 February: the one with the higher code, AM0006, decides, giving 15
        // and not 20. AM0007 is a day later but of another scheme, so its 2 must not show.
        r.amend({.code = "AM0005", .agentCode = "A004", .serial = "S4", .date = {2024, 2, 18}, .previous = 20, .minus = 20});
        r.amend({.code = "AM0006", .agentCode = "A004", .serial = "S4", .date = {2024, 2, 18}, .previous = 15, .minus = 15});
        r.amend({.code = "AM0007", .agentCode = "A004", .serial = "S4", .scheme = "CMB00005", .date = {2024, 2, 19},
                 .previous = 2, .minus = 2});
    }

    AgencyStatusReport report;
    plat::SheetModel sheet;
};

TEST_F(AgencyStatusTest, StartedAndDropped)
{
    buildUnit();
    // Three agents give 4 + 3 = 7. They come in the order of the joining date, so A002 stands
    // before A001. A007 joined in January and is out.
    EXPECT_EQ(run(params(AgencyStatus::Started)), 7);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Agents Status Report [ Started ] from 01-02-24 to 31-03-24"));
    // A002 shows the two rules side by side: ledger 0, since only the month of To counts and March
    // has no row, but security 200 from February. A003's promoter code has no master row and
    // leaves the cell blank.
    mistest::expectRows(sheet, 4,
                        {{"Sl No", "Agent Code", "Name", "Location", "Started Date", "Promoter", "Inspector",
                          "Ledger Bal", "Sec Bal", "Cur Copy"},
                         {"1", "A002", "Sita", "Pala", "15-Feb-2024", "", "", "0", "200", "7"},
                         {"2", "A001", "Raman Pillai", "Kottayam", "05-Mar-2024", "Mohan", "Kurian", "1250.5", "750.25",
                          "12"},
                         {"3", "A003", "", "", "10-Mar-2024", "", "", "0", "0", "4"}});

    EXPECT_EQ(run(params(AgencyStatus::Dropped)), 7);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Agents Status Report [ Dropped ] from 01-02-24 to 31-03-24"));
    // A001 joined and was dropped within the period, so it is in this list as well as in the one
    // above. A004 shows 15 copies though its detail line has 0, and A006, without an amendment,
    // shows 0.
    mistest::expectRows(sheet, 4,
                        {{"Sl No", "Agent Code", "Name", "Location", "Dropped Date", "Promoter", "Inspector",
                          "Ledger Bal", "Sec Bal", "Cur Copy"},
                         {"1", "A004", "Gopi", "Ettumanoor", "20-Feb-2024", "", "", "-45.75", "0", "15"},
                         {"2", "A001", "Raman Pillai", "Kottayam", "20-Mar-2024", "Mohan", "Kurian", "1250.5", "750.25",
                          "12"},
                         {"3", "A006", "Devi", "Kumaranalloor", "31-Mar-2024", "", "", "0", "0", "0"}});
    // Column 8 is the ledger balance, column 1 the serial number; the heading of a balance column
    // is aligned right like its figures.
    EXPECT_EQ(sheet.style(5, 8).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.style(5, 1).halign, plat::HAlign::Left);
    EXPECT_EQ(sheet.style(4, 9).halign, plat::HAlign::Right);
    // The name is built from the title, the unit and the From date; neither the status nor the To
    // date is part of it.
    EXPECT_EQ(report.exportFileName(QStringLiteral("Agency Status"), params(AgencyStatus::Dropped)),
              QStringLiteral("Agency Status KTM 01-Feb-2024"));
}

TEST_F(AgencyStatusTest, EdgeCases)
{
    buildUnit();
    struct Case {
        const char* what;
        AgencyStatus status;
        QDate from, to;
        std::vector<QString> codes;     // column 2 of the rows
        std::vector<QString> balances;  // columns 8 and 9 of each row, in turn
    };
    // The ledger is read for the month of To, the security from the latest row between From and
    // To. With 20 March to 30 April, A001 has no April ledger, and its March security row, dated
    // the 1st, lies before From, so both are 0. With January and February, A002 has security rows
    // of 300 and 200, and the later 200 is shown.
    const std::vector<Case> cases = {
        {"no status: titles and headings only", AgencyStatus::None, kFrom, kTo, {}, {}},
        {"From after To: nothing", AgencyStatus::Started, kTo, kFrom, {}, {}},
        {"March alone: the ledger of March, the security of March", AgencyStatus::Dropped, {2024, 3, 1}, kTo,
         {"A001", "A006"}, {"1250.5", "750.25", "0", "0"}},
        {"To in February: the ledger and the security of February", AgencyStatus::Started, kFrom, {2024, 2, 29},
         {"A002"}, {"60", "200"}},
        {"a month without outstanding: both 0", AgencyStatus::Dropped, {2024, 3, 20}, {2024, 4, 30}, {"A001", "A006"},
         {"0", "0", "0", "0"}},
        {"two security rows in the period: the later month's", AgencyStatus::Started, {2024, 1, 1}, {2024, 2, 29},
         {"A007", "A002"}, {"0", "0", "60", "200"}},
        {"joined and dropped in one period: listed in both", AgencyStatus::Dropped, {2024, 1, 1}, {2024, 1, 31},
         {"A007"}, {"0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int last = run(params(c.status, c.from, c.to));
        // With no agents expected this is 4, the row of headings, and the loop below reads
        // nothing.
        EXPECT_EQ(last, 4 + int(c.codes.size()));
        std::vector<QString> codes, balances;
        for (int row = 5; row <= last; ++row) {
            codes.push_back(sheet.text(row, 2));
            balances.push_back(sheet.text(row, 8));
            balances.push_back(sheet.text(row, 9));
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(balances, c.balances);
        // The row after the last must be empty even if the run before was longer: the third case
        // fills rows 5 and 6, the fourth only row 5.
        EXPECT_EQ(sheet.text(last + 1, 1), QString());
    }
    // With no status the headings say "Dropped Date" and row 3 the plain title.
    run(params(AgencyStatus::None));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Agents Status Report"));
    EXPECT_EQ(sheet.text(4, 5), QStringLiteral("Dropped Date"));
    // The title shows both dates, also the wrong way round.
    run(params(AgencyStatus::Started, kTo, kFrom));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Agents Status Report [ Started ] from 31-03-24 to 01-02-24"));
    // Another product: the daily's outstanding is read all the same, and shows 0 for the
    // product's own agent codes.
    AgencyStatusParams p = params(AgencyStatus::Started);
    p.scope.productCode = QStringLiteral("VSP");
    p.scope.schemeCode = QStringLiteral("CMB00001");
    // The same agent S1 under a second product. Name and location come from the agent by serial,
    // while date, promoter and copies belong to this detail line.
    mistest::Rows(db()).detail({.serial = "S1", .code = "V001", .scheme = "CMB00001", .product = "VSP", .baseCopy = 3});
    mistest::Rows(db()).setDetail(QStringLiteral("V001"), QStringLiteral("agent_doj = '2024-03-05'"), {});
    EXPECT_EQ(run(p), 5);
    // The amounts stored for A001 must not pass to V001, though both belong to S1; promoter and
    // inspector are blank because only A001 was given them.
    EXPECT_EQ(mistest::rowText(sheet, 5, 10),
              (std::vector<QString>{"1", "V001", "Raman Pillai", "Kottayam", "05-Mar-2024", "", "", "0", "0", "3"}));
}

TEST_F(AgencyStatusTest, PrintOnOneAndTwoPages)
{
    // 57 agents fill one page; the 58th starts a second with its own header.
    mistest::Rows r(db());
    r.promoter(QStringLiteral("P1"), QStringLiteral("Mohan"));
    r.inspector(QStringLiteral("I1"), QStringLiteral("Kurian Joseph Mathew Varghese"));
    for (int i = 1; i <= 58; ++i) {
        const QString serial = QStringLiteral("S%1").arg(i);
        // Padded to three digits, A001 to A058, so that the codes sort as text in the order of
        // their numbers.
        const QString code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        r.agent({.serial = serial, .name = QStringLiteral("Agent Number %1").arg(i),
                 .location = QStringLiteral("Kumaranalloor Junction East %1").arg(i)});
        r.detail({.serial = serial, .code = code, .baseCopy = i});
        // The joining dates run from 1 to 28 March and start again with agent 29, so all lie in
        // the period and many agents share a day.
        r.setDetail(code, QStringLiteral("agent_doj = ?, agent_promoter_code = 'P1', agent_inspector_code = 'I1'"),
                    {plat::dbDate(QDate(2024, 3, 1).addDays((i - 1) % 28))});
        // Only the first two agents get balances, a very large one and a negative one, to show how
        // such amounts are printed in their columns; the rest print as 0.
        if (i == 1) r.outstanding(code, {2024, 3, 1}, QStringLiteral("1250.50"), QStringLiteral("123456789.5"));
        if (i == 2) r.outstanding(code, {2024, 3, 1}, QStringLiteral("-45.75"), QStringLiteral("0"));
    }
    struct Case {
        int agents;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{57, "agency_57.prn"}, {58, "agency_58.prn"}}) {
        SCOPED_TRACE(c.agents);
        // The last agent is moved out of the period for the first case and back in for the second,
        // which gives 57 and 58 rows from the same data. This replaces the date the loop gave
        // A058.
        if (c.agents == 57)
            db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_doj = '2024-05-01' WHERE agent_code = 'A058'"));
        else
            db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_doj = '2024-03-28' WHERE agent_code = 'A058'"));
        // The last row is 61 with 57 agents and 62 with 58; were it wrong, comparing the print
        // would say little, so the test stops here.
        ASSERT_EQ(run(params(AgencyStatus::Started, {2024, 3, 1}, kTo)), 4 + c.agents);
        ASSERT_TRUE(report.print(sheet, params(AgencyStatus::Started)).ok());
        // The whole print is compared byte for byte with a stored one, so a changed space or page
        // break fails the test.
        EXPECT_EQ(mistest::readFile(mistest::appFile(QStringLiteral("rpt.prn"))),
                  mistest::readFile(mistest::dataFile(QString::fromLatin1(c.expected))));
    }

    // A report without rows prints one page of header and footer.
    run(params(AgencyStatus::None));
    ASSERT_TRUE(report.print(sheet, params(AgencyStatus::None)).ok());
    const QByteArray text = mistest::readFile(mistest::appFile(QStringLiteral("rpt.prn")));
    // With no rows there are still the 72 line ends of one page, and the text counted next occurs
    // once, so no second page was begun.
    EXPECT_EQ(text.count('\n'), 72);
    EXPECT_EQ(text.count("Zoruzoredod Ivorevu   "), 1);
}

} // namespace
