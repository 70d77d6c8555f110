// Enrolments saved and loaded through the enrolment screen's handlers: the save's
// checks in their order, an add and an edit each one transaction, the code under
// lock from the series, the agent's serial number read again from its code, and the
// load with its words, names and unit.
#include <QApplication>

#include "common/numbers.h"
#include "insurance/enrolment.h"
#include "platform/text.h"
#include "tests/insurance/insurance_fixture.h"
#include "tests/support/second_connection.h"
#include "tests/support/workstations.h"

namespace {

using instest::InsuranceTest;
using namespace insurance;

// Adds to the shared insurance fixture a second database connection, for work done behind the
// form's back, and a way to store an enrolment without using the form. Tests of loading therefore
// do not depend on saving being right.
class EnrolmentTest : public InsuranceTest {
protected:
    plat::Db second() { return second_.db(); }
    /// An enrolment written straight into the tables, with its persons.
    void storeEnrolment(const QString& unit, const QString& code, const QString& serial,
                        const QString& promoter = QStringLiteral("P01"))
    {
        // The fixed values are chosen to be recognised after a load or an edit: join type 3,
        // creator 5, income 1500.5, already printed. The serial number and promoter are
        // parameters, so a test can store ones that match no agent or have no name.
        db().exec(QStringLiteral(
                      "INSERT INTO insurance (unit_code, ins_code, ins_agent_serialno, ins_date, ins_from_date, "
                      "ins_to_date, ins_sub_name, ins_sub_add1, ins_sub_add2, ins_sub_add3, ins_sub_pin, "
                      "ins_sub_phone, ins_sub_qual, ins_sub_occupation, ins_sub_mem_nos, ins_sub_income, "
                      "ins_agent_code, ins_total_amt, ins_agent_location, ins_agent_phone, ins_promoter, "
                      "ins_alt_promoter, ins_join_type, ins_new, created_by, created_date, created_time, ins_printed) "
                      "VALUES (?, ?, ?, '2008-01-10', '2008-01-13', '2009-01-11', 'Sita', 'Temple Road', '', '', "
                      "'670002', '2700', 'BA', 'Teacher', 3, 1500.5, 'A001', 240, 'Kannur', '0497', ?, 'P02', 3, 1, "
                      "5, '2008-01-10', '10:00:00', 1)"),
                  {unit, code, serial, promoter});
        // The premiums add up to the 240 stored in the head: Sita 10 + 20 + 30 = 60, Gopi 10, Devi
        // 10 + 160 = 170. Keep both in step when changing either, since a later save computes the
        // total from the persons. Unit and code are bound once for each of the three rows.
        db().exec(QStringLiteral(
                      "INSERT INTO insurancetrans (unit_code, itrans_ins_code, itrans_name, itrans_age, itrans_gender, "
                      "itrans_nominee_name, itrans_relation, itrans_acc_premium, itrans_marriage_premium, "
                      "itrans_edu_premium, itrans_ph_premium, itrans_road_acc_premium, itrans_slno) VALUES "
                      "(?, ?, 'Sita', 38, 0, 'Gopi', 0, 10, 0, 0, 20, 30, 1), "
                      "(?, ?, 'Gopi', 42, 1, 'Sita', 13, 10, 0, 0, 0, 0, 2), "
                      "(?, ?, 'Devi', 12, 2, 'Sita', 6, 10, 0, 160, 0, 0, 3)"),
                  {unit, code, unit, code, unit, code});
    }
    testenv::SecondConnection second_;
};

TEST_F(EnrolmentTest, TheSaveChecksInTheirOrder)
{
    // Each case spoils one thing of a valid enrolment: the message, and the box or grid
    // cell the entry is then on.
    struct Case {
        const char* what;
        // Run on a valid entry that fillNew has just opened, before the save is tried.
        std::function<void(frmInsurance&)> spoil;
        QString message;
        std::function<QWidget*(frmInsurance&)> focus;  // null: the editor on a cell
        // The grid cell the editor must stand on; left at 0, 0 and not looked at when focus is
        // given.
        int row, col;
    };
    // The table is built before any form exists and each case makes its own form, so a case names
    // its box by pointer to member and finds the widget later. The pointer is captured by value
    // because the returned lambda outlives this call.
    auto box = [](QLineEdit* frmInsurance::*member) {
        return [member](frmInsurance& f) -> QWidget* { return f.*member; };
    };
    // Empties a person's row from the name column on; whatever stands in the columns before it
    // stays.
    auto clearRow = [](frmInsurance& f, int row) {
        for (int c = kColName; c < kGridCols; ++c) f.Persons.setCell(row, c, QString());
    };
    const Case cases[] = {
        {"every box empty", [clearRow](frmInsurance& f) {
             // Subscriber, address, agent and persons are all missing at once. Only the subscriber
             // message may appear, which shows that the checks stop at the first failure and that
             // this one comes first.
             for (QLineEdit* b : {f.TxSubName, f.TxSubAdd1, f.TxAgentCode}) b->clear();
             for (int r = 1; r <= 3; ++r) clearRow(f, r);
         }, kNoSubscriber, box(&frmInsurance::TxSubName), 0, 0},
        {"no address", [](frmInsurance& f) { f.TxSubAdd1->clear(); }, kNoAddress, box(&frmInsurance::TxSubAdd1), 0, 0},
        {"a code typed after the pick", [](frmInsurance& f) { f.TxAgentCode->setText(QStringLiteral("A002")); },
         kNoAgency, box(&frmInsurance::TxAgentCode), 0, 0},
        {"no first person, a later one", [clearRow](frmInsurance& f) { clearRow(f, 1); }, kNoPersons, nullptr, 1,
         kColName},
        {"a total of 0.00 before any age", [](frmInsurance& f) {
             // Ages and premiums are both missing here, so getting the amount message and not the
             // age message proves that the total is checked before the single persons.
             for (int r = 1; r <= 3; ++r) {
                 f.Persons.setCell(r, kColAge, QString());
                 for (int c = kColAcc; c <= kColRA; ++c) f.Persons.setCell(r, c, QStringLiteral("0.00"));
             }
             f.TxTotal->setText(QStringLiteral("500.00"));  // what the box showed does not count
         }, kNoAmount, box(&frmInsurance::TxSubName), 0, 0},
        {"a person without an age", [](frmInsurance& f) { f.Persons.setCell(2, kColAge, QString()); }, kNoAge,
         nullptr, 2, kColAge},
        {"a person without premiums", [](frmInsurance& f) {
             // The other two persons still bring 60 + 110 = 170, so the total passes and it is the
             // check on each person that stops at row 3.
             for (int c = kColAcc; c <= kColRA; ++c) f.Persons.setCell(3, c, QStringLiteral("0.00"));
         }, kCheckAmount, nullptr, 3, kColAcc},
        {"the cover ending before it starts",
         [](frmInsurance& f) { f.DTTo->setDate(f.DTFrom->date().addDays(-1)); }, kToBeforeFrom,
         [](frmInsurance& f) -> QWidget* { return f.DTTo; }, 0, 0},
        {"an age below zero (pasted)", [](frmInsurance& f) { f.Persons.setCell(2, kColAge, QStringLiteral("-5")); },
         kNoAge, nullptr, 2, kColAge},
        {"a premium below zero (pasted)",
         [](frmInsurance& f) { f.Persons.setCell(1, kColAcc, QStringLiteral("-60")); }, kCheckAmount, nullptr, 1,
         kColAcc},
        {"a premium of three decimals", [](frmInsurance& f) { f.Persons.setCell(3, kColEdu, QStringLiteral("50.005")); },
         kCheckAmount, nullptr, 3, kColEdu},
        {"a person below an empty row", [clearRow](frmInsurance& f) {
             // Row 3 becomes a gap with row 4 filled below it. The message names both rows and the
             // editor goes to the gap. Row 4 has no premiums either, so this also shows that the
             // gap is reported ahead of a missing amount.
             clearRow(f, 3);
             instest::InsuranceTest::putPerson(f, 4, QStringLiteral("Appu"), QStringLiteral("0"),
                                               QStringLiteral("1"), 5, {"0.00", "0.00", "0.00", "0.00", "0.00"});
         }, StrayPersonMessage(3, 4), nullptr, 3, kColName},
    };
    // A new form for each case, so nothing spoiled in one carries over into the next.
    for (const Case& c : cases) {
        frmInsurance f;
        f.show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the focus checks below would then fail.
        QApplication::setActiveWindow(&f);
        fillNew(f);
        QApplication::setActiveWindow(&f);  // back from the agent picker
        // Gives the cases a common starting point for the focus before the save moves it.
        f.TxSubName->setFocus();
        c.spoil(f);
        // Messages raised while filling the form must not count as the save's own.
        testenv::prompter().clear();
        // With an entry open this handler saves it; with none open the same handler begins a new
        // one.
        f.CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message}) << c.what;
        EXPECT_TRUE(f.isEntryOpen()) << c.what;
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), c.focus(f)) << c.what;
        } else {
            // TxMove is the one editor that is laid over whichever grid cell is current, so the
            // focus alone does not tell the cell. The row, column and text are checked too.
            EXPECT_EQ(QApplication::focusWidget(), f.TxMove) << c.what;
            EXPECT_TRUE(f.TxMove->isVisible()) << c.what;
            EXPECT_EQ(f.Persons.currentRow(), c.row) << c.what;
            EXPECT_EQ(f.Persons.currentCol(), c.col) << c.what;
            EXPECT_EQ(f.TxMove->text(), f.Persons.cell(c.row, c.col)) << c.what;
        }
        // A refused save stores no row and uses up no code.
        EXPECT_EQ(count(QStringLiteral("insurance")), 0) << c.what;
        EXPECT_EQ(series(), QStringLiteral("ZININ00000001")) << c.what;
    }
}

TEST_F(EnrolmentTest, AnEnrolmentIsAddedThenEditedEachInOneTransaction)
{
    frmInsurance f;
    fillNew(f);
    // The code shown on a new entry is read from the series without taking it; the series moves on
    // only when the save succeeds.
    EXPECT_EQ(f.LbInsCode->text(), QStringLiteral("ZININ00000001"));
    f.CbType->setCurrentIndex(2);
    f.ChNew->setChecked(true);
    f.TxAltPromoterCode->setText(QStringLiteral("P02"));
    f.TxAltPromoterName->setText(QStringLiteral("Philip"));
    // S2 does not belong to agent A001, so the S1 found after the save can only have been read
    // again from the agent's code.
    f.LbSerialNo->setText(QStringLiteral("S2"));  // shown stale: the code decides
    f.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_FALSE(f.isEntryOpen());
    EXPECT_TRUE(f.CmEdit->isEnabled());
    EXPECT_EQ(f.LbInsCode->text(), QStringLiteral("ZININ00000001"));
    EXPECT_EQ(f.LbSerialNo->text(), QStringLiteral("S1"));
    // The premiums of the three persons: 60 + 110 + 60.
    EXPECT_EQ(f.TxTotal->text(), QStringLiteral("230.00"));
    // The series holds the next code to give out, so it stands one past the code just used.
    EXPECT_EQ(series(), QStringLiteral("ZININ00000002"));

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const auto head = db().query(QStringLiteral(
        "SELECT unit_code, ins_agent_serialno, ins_date, ins_from_date, ins_to_date, ins_sub_name, ins_sub_add1, "
        "ins_sub_add2, ins_sub_add3, ins_sub_pin, ins_sub_mem_nos, ins_sub_income, ins_agent_code, ins_total_amt, "
        "ins_agent_location, ins_agent_phone, ins_promoter, ins_alt_promoter, ins_join_type, ins_new, created_by, "
        "created_date, modified_by, ins_printed FROM insurance WHERE ins_code = 'ZININ00000001'"));
    ASSERT_EQ(head.size(), 1);
    QStringList got;
    // NULL is spelled out so that it differs from an empty text: modified_by must be NULL after an
    // add, while the unused third address line is an empty string.
    for (int i = 0; i < head[0].size(); ++i)
        got << (head[0].isNull(i) ? QStringLiteral("NULL") : head[0].value(i).toString());
    // In the order of the SELECT above. The cover starts 3 days after the enrolment and ends 367
    // days after it. The 2 is the index chosen in CbType, the 1 after it the ticked ChNew, the 7
    // the current user, and the final 0 says not yet printed.
    const QStringList expected = {
        "ZIN", "S1", today, QDate::currentDate().addDays(3).toString(Qt::ISODate),
        QDate::currentDate().addDays(367).toString(Qt::ISODate), "Ravi Kumar", "MG Road", "Kannur", "", "670001", "4",
        "15000.000000", "A001", "230.000000", "Kannur", "0497-2700", "P01", "P02", "2", "1", "7", today, "NULL", "0"};
    EXPECT_EQ(got, expected);
    // Reads the stored persons as one line each, in serial number order, with the five premiums
    // added into one figure. It runs after the add and again after the edit, so both results are
    // compared in the same form.
    auto persons = [this] {
        QStringList rows;
        for (const plat::Row& r : db().query(QStringLiteral(
                 "SELECT unit_code, itrans_slno, itrans_name, itrans_age, itrans_gender, itrans_nominee_name, "
                 "itrans_relation, itrans_acc_premium + itrans_marriage_premium + itrans_edu_premium + "
                 "itrans_ph_premium + itrans_road_acc_premium, created_by, created_date FROM insurancetrans "
                 "WHERE itrans_ins_code = 'ZININ00000001' ORDER BY itrans_slno"))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    // Row::text gives created_date in the short date form, so the expected lines are built with
    // the same format.
    const QString shown = plat::shortDate(QDate::currentDate());
    EXPECT_EQ(persons(), (QStringList{"ZIN|1|Ravi Kumar|40|1|Nominee 1|0|60|7|" + shown,
                                      "ZIN|2|Mini|35|2|Nominee 2|7|110|7|" + shown,
                                      "ZIN|3|Anu|9|2|Nominee 3|6|60|7|" + shown}));

    // Edited down to two persons: the enrolment rewritten in place, the persons
    // replaced and numbered again, the series untouched, the printed mark kept.
    db().exec(QStringLiteral("UPDATE insurance SET ins_printed = 1"));
    // A different user from the one who added the enrolment, so creator and modifier can be told
    // apart afterwards.
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("8");
    f.CmEdit_Click();
    ASSERT_TRUE(f.isEntryOpen());
    f.Persons.goTo(2, kColName);
    // Shift+Delete removes the whole row the grid stands on. Mini goes and Anu moves up from row 3
    // to row 2.
    f.Persons.keyDown(Qt::Key_Delete, Qt::ShiftModifier);
    f.TxSubName->setText(QStringLiteral("Ravi K"));
    f.ChNew->setChecked(false);
    f.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_FALSE(f.isEntryOpen());
    // 230 less Mini's 110.
    EXPECT_EQ(f.TxTotal->text(), QStringLiteral("120.00"));
    EXPECT_EQ(series(), QStringLiteral("ZININ00000002"));
    // Anu now has number 2 and both rows carry user 8: the persons are deleted and inserted
    // afresh, so their created_by is that of the last save.
    EXPECT_EQ(persons(), (QStringList{"ZIN|1|Ravi Kumar|40|1|Nominee 1|0|60|8|" + shown,
                                      "ZIN|2|Anu|9|2|Nominee 3|6|60|8|" + shown}));
    const auto edited = db().query(QStringLiteral(
        "SELECT ins_sub_name, ins_total_amt, ins_new, ins_printed, created_by, modified_by, modified_date "
        "FROM insurance"));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0].text(0), QStringLiteral("Ravi K"));
    EXPECT_EQ(edited[0].dec(1).format(2), QStringLiteral("120.00"));
    EXPECT_EQ(edited[0].toInt(2), 0);
    EXPECT_EQ(edited[0].toInt(3), 1);
    // The head row, in contrast, is updated in place: it keeps its creator 7 and gets 8 as
    // modifier.
    EXPECT_EQ(edited[0].toInt(4), 7);
    EXPECT_EQ(edited[0].toInt(5), 8);
    EXPECT_EQ(edited[0].date(6), QDate::currentDate());
}

TEST_F(EnrolmentTest, AFailingPersonLeavesNothingWritten)
{
    // One long name is enough to make the database refuse a person's row.
    const QString tooLong(101, QLatin1Char('x'));
    frmInsurance f;
    fillNew(f);
    // The fault sits in the last person, so whatever the save had written before reaching it has
    // to be rolled back as well.
    f.Persons.setCell(3, kColName, tooLong);
    f.CmNew_Click();
    ASSERT_EQ(testenv::prompter().texts().size(), 1u);
    // The entry stays open with its code, so the user can correct the name and save again, as
    // happens below.
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(f.LbInsCode->text(), QStringLiteral("ZININ00000001"));
    EXPECT_EQ(count(QStringLiteral("insurance")), 0);
    EXPECT_EQ(count(QStringLiteral("insurancetrans")), 0);
    EXPECT_EQ(series(), QStringLiteral("ZININ00000001"));

    // Saved once it is right; an edit failing the same way leaves the stored enrolment.
    f.Persons.setCell(3, kColName, QStringLiteral("Anu"));
    f.CmNew_Click();
    ASSERT_FALSE(f.isEntryOpen());
    f.CmEdit_Click();
    f.TxSubName->setText(QStringLiteral("Changed"));
    // This time the first person fails. The head's new name and the removal of the old persons
    // must both be undone.
    f.Persons.setCell(1, kColName, tooLong);
    testenv::prompter().clear();
    f.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts().size(), 1u);
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ins_sub_name FROM insurance")).toString(), QStringLiteral("Ravi Kumar"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GROUP_CONCAT(itrans_name ORDER BY itrans_slno) FROM insurancetrans"))
                  .toString(),
              QStringLiteral("Ravi Kumar,Mini,Anu"));
}

TEST_F(EnrolmentTest, TwoWorkstationsAddingAtOnceGetConsecutiveCodes)
{
    frmInsurance here;
    frmInsurance there;
    // Its own connection makes this form a separate workstation to the database, with its own
    // transactions and locks.
    there.useConnection(second());
    fillNew(here);
    fillNew(there);
    // Both forms show the same code because neither has taken it yet.
    EXPECT_EQ(here.LbInsCode->text(), QStringLiteral("ZININ00000001"));
    EXPECT_EQ(there.LbInsCode->text(), QStringLiteral("ZININ00000001"));
    there.CmNew_Click();
    // The code this form shows was used a moment ago, so the save takes the next one and corrects
    // the label without a message.
    here.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(there.LbInsCode->text(), QStringLiteral("ZININ00000001"));
    EXPECT_EQ(here.LbInsCode->text(), QStringLiteral("ZININ00000002"));
    EXPECT_EQ(count(QStringLiteral("insurance")), 2);
    // Three persons for each of the two enrolments.
    EXPECT_EQ(count(QStringLiteral("insurancetrans")), 6);
    EXPECT_EQ(series(), QStringLiteral("ZININ00000003"));

    // At the same moment: a third workstation holds the series; another workstation's
    // add and this one wait for it together, and once it lets go each takes a code of
    // its own, one after the other.
    fillNew(here);
    EXPECT_EQ(here.LbInsCode->text(), QStringLiteral("ZININ00000003"));
    testenv::Workstation third, other;
    // The lock must be held before the other two start. FOR UPDATE inside an open transaction
    // keeps the series row locked until the ROLLBACK below.
    third.run([](const plat::Db& db) {
        db.execRaw(QStringLiteral("START TRANSACTION"));
        db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'INS_ZIN' FOR UPDATE"));
    });
    QString otherCode;
    // Stands for another workstation's save, reduced to the steps that matter: take the number
    // under lock and use it in the same transaction. It writes no persons. otherCode is filled in
    // the background, so read it only after otherAdded.get().
    const auto otherAdded = other.post([&otherCode](const plat::Db& db) {
        plat::Transaction t(db);
        otherCode = mdlSotrava::TakeNextNumber(db, QStringLiteral("INS_ZIN"));
        db.exec(QStringLiteral("INSERT INTO insurance (unit_code, ins_code) VALUES ('ZIN', ?)"), {otherCode});
        t.commit();
    });
    // Goes on only when the other connection is really blocked on the lock; otherwise it might
    // finish early and nothing would be tested at the same moment.
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), other.connectionId()));
    // Asked for now, because this connection will be busy waiting once the save below has started.
    const QString hereId = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    bool bothWaited = false;
    // The release has to be posted beforehand. The save below blocks this thread until the lock
    // goes, so a ROLLBACK placed after it would not be reached. The third workstation watches
    // until this connection waits too, then lets go.
    const auto letGo = third.post([hereId, &bothWaited](const plat::Db& db) {
        bothWaited = testenv::waitUntilWaiting(db, hereId);
        db.execRaw(QStringLiteral("ROLLBACK"));
    });
    here.CmNew_Click();
    // Wait for both before reading bothWaited and otherCode, which the posted work writes.
    letGo.get();
    otherAdded.get();
    EXPECT_TRUE(bothWaited);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_FALSE(here.isEntryOpen());
    QStringList codes{otherCode, here.LbInsCode->text()};
    // Either waiter may get the lock first, so only the pair of codes is certain, not who has
    // which.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"ZININ00000003", "ZININ00000004"}));
    // Looks under the code this form ended up with: its persons must carry the code taken at the
    // save, even if the label showed another before.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM insurancetrans WHERE itrans_ins_code = ?"),
                          {here.LbInsCode->text()})
                  .toInt(),
              3);
    // Codes 3 and 4 are used, so 5 is next, with no gap and no code given twice.
    EXPECT_EQ(series(), QStringLiteral("ZININ00000005"));
}

TEST_F(EnrolmentTest, NoSeriesAndNoAgentStoreNothing)
{
    // Without the unit's series New says so and shows no code, and the save is refused.
    testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM numbersetup"));
    frmInsurance f;
    fillNew(f);
    // The missing series does not stop the entry from opening; it only leaves the code blank.
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(f.LbInsCode->text(), QString());
    ASSERT_FALSE(testenv::prompter().texts().empty());
    // Kept so that the save can be checked for giving the very same message.
    const QString missing = testenv::prompter().texts().front();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Error in Number Setup!!!.   "))) << missing.toStdString();
    testenv::prompter().clear();
    f.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{missing});
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(count(QStringLiteral("insurance")), 0);

    // The agent's code no longer names an agent of the product and scheme: refused.
    db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INS_ZIN', 'ZININ00000001')"));
    // Changed after the agent was picked, so the form still shows A001 as valid and only a fresh
    // look in the database can find the fault.
    db().execRaw(QStringLiteral("UPDATE circ_agentdetails SET agent_scheme_code = 'CMB00006' WHERE agent_code = 'A001'"));
    testenv::prompter().clear();
    f.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNoAgency});
    EXPECT_EQ(count(QStringLiteral("insurance")), 0);
    EXPECT_EQ(series(), QStringLiteral("ZININ00000001"));
}

TEST_F(EnrolmentTest, ALoadShowsTheEnrolmentAsStored)
{
    storeEnrolment(QStringLiteral("ZIN"), QStringLiteral("ZININ00000007"), QStringLiteral("S1"),
                   QStringLiteral("P77"));
    // The key must be in place before the click below, which loads the record it names and leaves
    // the key blank, so the same record is not picked up again later.
    mdlSotrava::ctx().SelectedRecordKey = QStringLiteral("ZININ00000007");
    frmInsurance f;
    f.CmCancel_Click();
    EXPECT_EQ(mdlSotrava::ctx().SelectedRecordKey, QString());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    // Amounts come back with two decimals, 1500.5 as "1500.50". Promoter P77 has no name to be
    // found, so its code stays and its name is blank, while P02 is resolved to Philip. An unknown
    // promoter does not stop the load.
    const std::vector<std::pair<QWidget*, QString>> shown = {
        {f.LbInsCode, "ZININ00000007"}, {f.TxSubName, "Sita"},         {f.TxSubAdd1, "Temple Road"},
        {f.TxSubPIN, "670002"},         {f.TxSubPhone, "2700"},        {f.TxSubQual, "BA"},
        {f.TxSubOccupation, "Teacher"}, {f.TxSubFamilyNos, "3"},       {f.TxSubIncome, "1500.50"},
        {f.LbSerialNo, "S1"},           {f.TxAgentCode, "A001"},       {f.TxAgentName, "Anil"},
        {f.TxAgentLocation, "Kannur"},  {f.TxAgentPhone, "0497"},      {f.TxTotal, "240.00"},
        {f.TxPromoterCode, "P77"},      {f.TxPromoterName, ""},        {f.TxAltPromoterCode, "P02"},
        {f.TxAltPromoterName, "Philip"},
    };
    for (const auto& [w, text] : shown) {
        // The table mixes labels and line edits. A widget of some third kind would make the second
        // cast null, so extend this line before adding one.
        const QString has = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QLineEdit*>(w)->text();
        EXPECT_EQ(has, text) << w->objectName().toStdString();
    }
    EXPECT_EQ(f.DtIns->date(), QDate(2008, 1, 10));
    EXPECT_EQ(f.DTFrom->date(), QDate(2008, 1, 13));
    EXPECT_EQ(f.DTTo->date(), QDate(2009, 1, 11));
    // The stored join type 3 read as its word.
    EXPECT_EQ(f.CbType->currentText(), QStringLiteral("Inspector"));
    EXPECT_TRUE(f.ChNew->isChecked());
    // Gender 0 reads "Female", relation 13 "Bro-In_Law", relation 0 nothing.
    const QStringList rows = {f.Persons.cell(1, kColMF) + "|" + f.Persons.cell(1, kColRelation),
                              f.Persons.cell(2, kColMF) + "|" + f.Persons.cell(2, kColRelation),
                              f.Persons.cell(3, kColMF) + "|" + f.Persons.cell(3, kColRelation)};
    // Sita has gender 0 and Devi 2, and both read "Female", so the word alone cannot tell which
    // code was stored.
    EXPECT_EQ(rows, (QStringList{"Female|", "Male|Bro-In_Law", "Female|Daughter"}));
    EXPECT_EQ(f.GrIns->textMatrix(3, kColEdu), QStringLiteral("160.00"));
    EXPECT_FALSE(f.isEntryOpen());
    EXPECT_TRUE(f.CmEdit->isEnabled());

    // Edited and saved again unchanged: the codes as they were, the total as computed.
    f.CmEdit_Click();
    f.CmNew_Click();
    // Sita's 0/0 must survive although the screen shows "Female" and a blank. A save that turned
    // the words back into codes would write 2 for her gender.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(itrans_gender, '/', itrans_relation) "
                                         "ORDER BY itrans_slno) FROM insurancetrans"))
                  .toString(),
              QStringLiteral("0/0,1/13,2/6"));
    // Computed again from the persons, 60 + 10 + 170, and equal to what was stored. The column
    // gives six decimals.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ins_total_amt FROM insurance")).toString(),
              QStringLiteral("240.000000"));
}

// An edit must rewrite its enrolment: one removed meanwhile is not saved, and its
// persons are left as they were.
TEST_F(EnrolmentTest, AnEditThatFindsNoEnrolmentIsRefused)
{
    storeEnrolment(QStringLiteral("ZIN"), QStringLiteral("ZININ00000005"), QStringLiteral("S1"));
    frmInsurance f;
    ASSERT_TRUE(f.loadRecord(QStringLiteral("ZININ00000005")));
    f.CmEdit_Click();
    ASSERT_TRUE(f.isEntryOpen());
    // Removes the head only, from another connection, while the edit is open here. The persons'
    // rows remain, which is what makes the check on them below possible.
    second().exec(QStringLiteral("DELETE FROM insurance"));
    f.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{f.description().msgNotUpdated});
    // The refusal leaves the entry open, so what was typed is not lost.
    EXPECT_TRUE(f.isEntryOpen());
    EXPECT_EQ(count(QStringLiteral("insurance")), 0);
    // The old names are still there, so the replacing of the persons did not take effect without a
    // head to belong to.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GROUP_CONCAT(itrans_name ORDER BY itrans_slno) FROM insurancetrans"))
                  .toString(),
              QStringLiteral("Sita,Gopi,Devi"));
    EXPECT_EQ(series(), QStringLiteral("ZININ00000001"));
}

TEST_F(EnrolmentTest, OnlyTheCurrentUnitsEnrolmentsLoadAndEdit)
{
    // An agent who does exist, but in unit ZOT. The enrolment stored for him is complete, so only
    // its unit can be the reason it does not load.
    testenv::TestAgent other{QStringLiteral("ZOT"), QStringLiteral("T1"), QStringLiteral("Thomas")};
    testenv::insertAgent(db(), other);
    storeEnrolment(QStringLiteral("ZOT"), QStringLiteral("ZOTIN00000001"), QStringLiteral("T1"));
    storeEnrolment(QStringLiteral("ZIN"), QStringLiteral("ZININ00000004"), QStringLiteral("S9"));  // no such agent
    storeEnrolment(QStringLiteral("ZIN"), QStringLiteral("ZININ00000005"), QStringLiteral("S1"));

    frmInsurance f;
    // Loaded first, so the refused loads that follow have a shown record to leave untouched.
    ASSERT_TRUE(f.loadRecord(QStringLiteral("ZININ00000005")));
    // Three reasons with one message: another unit's enrolment, an agent serial number that
    // matches no agent, and a code that is not stored at all.
    for (const char* code : {"ZOTIN00000001", "ZININ00000004", "ZININ00000099"}) {
        testenv::prompter().clear();
        EXPECT_FALSE(f.loadRecord(QString::fromLatin1(code)));
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNoRecords}) << code;
        // The screen keeps what it showed, and may still edit it.
        EXPECT_EQ(f.LbInsCode->text(), QStringLiteral("ZININ00000005"));
        EXPECT_TRUE(f.CmEdit->isEnabled());
    }

    // A unit code stored otherwise than the current one (case) loads, but is not edited.
    db().execRaw(QStringLiteral("UPDATE insurance SET unit_code = 'zin' WHERE ins_code = 'ZININ00000005'"));
    testenv::prompter().clear();
    ASSERT_TRUE(f.loadRecord(QStringLiteral("ZININ00000005")));
    EXPECT_FALSE(f.CmEdit->isEnabled());
    // The key handler is called directly, which a disabled button does not prevent, so it has to
    // refuse the edit by itself, and does so silently.
    f.Form_KeyDown(Qt::Key_F3);
    EXPECT_FALSE(f.isEntryOpen());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
}

} // namespace
