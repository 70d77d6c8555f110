// The enrolment print: "Ins.prn" against the layout, the counts per cover, and the
// printed mark, set only for a stored enrolment shown as stored.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "insurance/enrolment_print.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/insurance/enrolments_fixture.h"
#include "tests/insurance/insurance_fixture.h"

using namespace insurance;

namespace {

// Gives each test a spooler command that does nothing, a known unit name and an empty message
// list. The tests then read the print file and the ins_printed column back instead of looking at
// paper.
class EnrolmentPrint : public instest::InsuranceTest {
protected:
    void SetUp() override
    {
        InsuranceTest::SetUp();
        // /bin/true succeeds without printing, so a print counts as done and the file stays behind
        // to be read.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        // Longer than the layout has room for: the expected heading holds just "Zinnia Unit,
        // North".
        mdlSotrava::ctx().CurrentUnitName = QStringLiteral("Zinnia Unit, North Region");
        testenv::prompter().clear();
    }
    // An absent file and an empty one both give an empty array, so a test that expects no print
    // must first remove the file an earlier print may have left.
    static QByteArray printed()
    {
        QFile f(QDir(plat::appFolder()).filePath(kPrintFileName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int mark(const QString& code) const
    {
        return db().scalar(QStringLiteral("SELECT ins_printed FROM insurance WHERE ins_code = ?"), {code}).toInt();
    }
};

// Sets the accident, road accident and education premiums only; the remaining covers keep the
// defaults of Person, which is why the layout expects PH and ML to count 0.
Person person(const QString& name, const char* acc, const char* roadAcc, const char* edu = "0")
{
    Person p;
    p.name = name;
    p.acc = plat::Decimal::parse(QString::fromLatin1(acc)).value();
    p.roadAcc = plat::Decimal::parse(QString::fromLatin1(roadAcc)).value();
    p.edu = plat::Decimal::parse(QString::fromLatin1(edu)).value();
    return p;
}

TEST_F(EnrolmentPrint, TheFileAsLaidOut)
{
    Enrolment e;
    e.code = QStringLiteral("ZININ00000042");
    e.date = QDate(2024, 3, 7);
    e.fromDate = QDate(2024, 3, 10);
    e.toDate = QDate(2025, 3, 9);
    e.subName = QStringLiteral("Ravindranathan Pillai Krishnankutty");  // 35 characters
    e.subAdd1 = QStringLiteral("Thekkemadom");
    e.subAdd3 = QStringLiteral("Kannur");
    e.agentName = QStringLiteral("Anil");
    e.total = QStringLiteral("1234.5");
    // Rows 1, 2 and 4: the person after the row without a name does not count.
    e.persons = {person(QStringLiteral("Ravi"), "10", "30"), person(QStringLiteral("Mini"), "10", "30", "50"),
                 person(QString(), "0", "0"), person(QStringLiteral("Anu"), "10", "30")};

    const QString sp13(13, QLatin1Char(' '));
    // The subscriber's name is cut from 35 to 30 characters, and shorter texts are padded to 30 so
    // the columns stay in place. Counting stops at the unnamed third row: Ravi and Mini give AD 2
    // and RA 2, Mini alone gives EL 1, and Anu in row 4 would have made AD 3. The total 1234.5
    // becomes "1234.50", right-aligned in ten characters. The blank strings at the end are part of
    // the form's length.
    const QStringList expected = {
        QStringLiteral("\\R\\R\\R\\R\\R          \\DZININ00000042  \\d                                    07-Mar-2024"),
        QStringLiteral("                                                             \\D\\CZinnia Unit, North\\d\\c"),
        QString(),
        sp13 + QStringLiteral("Ravindranathan Pillai Krishnan"),
        QString(),
        sp13 + QStringLiteral("Thekkemadom                   "),
        sp13 + QString(30, QLatin1Char(' ')),
        sp13 + QStringLiteral("Kannur                        "),
        QString(),
        QString(),
        sp13 + QStringLiteral("Anil                          "),
        QString(65, QLatin1Char(' ')) + QStringLiteral("AD- 2    "),
        QStringLiteral("           \\D10-Mar-2024\\d                                           PH- 0    "),
        QStringLiteral("           \\D09-Mar-2025\\d                                           RA- 2    "),
        QString(65, QLatin1Char(' ')) + QStringLiteral("ML- 0    "),
        QString(65, QLatin1Char(' ')) + QStringLiteral("EL- 1    "),
        QString(),
        QString(50, QLatin1Char(' ')) + QStringLiteral("\\D\\E\\C   1234.50\\d\\e\\c"),
        QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
    };
    const QStringList lines = EnrolmentLines(e, mdlSotrava::ctx().CurrentUnitName);
    // Fatal on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;

    // The mark is an update of a stored row, so the enrolment must be in the table before it is
    // printed.
    instest::storeEnrolment(db(), {.code = e.code, .date = e.date});
    const EnrolmentPrintResult r = PrintEnrolment(db(), e, QStringLiteral("ZIN"), mdlSotrava::ctx().CurrentUnitName);
    EXPECT_TRUE(r.ok()) << qPrintable(r.error);
    // Each line ends in CR LF, the last one included, and the bytes are Latin-1.
    EXPECT_EQ(printed(), (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(mark(e.code), 1);
    // Printed again: still marked. Another unit's code: printed, and the mark is reported.
    EXPECT_TRUE(PrintEnrolment(db(), e, QStringLiteral("ZIN"), {}).ok());
    // The file is still written here; the error only tells that no row of unit ZOT carries this
    // code.
    EXPECT_EQ(PrintEnrolment(db(), e, QStringLiteral("ZOT"), {}).error, kNotMarked);
}

TEST_F(EnrolmentPrint, OnlyAStoredEnrolmentShownAsStoredPrints)
{
    // One person with a single accident premium of 60, which is what the "AD- 1" expected further
    // down counts.
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000007"), .date = QDate::currentDate(),
                                   .total = QStringLiteral("60"),
                                   .persons = {{.name = QStringLiteral("Ravi"), .premiums = {"60", "0", "0", "0", "0"}}}});
    frmInsurance f;
    f.show();
    // A new enrolment being entered: nothing printed, nothing marked.
    fillNew(f);
    // Without this, a file left by an earlier print would hide whether the click wrote anything.
    QFile::remove(QDir(plat::appFolder()).filePath(kPrintFileName));
    f.CmPrint_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kPrintStoredOnly});
    EXPECT_TRUE(printed().isEmpty());
    testenv::prompter().clear();
    // Closes the unsaved entry so that a stored record can be loaded into the same form.
    f.CmCancel_Click();

    ASSERT_TRUE(f.loadRecord(QStringLiteral("ZININ00000007")));
    f.CmPrint_Click();
    EXPECT_TRUE(testenv::prompter().texts().empty());
    EXPECT_TRUE(printed().contains("ZININ00000007"));
    EXPECT_TRUE(printed().contains("AD- 1"));
    EXPECT_EQ(mark(QStringLiteral("ZININ00000007")), 1);

    // Edit, a change, Cancel: the stored enrolment is shown again and printed as stored.
    const QString stored = f.TxSubName->text();
    f.CmEdit_Click();
    ASSERT_TRUE(f.isEntryOpen());
    f.TxSubName->setText(QStringLiteral("Never Saved"));
    f.CmCancel_Click();
    EXPECT_FALSE(f.isEntryOpen());
    EXPECT_EQ(f.TxSubName->text(), stored);
    // Printing works again because Cancel put the stored record back, not the typed name.
    f.CmPrint_Click();
    EXPECT_TRUE(testenv::prompter().texts().empty());
    EXPECT_FALSE(printed().contains("Never Saved"));
    EXPECT_TRUE(printed().contains("ZININ00000007"));

    // The enrolment gone meanwhile: Cancel leaves nothing Print could take for it.
    f.CmEdit_Click();
    f.TxSubName->setText(QStringLiteral("Never Saved"));
    // Deleted behind the form's back while its edit is open, so Cancel has no row to read again.
    db().exec(QStringLiteral("DELETE FROM insurance WHERE ins_code = 'ZININ00000007'"));
    f.CmCancel_Click();
    // Drops whatever Cancel reported, so the list checked below holds the message of Print alone.
    testenv::prompter().clear();
    QFile::remove(QDir(plat::appFolder()).filePath(kPrintFileName));
    f.CmPrint_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kPrintStoredOnly});
    EXPECT_TRUE(printed().isEmpty());
}

} // namespace
