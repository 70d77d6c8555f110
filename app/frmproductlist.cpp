/*
 * Fills two pick lists from the database and writes the confirmed row into the login context, then
 * updates the main window's status bar to match. Both lists load in the constructor, ask a Yes/No
 * question on a double-click or Enter, and end through done(), after which the window deletes
 * itself. They differ on No: the product list stays open for another pick, while the scheme list
 * closes. The scheme list reads the current product code from the context, so the product must be
 * set before it opens.
 */
#include "app/frmproductlist.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include "common/lookups.h"
#include "app/frmmain.h"
#include "common/context.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace mdlSotrava {
using plat::twipsToPx;

namespace {
const QString kSelectQuestion = QStringLiteral("Are you sure you want to select ");

QTreeWidget* makeList(QWidget* parent, const QString& name)
{
    auto* lv = new QTreeWidget(parent);
    lv->setObjectName(name);
    lv->setColumnCount(2);
    lv->setHeaderHidden(true);
    // The hidden column carries the record's code, which the choice reads back with text(1). The
    // column count is set first because Qt ignores a request to hide a column that does not exist.
    lv->setColumnHidden(1, true);
    lv->setRootIsDecorated(false);
    lv->setIconSize(QSize(24, 24));
    return lv;
}

QLabel* makeHeading(QWidget* parent, const QString& text)
{
    QLabel* h = plat::makeTitleLabel(parent, QString(), text);
    h->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return h;
}

Qt::WindowFlags listFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
}
} // namespace

frmProductList::frmProductList(Mode mode, QWidget* parent) : QDialog(parent, listFlags()), mode_(mode)
{
    setObjectName(QStringLiteral("frmProductList"));
    setWindowTitle(QStringLiteral("Product List"));
    setFixedSize(twipsToPx(4770), twipsToPx(5175));
    // The end of the dialog schedules its deletion, so the window has to be created with new, and
    // its pointer must not be used once control is back in the event loop.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);

    auto* pic = new QLabel(this);
    pic->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    pic->setGeometry(twipsToPx(240), twipsToPx(180), 32, 32);
    QLabel* heading = makeHeading(this, QStringLiteral("PRODUCTS"));
    heading->setGeometry(twipsToPx(1080), twipsToPx(240), twipsToPx(3000), twipsToPx(420));

    LvProducts = makeList(this, QStringLiteral("LvProducts"));
    LvProducts->setGeometry(twipsToPx(240), twipsToPx(900), twipsToPx(4770 - 480), twipsToPx(5175 - 1140));
    // The handler takes the current row, not the clicked one; the mouse press has already made
    // them the same, so Enter can share it.
    plat::onSignal(LvProducts, &QTreeWidget::itemDoubleClicked, this, [this] { LvProducts_DblClick(); });

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmProductList::Form_Load()
{
    LvProducts->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Rows with product_isvisible = 0 are the ones offered, whatever the column's name suggests.
    // The product code settles the order among equal priorities.
    for (const plat::Row& r : plat::Db::shared().query(
             QStringLiteral("SELECT product_code, product_name FROM productmaster WHERE product_isvisible = 0 "
                            "ORDER BY product_priority, product_code"))) {
        auto* item = new QTreeWidgetItem(LvProducts, QStringList{r.text(1), r.text(0)});
        item->setIcon(0, icon);
    }
    // A current row lets Enter work at once. An empty list has none, and the choice then does
    // nothing.
    if (LvProducts->topLevelItemCount() > 0) LvProducts->setCurrentItem(LvProducts->topLevelItem(0));
}

void frmProductList::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && LvProducts->hasFocus()) {
        plat::guarded([this] { LvProducts_DblClick(); });
        return;
    }
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// Returns false and leaves the list open when no row is current, when the answer is not Yes, or
// when the main window refuses because other windows are loaded.
bool frmProductList::LvProducts_DblClick()
{
    QTreeWidgetItem* item = LvProducts->currentItem();
    if (!item) return false;
    const QString name = item->text(0);
    const QString code = item->text(1);
    if (plat::MsgBox(kSelectQuestion + name, plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) !=
        plat::Answer::Yes)
        return false;

    frmMain* main = frmMain::instance();
    // Opened from the tool bar without blocking: screens may have opened meanwhile,
    // and none of them may see the product change under it.
    if (main && mode_ != Mode::AtLogin && main->RefuseWhileFormsOpen(this)) return false;

    // What the choice needs is read before anything changes: a database error leaves
    // the login context as it was and the list open for another try.
    const QString productName = ShowIfMissing(GetProductName(code));
    // Picks the combination the product starts with: the lowest comb_code it has under
    // SCH00000001, so the result stays the same when several match.
    const QString saleScheme = GetFirstValue(
        QStringLiteral("SELECT comb_code FROM schemecombination WHERE comb_scheme_code = 'SCH00000001' "
                       "AND comb_product_code = ? ORDER BY comb_code LIMIT 1"),
        {code});

    LoginContext& c = ctx();
    // Set before the main window may be built below, so the new product is already in the context
    // while that window loads.
    c.CurrentProductCode = code;
    if (!main) main = new frmMain; // at login the main window opens here, its load first
    main->setCaption(frmMain::MainCaption(productName));
    main->setStatusPanel(1, productName);
    main->setStatusPanel(2, QString());
    // Set before done(), so a slot on finished already sees the choice. done() only queues the
    // deletion, and the lines after it work with locals, not members.
    chosen_ = true;
    done(QDialog::Accepted);
    c.CurrentSchemeCode = saleScheme;
    main->setStatusPanel(2, ShowIfMissing(GetSchemeCombination(c.CurrentSchemeCode)));
    main->SetReturnsItem(code);
    main->ShowMainWindow();
    return true;
}

frmSchemeList::frmSchemeList(QWidget* parent) : QDialog(parent, listFlags())
{
    setObjectName(QStringLiteral("frmSchemeList"));
    setWindowTitle(QStringLiteral("Scheme"));
    setFixedSize(twipsToPx(4605), twipsToPx(2310));
    connect(this, &QDialog::finished, this, &QObject::deleteLater);

    auto* pic = new QLabel(this);
    pic->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(32, 32));
    pic->setGeometry(twipsToPx(180), twipsToPx(120), 32, 32);
    QLabel* heading = makeHeading(this, QStringLiteral("SCHEME"));
    heading->setGeometry(twipsToPx(1020), twipsToPx(150), twipsToPx(3000), twipsToPx(420));

    LvScheme = makeList(this, QStringLiteral("LvScheme"));
    LvScheme->setGeometry(twipsToPx(180), twipsToPx(720), twipsToPx(4605 - 360), twipsToPx(2310 - 900));
    plat::onSignal(LvScheme, &QTreeWidget::itemDoubleClicked, this, [this] { LvScheme_DblClick(); });
    Form_Load();
}

void frmSchemeList::Form_Load()
{
    if (frmMain* main = frmMain::instance()) {
        const QRect g = main->geometry();
        move(g.center() - rect().center());
    }
    LvScheme->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    QString sql = QStringLiteral("SELECT comb_code, comb_combination FROM schemecombination WHERE comb_product_code = ?");
    // A non-zero user type sees only combinations with comb_use_flag = 0; type 0 gets every
    // combination of the product.
    if (ctx().CurrentUserType) sql += QStringLiteral(" AND comb_use_flag = 0");
    sql += QStringLiteral(" ORDER BY comb_combination, comb_code");
    for (const plat::Row& r : plat::Db::shared().query(sql, {ctx().CurrentProductCode})) {
        auto* item = new QTreeWidgetItem(LvScheme, QStringList{r.text(1), r.text(0)});
        item->setIcon(0, icon);
    }
    if (LvScheme->topLevelItemCount() > 0) LvScheme->setCurrentItem(LvScheme->topLevelItem(0));
}

void frmSchemeList::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && LvScheme->hasFocus()) {
        plat::guarded([this] { LvScheme_DblClick(); });
        return;
    }
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// Only Yes writes the scheme and the two status panels. Any other answer skips that block but
// still sets closed_, closes the list and brings the main window forward, so closedByChoice() does
// not tell whether the scheme changed.
void frmSchemeList::LvScheme_DblClick()
{
    QTreeWidgetItem* item = LvScheme->currentItem();
    if (!item) return;
    if (plat::MsgBox(kSelectQuestion + item->text(0), plat::Buttons::YesNo, plat::Icon::Question,
                     plat::kQuestionTitle) == plat::Answer::Yes) {
        // The names are read before the scheme changes: a database error leaves the
        // login context as it was and the list open.
        const QString code = item->text(1);
        frmMain* main = frmMain::instance();
        const QString productName = main ? ShowIfMissing(GetProductName(ctx().CurrentProductCode)) : QString();
        const QString schemeName = main ? ShowIfMissing(GetSchemeCombination(code)) : QString();
        ctx().CurrentSchemeCode = code;
        if (main) {
            main->setStatusPanel(1, productName);
            main->setStatusPanel(2, schemeName);
        }
    }
    closed_ = true;
    done(QDialog::Accepted);
    if (frmMain* main = frmMain::instance()) main->ShowMainWindow();
}

} // namespace mdlSotrava
