// The batch amendment update: the files' lines (CR LF, LF, CR), the preview, a run that
// writes every line in one transaction with its codes from the series, and runs
// refused as a whole by one bad line, naming it, with nothing written.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>

#include "circulation/batch_amendments.h"
#include "circulation/frmAmendmentUpdate.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;

const QDate kDay(2024, 3, 5);  // the day open for amendments

// Needs no fixture, since lines are split from bytes alone. A line end at the end of the file adds
// no empty line, but a blank line in between is kept, so line numbers still match the file. Blanks
// around a value survive this step.
TEST(BatchLines, LineEndsOfEveryKind)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"A1\r\nA2\r\n", {"A1", "A2"}},
        {"A1\nA2", {"A1", "A2"}},
        {"A1\rA2\r", {"A1", "A2"}},
        {"A1\r\n\r\nA2", {"A1", "", "A2"}},
        {" 12 \n7\n", {" 12 ", "7"}},
        {"", {}},
        {"\xe9t\xe9\r\n", {QString::fromUtf8("\xc3\xa9t\xc3\xa9")}},
    };
    for (const auto& c : cases) EXPECT_EQ(circulation::ReadBatchLines(c.bytes), c.lines) << c.bytes.toStdString();
    // A mark some editors put in front of a file reads as three characters; Auto Correct drops them.
    const QStringList marked = circulation::ReadBatchLines("\xef\xbb\xbf" "A1\r\nA2");
    // Three characters of the mark and two of "A1"; the reader itself leaves the mark in place,
    // and AgentLines removes it when its second argument is true.
    EXPECT_EQ(marked.first().size(), 5);
    EXPECT_EQ(circulation::AgentLines(marked, true), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(circulation::AgentLines(marked, false), marked);
}

// Three agents the batch can serve, with 40, 10 and 5 copies, and two it must refuse. There are no
// amendments to begin with, so tests can count the table from zero and expect codes from
// HQODA00000001 on.
class BatchTest : public AmendTest {
protected:
    void SetUp() override
    {
        AmendTest::SetUp();
        // Makes 5 March open and gives the refusal test a finalized day, 4 March, to run into.
        closeDay(kDay.addDays(-1));
        testenv::insertAgent(db(), {.serial = QStringLiteral("S1"), .name = QStringLiteral("Anil"),
                                    .lines = {{.code = QStringLiteral("A001"), .copies = 40}}});
        testenv::insertAgent(db(), {.serial = QStringLiteral("S2"), .name = QStringLiteral("Babu"),
                                    .lines = {{.code = QStringLiteral("A002"), .copies = 10}}});
        testenv::insertAgent(db(), {.serial = QStringLiteral("S3"), .name = QStringLiteral("Chandran"),
                                    .lines = {{.code = QStringLiteral("A003"), .copies = 5}}});
        // Agents the update must not find: another unit's, and one without the sale scheme.
        testenv::insertAgent(db(), {.unit = QStringLiteral("KNR"), .serial = QStringLiteral("S9"),
                                    .name = QStringLiteral("Kannan"),
                                    .lines = {{.code = QStringLiteral("K001"), .copies = 3}}});
        testenv::insertAgent(db(), {.serial = QStringLiteral("S4"), .name = QStringLiteral("Francis"),
                                    .lines = {{.code = QStringLiteral("F001"), .scheme = QStringLiteral("CMB00005"), .copies = 3}}});
        w = new frmAmendmentUpdate;
        w->CbProductCode->setCurrentText(QStringLiteral("DLY"));
        w->TxDate->setDate(kDay);
    }
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = testenv::tempFolder() + QLatin1Char('/') + name;
        QFile f(path);
        // Tests write the same names again and again; Truncate keeps the tail of a longer earlier
        // file from staying behind. The file is closed when f goes out of scope, so the bytes are
        // on disk before the caller loads the path.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    /// Loads both files and runs Update.
    void run(const QByteArray& agents, const QByteArray& copies, bool plus = true)
    {
        // A failed ASSERT leaves just this helper, not the test that called it. The run is then
        // never started, and the caller's own checks have to show the failure.
        ASSERT_TRUE(w->LoadAgentFile(file(QStringLiteral("agents.txt"), agents)));
        (plus ? w->OptPlus : w->OptMinus)->setChecked(true);
        ASSERT_TRUE(w->LoadCopiesFile(file(QStringLiteral("copies.txt"), copies)));
        w->CmRun_Click();
    }
    frmAmendmentUpdate* w = nullptr;
};

TEST_F(BatchTest, EveryLineBecomesAnAmendmentInOneRun)
{
    // A003 has an amendment dated after the batch's day: its copies stay as that one set them.
    addAmendment(QStringLiteral("HQODA00000900"), QStringLiteral("S3"), QStringLiteral("A003"), kDay.addDays(3), 5, 4,
                 0);
    // Agent codes with CR LF, copies with LF alone; A001 twice.
    run("A001\r\na002 \r\nA001\r\nA003", "5\n2\n3\n 0 \n");
    // "a002 " was accepted in spite of its small letter and trailing blank, and " 0 " counted as a
    // valid number of copies.
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("4 amendments of 05-Mar-2024 saved.   "));
    const plat::Rows rows = db().query(QStringLiteral(
        "SELECT amendment_code, amendment_agent_code, amendment_agent_serialno, amendment_scheme_code, amendment_date, "
        "amendment_previous_copies, amendment_plus, amendment_minus, amendment_total, created_by "
        "FROM amendment ORDER BY amendment_code"));
    // Four lines of the batch and the amendment added beforehand. Sorting by code puts
    // HQODA00000900 last, so rows 0 to 3 are the file's lines in their order.
    ASSERT_EQ(rows.size(), 5);
    // Each line starts from where earlier lines left the agent: A001 goes 40 + 5 = 45, then 45 + 3
    // = 48. A003 starts from 5, not from the 9 of its later amendment, and a line of 0 copies is
    // still written.
    const struct {
        const char* code;
        const char* agent;
        long long previous, plus, total;
    } expected[] = {
        {"HQODA00000001", "A001", 40, 5, 45},
        {"HQODA00000002", "A002", 10, 2, 12},
        {"HQODA00000003", "A001", 45, 3, 48},  // from where the first line left the agent
        {"HQODA00000004", "A003", 5, 0, 5},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].text(0), QString::fromLatin1(expected[i].code));
        EXPECT_EQ(rows[i].text(1), QString::fromLatin1(expected[i].agent));
        EXPECT_EQ(rows[i].text(3), QStringLiteral("CMB00004"));
        EXPECT_EQ(rows[i].date(4), kDay);
        EXPECT_EQ(rows[i].toLong(5), expected[i].previous) << i;
        EXPECT_EQ(rows[i].toLong(6), expected[i].plus) << i;
        EXPECT_EQ(rows[i].toLong(8), expected[i].total) << i;
        EXPECT_EQ(rows[i].toInt(9), 7);
    }
    // The series holds the next code to hand out: four were used, so it stands at 5. The higher
    // code HQODA00000900 already in the table does not move it.
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000005"));
    // 40 + 5 + 3, both lines of A001 together.
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 48);
    EXPECT_EQ(copiesOf(QStringLiteral("S2")), 12);
    // 5 + 4 from the amendment three days later; the batch's own total of 5 must not replace it.
    EXPECT_EQ(copiesOf(QStringLiteral("S3")), 9) << "the later amendment's total";
    // The grid shows what was written; the same files are not written twice.
    EXPECT_EQ(w->GrUpdate->textMatrix(3, frmAmendmentUpdate::ColCode), QStringLiteral("HQODA00000003"));
    EXPECT_EQ(w->GrUpdate->textMatrix(3, frmAmendmentUpdate::ColNet), QStringLiteral("48"));
    EXPECT_FALSE(w->CmBatchUpdate->isEnabled());
}

TEST_F(BatchTest, EveryHeadingOfTheGridIsShownWholeAndTheGridShowsEveryColumn)
{
    // The viewport has its real width only after the window is shown and laid out, and the last
    // check compares against it.
    w->show();
    QApplication::processEvents();
    plat::FlexGrid* g = w->GrUpdate;
    const QFontMetrics metrics(g->font());
    int columns = 0;
    for (int c = 0; c < g->cols(); ++c) {
        const QString heading = g->textMatrix(0, c);
        // Added before the check for an empty heading, so that columns without a heading still
        // count towards the full width.
        columns += g->columnWidth(c);
        if (heading.isEmpty()) continue;
        // The heading row draws its texts three pixels in from either edge.
        EXPECT_LE(metrics.horizontalAdvance(heading) + 6, g->columnWidth(c)) << heading.toStdString();
    }
    EXPECT_LE(columns, g->viewport()->width()) << "every column in view without scrolling";
}

// Loads an agent file with one agent that can be found and two that cannot, then the copies, and
// checks the title, the grid and the button after each step. Nothing is saved at any point.
TEST_F(BatchTest, ThePreviewShowsTheAgentsAndTheCodesToCome)
{
    ASSERT_TRUE(w->LoadAgentFile(file(QStringLiteral("agents.txt"), "A002\r\nZ999\r\nK001\r\n")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Batch Update Amendments    2"));
    EXPECT_EQ(w->GrUpdate->textMatrix(1, frmAmendmentUpdate::ColCode), QStringLiteral("HQODA00000001"));
    // Row 3 shows the third code, so Z999 in row 2 uses up a number in the preview although no
    // agent was found for it.
    EXPECT_EQ(w->GrUpdate->textMatrix(3, frmAmendmentUpdate::ColCode), QStringLiteral("HQODA00000003"));
    EXPECT_EQ(w->GrUpdate->textMatrix(1, frmAmendmentUpdate::ColName), QStringLiteral("Babu"));
    // Babu's copies as they stand, from which the net below is worked out.
    EXPECT_EQ(w->GrUpdate->textMatrix(1, frmAmendmentUpdate::ColPrevious), QStringLiteral("10"));
    EXPECT_TRUE(w->GrUpdate->textMatrix(2, frmAmendmentUpdate::ColName).isEmpty());
    EXPECT_FALSE(w->CmBatchUpdate->isEnabled()) << "Update waits for the copies";
    // The preview gave every input back: the date can be typed again.
    for (QWidget* box : {static_cast<QWidget*>(w->TxDate), static_cast<QWidget*>(w->CbProductCode)})
        for (QWidget* inner : box->findChildren<QWidget*>()) EXPECT_TRUE(inner->isEnabled()) << box->objectName().toStdString();
    w->OptMinus->setChecked(true);
    ASSERT_TRUE(w->LoadCopiesFile(file(QStringLiteral("copies.txt"), "4\r\n1\r\n1\r\n")));
    // The 6 is 4 + 1 + 1, so copies on lines whose agent was not found are added in too.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Batch Update Amendments    2     6  Copies"));
    EXPECT_EQ(w->GrUpdate->textMatrix(1, frmAmendmentUpdate::ColMinus), QStringLiteral("4"));
    // 10 - 4, since minus was chosen before the copies were loaded.
    EXPECT_EQ(w->GrUpdate->textMatrix(1, frmAmendmentUpdate::ColNet), QStringLiteral("6"));
    // Having both files is enough to enable the button, even with Z999 and K001 in the grid; such
    // lines are refused when the run starts.
    EXPECT_TRUE(w->CmBatchUpdate->isEnabled());
    // The codes shown so far were only a forecast: no amendment has been written.
    EXPECT_EQ(count(QStringLiteral("amendment")), 0);
}

// Several cases put good lines before the bad one, so a run that saved as it went would leave rows
// behind and be caught by the checks after it.
TEST_F(BatchTest, ABadLineRefusesTheWholeRunAndNamesIt)
{
    // In the case below zero each line would pass alone, as A002 has 10 copies. The first takes 6
    // and leaves 4, so the second cannot take 6: the check follows the running figure. The empty
    // agent line comes with three copies lines, so that the counts agree and the blank itself is
    // what gets refused.
    const struct {
        const char* what;
        QByteArray agents;
        QByteArray copies;
        bool plus;
        const char* message;  ///< how the refusal begins
    } cases[] = {
        {"another unit's agent", "A001\r\nK001\r\n", "1\r\n1\r\n", true, "Line 2 of the agent-code file: K001 is not"},
        {"an agent without the sale scheme", "F001\n", "1\n", true, "Line 1 of the agent-code file: F001 is not"},
        {"an unknown agent", "A001\nA002\nZ999\n", "1\n1\n1\n", true, "Line 3 of the agent-code file: Z999"},
        {"an empty agent line", "A001\n\nA002\n", "1\n1\n1\n", true, "Line 2 of the agent-code file is empty."},
        {"letters after the copies", "A001\nA002\n", "1\n12abc\n", true, "Line 2 of the copies file: \"12abc\""},
        {"an empty copies line", "A001\nA002\n", "\n1\n", true, "Line 1 of the copies file: \"\""},
        {"a negative number", "A001\n", "-3\n", true, "Line 1 of the copies file: \"-3\""},
        {"a fraction", "A001\n", "2.5\n", true, "Line 1 of the copies file: \"2.5\""},
        {"below zero", "A002\nA002\n", "6\n6\n", false, "Line 2: A002 takes 4 copies; 6 cannot be taken off."},
        {"more agents than copies", "A001\nA002\nA003\n", "1\n1\n", true,
         "The agent-code file has 3 lines and the copies file 2"},
        {"more copies than agents", "A001\n", "1\n1\n", true, "The agent-code file has 1 lines and the copies file 2"},
    };
    for (const auto& c : cases) {
        // Without this, last() could return the previous case's message and hide a run that said
        // nothing.
        testenv::prompter().clear();
        run(c.agents, c.copies, c.plus);
        EXPECT_TRUE(testenv::prompter().last().startsWith(QString::fromLatin1(c.message)))
            << c.what << ": " << testenv::prompter().last().toStdString();
        EXPECT_EQ(count(QStringLiteral("amendment")), 0) << c.what;
        // A refused run gives its codes back or never takes them, so no gap appears in the series.
        EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000001")) << c.what;
        // Unchanged copies also let the cases share one database, as each starts again from 40 and
        // 10.
        EXPECT_EQ(copiesOf(QStringLiteral("S1")), 40) << c.what;
        EXPECT_EQ(copiesOf(QStringLiteral("S2")), 10) << c.what;
    }
}

TEST_F(BatchTest, AFinalisedDayOrAProductWithoutBatchIsRefused)
{
    // The day before is the one SetUp closed, and the message names it as the last finalized day.
    w->TxDate->setDate(kDay.addDays(-1));
    run("A001\n", "1\n");
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Amendments are finalized up to 04-Mar-2024")))
        << testenv::prompter().last().toStdString();
    testenv::prompter().clear();
    // The open day is put back so that the product is the one thing left to refuse.
    w->TxDate->setDate(kDay);
    w->CbProductCode->setCurrentText(QStringLiteral("VSP"));
    run("A001\n", "1\n");
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("The batch update serves DLY, PNGM, ONM, CLNDR and WKLY only.   "));
    // Checked once for both runs: neither the closed day nor the product outside the batch left an
    // amendment.
    EXPECT_EQ(count(QStringLiteral("amendment")), 0);
}

// Anil has the same agent code in both products, so anything that ignored the product would show
// up in his daily copies or in the daily series.
TEST_F(BatchTest, AnotherProductTakesItsOwnSeriesAndSaleScheme)
{
    // Anil's line of that product (his master row is there already).
    testenv::insertAgent(db(), {.serial = QStringLiteral("S1"), .name = {},
                                .lines = {{.code = QStringLiteral("A001"), .product = QStringLiteral("PNGM"),
                                           .scheme = QStringLiteral("CMB00010"), .copies = 20}},
                                .master = false});
    w->CbProductCode->setCurrentText(QStringLiteral("PNGM"));
    // Three lines for one agent, each starting where the one before ended: 20, 21, 22 and finally
    // 23.
    run("A001\nA001\nA001\n", "1\n1\n1\n");
    // Product and scheme are both in the condition, so an amendment saved under the daily's
    // CMB00004 would not be counted.
    EXPECT_EQ(count(QStringLiteral("amendment"), QStringLiteral("amendment_product_code = 'PNGM' AND "
                                                                "amendment_scheme_code = 'CMB00010'")),
              3);
    // Three codes were taken from this product's own series, which now stands at the fourth.
    EXPECT_EQ(series(QStringLiteral("PAMD_HQO")), QStringLiteral("HQOPA00000004"));
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(copiesOf(QStringLiteral("S1"), QStringLiteral("CMB00010")), 23);
    // The daily line of the same agent keeps its 40 copies.
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 40);
}

} // namespace
