#pragma once
// The insurance tests' small world: unit "ZIN" (product "DLY", scheme "CMB00004",
// user 7) with its enrolment series, agents A001 Anil (serial S1, promoter P01
// Prakash) and A002 Babu (S2, no promoter) of that scheme, A003 Chandran of another
// scheme, the promoters P01 and P02 of the unit and P09 of unit "ZOT"; and the ways a
// test works the enrolment screen: the agent picker, persons written into the grid,
// keys typed into the focused box.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "common/context.h"
#include "common/frmListView.h"
#include "insurance/frmInsurance.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace instest {

class InsuranceTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("ZIN");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        c.SelectedRecordKey.clear();
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INS_ZIN', 'ZININ00000001')"));
        testenv::TestAgent anil{QStringLiteral("ZIN"), QStringLiteral("S1"), QStringLiteral("Anil"),
                                QStringLiteral("Kannur")};
        anil.set(QStringLiteral("agent_phone"), QStringLiteral("0497-2700"));
        anil.lines = {{QStringLiteral("A001")}};
        anil.lines[0].set(QStringLiteral("agent_promoter_code"), QStringLiteral("P01"));
        testenv::insertAgent(db(), anil);
        testenv::TestAgent babu{QStringLiteral("ZIN"), QStringLiteral("S2"), QStringLiteral("Babu"),
                                QStringLiteral("Thalassery")};
        babu.lines = {{QStringLiteral("A002")}};
        testenv::insertAgent(db(), babu);
        testenv::TestAgent chandran{QStringLiteral("ZIN"), QStringLiteral("S3"), QStringLiteral("Chandran")};
        chandran.lines = {{QStringLiteral("A003"), QStringLiteral("DLY"), QStringLiteral("CMB00005")}};
        testenv::insertAgent(db(), chandran);
        db().execRaw(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name) VALUES "
                                    "('ZIN', 'P01', 'Prakash'), ('ZIN', 'P02', 'Philip'), ('ZOT', 'P09', 'Other')"));
    }

    QString series() const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'INS_ZIN'")).toString();
    }
    int count(const QString& table) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    /// Runs `action`, taking the first row of every picker it opens.
    static void pickingFirstRow(const std::function<void()>& action)
    {
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [] {
            auto* f = qobject_cast<frmListView*>(QApplication::activeModalWidget());
            if (f && f->isVisible()) f->Form_Escape();
        });
        watch.start();
        action();
        watch.stop();
    }
    /// The agent whose code begins with `typed`, through F1 and the picker.
    static void pickAgent(insurance::frmInsurance& f, const QString& typed = QStringLiteral("A001"))
    {
        f.TxAgentCode->setText(typed);
        pickingFirstRow([&f] { f.TxAgentCode_F1(); });
    }
    /// A person written into grid row `row`, as the entry leaves it.
    static void putPerson(insurance::frmInsurance& f, int row, const QString& name, const QString& age,
                          const QString& gender, int relation, std::array<const char*, 5> premiums)
    {
        using namespace insurance;
        f.Persons.setCell(row, kColName, name);
        f.Persons.setCell(row, kColAge, age);
        f.Persons.setCell(row, kColMF, gender == QLatin1String("2") ? QStringLiteral("Female") : QStringLiteral("Male"));
        f.Persons.setCell(row, kColGender, gender);
        f.Persons.setCell(row, kColNominee, QStringLiteral("Nominee %1").arg(row));
        f.Persons.setCell(row, kColRelation, RelationWord(relation));
        f.Persons.setCell(row, kColRelationCode, QString::number(relation));
        for (int i = 0; i < 5; ++i) f.Persons.setCell(row, kColAcc + i, QString::fromLatin1(premiums[size_t(i)]));
    }
    /// A new enrolment that passes every check: subscriber, agent A001, three persons
    /// (premiums 60, 110 and 60).
    static void fillNew(insurance::frmInsurance& f)
    {
        f.CmNew_Click();
        f.TxSubName->setText(QStringLiteral("  Ravi Kumar "));
        f.TxSubAdd1->setText(QStringLiteral("MG Road"));
        f.TxSubAdd2->setText(QStringLiteral("Kannur"));
        f.TxSubPIN->setText(QStringLiteral("670001"));
        f.TxSubFamilyNos->setText(QStringLiteral("4"));
        f.TxSubIncome->setText(QStringLiteral("15000"));
        pickAgent(f);
        putPerson(f, 1, QStringLiteral("Ravi Kumar"), QStringLiteral("40"), QStringLiteral("1"), 0,
                  {"10.00", "0.00", "0.00", "20.00", "30.00"});
        putPerson(f, 2, QStringLiteral("Mini"), QStringLiteral("35"), QStringLiteral("2"), 7,
                  {"10.00", "100.00", "0.00", "0.00", "0.00"});
        putPerson(f, 3, QStringLiteral("Anu"), QStringLiteral("9"), QStringLiteral("2"), 6,
                  {"10.00", "0.00", "50.00", "0.00", "0.00"});
    }
};

/// Types a text into the focused control as key presses.
inline void typeText(const QString& text)
{
    for (const QChar ch : text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        const QChar up = ch.toUpper();
        const int key = up.isLetterOrNumber() ? int(up.unicode()) : int(Qt::Key_Space);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
    }
}

/// A key (with modifiers) on the focused control.
inline void pressFocused(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace instest
