// The list frame through a small list of agents: F5 fills, View and double-click hand
// the row's key to the record screen, search by typed prefix, Delete only when enabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "common/context.h"
#include "common/list_frame.h"
#include "tests/support/test_env.h"

namespace {

// Columns: code, name, and the key in a hidden third column.
class AgentList : public common::ListFrame {
public:
    std::vector<QStringList> records;
    std::vector<QString> opened;   // the keys handed to the record screen
    std::vector<int> deleted;
    int newRecords = 0;
    int refreshes = 0;

    AgentList() : ListFrame(QStringLiteral("Agent List"))
    {
        setColumns({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("key")}, {1200, 3000, 0});
        setKeyColumn(2);
    }

protected:
    void RefreshList() override
    {
        ++refreshes;
        clearList();
        // Rows count from 1, as row 0 of the grid holds the headings.
        int n = 0;
        for (const QStringList& r : records) putRow(++n, r);
    }
    void OpenRecord(const QString& key) override { opened.push_back(key); }
    void NewRecord() override { ++newRecords; }
    void DeleteRecord(int row) override { deleted.push_back(row); }
};

class ListFrameTest : public ::testing::Test {
protected:
    // The prompter and the context are shared by the whole program, so what an earlier test left
    // there is cleared first.
    void SetUp() override
    {
        testenv::prompter().clear();
        mdlSotrava::ctx().SelectedRecordKey.clear();
    }
};

TEST_F(ListFrameTest, RefreshListsTheRecordsAndGrowsTheGrid)
{
    AgentList list;
    EXPECT_EQ(list.Gr->textMatrix(0, 1), QStringLiteral("Name"));
    EXPECT_EQ(list.Gr->textMatrix(1, 0), QString()) << "a list opens empty";
    // 35 records and the heading row need 36 rows, more than the 30 the grid falls back to below.
    for (int i = 1; i <= 35; ++i)
        list.records.push_back({QStringLiteral("C%1").arg(i), QStringLiteral("Agent %1").arg(i), QStringLiteral("K%1").arg(i)});
    EXPECT_TRUE(list.Form_KeyDown(Qt::Key_F5));
    EXPECT_EQ(list.refreshes, 1);
    EXPECT_EQ(list.Gr->textMatrix(35, 2), QStringLiteral("K35"));
    EXPECT_GE(list.Gr->rows(), 36);
    // A shorter list leaves nothing of the longer one.
    list.records.resize(2);
    list.Refresh();
    // Two records would need only three rows, yet the grid keeps 30.
    EXPECT_EQ(list.Gr->rows(), 30);
    EXPECT_EQ(list.Gr->textMatrix(3, 0), QString());
}

TEST_F(ListFrameTest, ViewHandsTheKeyOfTheCurrentRow)
{
    AgentList list;
    list.records = {{"C1", "Anil", "K1"}, {"C2", "Babu", "K2"}};
    list.Refresh();

    list.Gr->setCurrentCell(2, 1);
    list.CmView_Click();
    list.Gr->setCurrentCell(1, 1);
    emit list.Gr->doubleClicked();
    // F3 on a row without a key opens nothing, so only K2 from View and K1 from the double-click
    // are expected.
    list.Gr->setCurrentCell(5, 1);  // an empty row
    list.Form_KeyDown(Qt::Key_F3);
    EXPECT_EQ(list.opened, (std::vector<QString>{"K2", "K1"}));
    EXPECT_TRUE(mdlSotrava::ctx().SelectedRecordKey.isEmpty());
}

TEST_F(ListFrameTest, FindInListByPrefix)
{
    AgentList list;
    list.records = {{"C1", "Anil", "K1"}, {"C2", "babu", "K2"}, {"C3", "Balan", "K3"}};
    list.Refresh();
    // Row 5 lies past the last record, with row 4 empty between them. Its text begins with "Bala
    // b", yet the search for that must give -1, so only listed records count.
    list.Gr->setTextMatrix(5, 1, QStringLiteral("Bala beyond the list"));
    struct Case {
        int col;
        QString text;
        int row;
    };
    // Case is ignored and the first match from the top wins: "BA" fits both "babu" in row 2 and
    // "Balan" in row 3 and gives 2, while "bal" fits only row 3. An empty text matches the first
    // record.
    const std::vector<Case> cases = {
        {1, "BA", 2}, {1, "bal", 3}, {1, "", 1}, {0, "c3", 3}, {1, "Bala b", -1}, {1, "Z", -1},
    };
    for (const Case& c : cases) {
        // Each case starts from row 1, so a hit further down shows that the search moves the
        // current row, and a miss that it leaves it alone.
        list.Gr->setCurrentCell(1, 0);
        EXPECT_EQ(list.FindInList(c.col, c.text), c.row) << qPrintable(c.text);
        EXPECT_EQ(list.Gr->currentRow(), c.row < 0 ? 1 : c.row) << qPrintable(c.text);
    }
}

TEST_F(ListFrameTest, NewDeleteAndClose)
{
    // Made with new because closing the list deletes it; the QPointer turns null when that
    // happens.
    auto* list = new AgentList;
    QPointer<AgentList> alive(list);
    list->records = {{"C1", "Anil", "K1"}};
    list->Refresh();
    list->Gr->setCurrentCell(1, 0);

    EXPECT_EQ(list->CmDelete->text(), QStringLiteral("Delete - F6"));
    list->Form_KeyDown(Qt::Key_F6);
    EXPECT_TRUE(list->deleted.empty()) << "Delete is disabled until the screen enables it";
    list->CmDelete->setEnabled(true);
    list->Form_KeyDown(Qt::Key_F6);
    list->Gr->setCurrentCell(4, 0);
    list->CmDelete_Click();  // an empty row
    // Of three attempts only the second counts: the first met a disabled button and the third an
    // empty row. The value is the grid row, not the key.
    EXPECT_EQ(list->deleted, std::vector<int>{1});

    list->Form_KeyDown(Qt::Key_F2);
    EXPECT_EQ(list->newRecords, 1);

    list->show();
    EXPECT_TRUE(list->Form_KeyDown(Qt::Key_F9));
    // The close only posts the deletion and no event loop runs here to carry it out, so it is
    // delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

} // namespace
