// Every screen of the table of screens opens inside the main window's workspace at its
// opening size, on the smallest display the program is used on (1024 by 768): nothing
// of it starts left of or above the workspace or runs past its right or bottom edge.
// And every code box of a master whose codes come from the unit's number series
// (unit code, two letters, five digits) shows such a code whole.
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "app/frmmain.h"
#include "app/screens.h"
#include "common/code_box.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;

/// The longest code of the masters numbered from a unit's series, by the name their
/// code boxes carry on every screen.
const QHash<QString, QString>& seriesCodes()
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("TxInspectorCode"), QStringLiteral("HQOFI00001")},
        {QStringLiteral("TxPackerCode"), QStringLiteral("HQOPK00001")},
        {QStringLiteral("TxDroppingPoint"), QStringLiteral("HQODP00001")},
        {QStringLiteral("TxVehicleCode"), QStringLiteral("HQOVH00001")},
        {QStringLiteral("TxVehicle"), QStringLiteral("HQOVH00001")},
        {QStringLiteral("TxSubArea"), QStringLiteral("HQOSA00001")},
    };
    return codes;
}

/// The width a line box needs to show `text` whole: the text, the box's inner margins
/// and its frame.
int widthFor(const QLineEdit* box, const QString& text)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins m = box->textMargins();
    return box->fontMetrics().horizontalAdvance(text) + 2 * 2 + m.left() + m.right() + 2 * frame;
}

class ScreensFitTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        apptest::UserRow admin;
        admin.id = 1;
        admin.name = QStringLiteral("boss");
        admin.admin = 1;
        addUser(admin);
        loginAs(1, QStringLiteral("boss"));
    }
};

TEST_F(ScreensFitTest, EveryScreenFitsTheWorkspaceAndShowsItsSeriesCodesWhole)
{
    auto* m = new frmMain;
    m->runModal = [](QDialog* d) { delete d; };
    m->endProgram = [] {};
    m->resize(1024, 768);
    m->show();
    QApplication::processEvents();
    registerBuiltScreens();
    const QSize area = m->mdiArea()->viewport()->size();
    ASSERT_GE(area.width(), 1000);
    ASSERT_GE(area.height(), 550);

    int opened = 0;
    for (const QString& name : registeredScreens()) {
        SCOPED_TRACE(name.toStdString());
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(name, name, true);
        QApplication::processEvents();
        if (!screen) continue;  // refused to open (it said why)
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        if (!sub) {
            // A window of its own, outside the workspace: it must fit the display.
            EXPECT_LE(screen->frameGeometry().width(), 1024);
            EXPECT_LE(screen->frameGeometry().height(), 768);
            screen->close();
            continue;
        }
        ++opened;
        for (const common::CodeBox* b : screen->findChildren<common::CodeBox*>()) {
            const QLineEdit* box = b->description().box;
            const QString code = seriesCodes().value(box->objectName());
            if (!code.isEmpty())
                EXPECT_GE(box->width(), widthFor(box, code)) << box->objectName().toStdString() << " cuts " << code.toStdString();
        }
        const QRect at = sub->geometry();
        EXPECT_GE(at.left(), 0) << at.width() << " wide in " << area.width();
        EXPECT_GE(at.top(), 0) << at.height() << " high in " << area.height();
        EXPECT_LE(at.right(), area.width() - 1) << at.width() << " wide in " << area.width();
        EXPECT_LE(at.bottom(), area.height() - 1) << at.height() << " high in " << area.height();
        sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(opened, 40) << "the screens of every folder were opened";
    testenv::prompter().clear();
    delete m;
}

} // namespace

