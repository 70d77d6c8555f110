// The list -> record hand-off on the probe master: a list's View has the master show
// the row's record (its boxes, its grid row current); the open master reloads for the
// next key, and Edit then edits that record.
#include <QPointer>

#include "common/list_frame.h"
#include "probe_master.h"

using common::MasterFrame;
using probe::MasterFrameTest;
using probe::ProbeMaster;

namespace {

class ProbeList : public common::ListFrame {
public:
    int made = 0;
    ProbeList() : ListFrame(QStringLiteral("Probe List"))
    {
        setColumns({QStringLiteral("Code"), QStringLiteral("Name")}, {1200, 3000});
        setRecordScreen(QStringLiteral("frmProbeMaster"), [this] {
            ++made;
            return new ProbeMaster(common::CodeSource::Typed);
        });
    }
    using ListFrame::recordScreen;

protected:
    void RefreshList() override
    {
        clearList();
        int n = 0;
        for (const auto& r : plat::Db::shared().query(
                 QStringLiteral("SELECT probe_code, probe_name FROM probe_master ORDER BY probe_code")))
            putRow(++n, {r.text(0), r.text(1)});
    }
};

} // namespace

TEST_F(MasterFrameTest, AListHandsItsRowToTheMasterWhichReloadsForTheNext)
{
    addRow(QStringLiteral("HQO"), QStringLiteral("A1"), QStringLiteral("Alpha"), QStringLiteral("North"));
    addRow(QStringLiteral("HQO"), QStringLiteral("B1"), QStringLiteral("Beta"), QStringLiteral("South"));
    ProbeList list;
    list.Refresh();

    list.Gr->setCurrentCell(2, 1);
    list.CmView_Click();
    QPointer<ProbeMaster> m(static_cast<ProbeMaster*>(list.recordScreen()));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->state(), MasterFrame::State::View);
    EXPECT_EQ(m->TxName->text(), QStringLiteral("Beta"));
    EXPECT_EQ(m->TxPlace->text(), QStringLiteral("South"));
    EXPECT_EQ(m->Grid->currentRow(), 2);

    // The open master, in the middle of a new entry, shows the next record instead.
    m->CmNew_Click();
    m->TxName->setText(QStringLiteral("Half"));
    list.Gr->setCurrentCell(1, 1);
    list.CmView_Click();
    EXPECT_EQ(list.made, 1);
    EXPECT_EQ(m->state(), MasterFrame::State::View);
    EXPECT_EQ(m->loadedKey(), QStringLiteral("A1"));
    EXPECT_EQ(m->TxName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(count(), 2) << "the dropped entry is not saved";

    // Edit then edits the record handed over.
    m->CmEdit_Click();
    m->TxName->setText(QStringLiteral("Alpine"));
    m->CmNew_Click();
    EXPECT_EQ(nameOf(QStringLiteral("A1")), QStringLiteral("Alpine"));

    // A key the master does not list (another unit's) leaves nothing loaded.
    addRow(QStringLiteral("KNR"), QStringLiteral("K1"), QStringLiteral("Kappa"));
    EXPECT_FALSE(m->loadRecord(QStringLiteral("K1")));
    EXPECT_TRUE(m->TxName->text().isEmpty());
    EXPECT_TRUE(m->loadedKey().isEmpty());
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    delete m.data();
}
