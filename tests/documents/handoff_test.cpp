// The list -> record hand-off on the probe document: View finds or makes the record
// screen and has it load the row's key; an open record screen reloads for the next
// key (an entry in progress there gives way); a closed one is made again, never
// written to.
#include <QPointer>

#include "probe_document.h"

using probe::DocumentTest;
using probe::ProbeDocList;
using probe::ProbeDocument;

TEST_F(DocumentTest, ViewOpensTheRecordScreenAndAnOpenOneReloads)
{
    {
        ProbeDocument w;
        for (const char* item : {"K1", "K2"}) {
            w.CmNew_Click();
            fill(w, {QString::fromLatin1(item)});
            w.CmNew_Click();
        }
    }
    ProbeDocList list;
    list.Refresh();
    ASSERT_EQ(list.Gr->textMatrix(2, 0), QStringLiteral("HQOPRD00000002"));

    list.Gr->setCurrentCell(1, 1);
    list.CmView_Click();
    QPointer<ProbeDocument> screen(static_cast<ProbeDocument*>(list.recordScreen()));
    ASSERT_TRUE(screen);
    EXPECT_EQ(list.made, 1);
    EXPECT_EQ(screen->loadedKey(), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(screen->Lines->textMatrix(1, 1), QStringLiteral("K1"));
    EXPECT_EQ(screen->state(), common::DocumentFrame::State::View);

    // The open screen, with an entry in progress, shows the next row's document.
    screen->CmNew_Click();
    screen->TxRemarks->setText(QStringLiteral("half typed"));
    list.Gr->setCurrentCell(2, 1);
    emit list.Gr->doubleClicked();
    EXPECT_EQ(list.made, 1) << "the open screen is used again";
    EXPECT_EQ(screen->loadedKey(), QStringLiteral("HQOPRD00000002"));
    EXPECT_EQ(screen->Lines->textMatrix(1, 1), QStringLiteral("K2"));
    EXPECT_EQ(screen->state(), common::DocumentFrame::State::View);
    EXPECT_TRUE(screen->TxRemarks->text().isEmpty());
    EXPECT_EQ(docs(), 2);

    // Closed, it is made again for the next View.
    screen->CmClose_Click();
    probe::settle();
    ASSERT_TRUE(screen.isNull());
    list.Form_KeyDown(Qt::Key_F3);
    EXPECT_EQ(list.made, 2);
    auto* again = static_cast<ProbeDocument*>(list.recordScreen());
    EXPECT_EQ(again->loadedKey(), QStringLiteral("HQOPRD00000002"));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    delete again;
}
