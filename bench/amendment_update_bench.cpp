// The batch amendment update of a 5,000-line pair of files on its screen, with the
// progress bar: the preview of the agent file, the copies file, and the update in one
// transaction. Prints the time of each step.
#include <QElapsedTimer>
#include <QFile>

#include "bench/generate.h"
#include "circulation/frmAmendmentUpdate.h"
#include "common/context.h"
#include "tests/support/test_env.h"

namespace {

class AmendmentUpdateBench : public testenv::DbTest {};

// Writes the bytes under the temporary folder, replacing a file of that name, and returns its
// path. QFile closes as f goes out of scope, so the data is flushed before the caller opens the
// path.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = testenv::tempFolder() + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

TEST_F(AmendmentUpdateBench, FiveThousandLines)
{
    constexpr int kLines = 5000;
    auto& c = mdlSotrava::ctx();
    c.CurrentUnitCode = QStringLiteral("HQO");
    c.CurrentProductCode = QStringLiteral("DLY");
    c.CurrentUserId = QStringLiteral("1");
    db().exec(QStringLiteral("INSERT INTO productmaster (product_code) VALUES ('CLNDR'), ('DLY')"));
    db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('DAMD_HQO', 'HQODA00000001')"));
    bench::addAgents(db(), QStringLiteral("HQO"), QStringLiteral("DLY"), QStringLiteral("CMB00004"), 20000);

    QByteArray agents;
    QByteArray copies;
    // Seven shares no factor with 20000, so the 5000 lines name different agents: i = 1 gives
    // A00008, i = 5000 gives 35000 % 20000 + 1, A15001. The copies run 1, 2, 3, 4, 0 and repeat,
    // so a thousand lines carry 0.
    for (int i = 1; i <= kLines; ++i) {
        agents += QStringLiteral("A%1\r\n").arg((i * 7) % 20000 + 1, 5, 10, QLatin1Char('0')).toLatin1();
        copies += QByteArray::number(i % 5) + "\r\n";
    }

    auto* w = new frmAmendmentUpdate;
    w->CbProductCode->setCurrentText(QStringLiteral("DLY"));
    w->show();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(w->LoadAgentFile(writeFile(QStringLiteral("agents.txt"), agents)));
    // restart() returns the time so far and begins the next step. The time of each load includes
    // writing its file, as writeFile runs inside the measured call.
    const qint64 preview = t.restart();
    w->OptPlus->setChecked(true);
    ASSERT_TRUE(w->LoadCopiesFile(writeFile(QStringLiteral("copies.txt"), copies)));
    const qint64 copiesLoad = t.restart();
    w->CmRun_Click();
    // Read before the checks below, so the count query is not part of the update's time.
    const qint64 update = t.elapsed();
    ASSERT_TRUE(w->lastOutcome().succeeded()) << testenv::prompter().last().toStdString();
    // One amendment row is expected for each line, those with 0 copies included.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM amendment")).toInt(), kLines);
    EXPECT_EQ(w->PBar->value(), w->PBar->maximum());
    printf("batch amendment update, %d lines over 20000 agents:\n"
           "  preview of the agent file  %6lld ms\n"
           "  copies file                %6lld ms\n"
           "  update (one transaction)   %6lld ms\n",
           kLines, (long long)preview, (long long)copiesLoad, (long long)update);
    delete w;
}

} // namespace
