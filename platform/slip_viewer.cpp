/*
 * Shows a slip document on screen and carries a report from its query to viewer and print dialog.
 * SlipPagesView keeps no page images: the scroll bars' values and the zoom decide which pages
 * paintEvent draws and where, so a change of zoom or size has to set the bars' ranges anew.
 * SlipViewer turns its buttons and zoom box into calls on that view, and hears back through
 * currentPageChanged to keep the page label and buttons in step. showSlipReport reads the rows,
 * builds the document, opens the viewer and then prints; the document is shared, so viewer and
 * printing use the same pages.
 */
#include "platform/slip_viewer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/slip_render.h"

namespace plat {

namespace {

// A page at 100% is as wide on screen as on paper: 15 twips to a pixel.
constexpr double kTwipsPerPixel = 15.0;
// Grey space around and between the pages.
constexpr int kGap = 16;

// These serve both as entries of the zoom box and as the texts CbZoom_Change compares with, so the
// two uses cannot drift apart.
const QString kPageWidth = QStringLiteral("Page Width");
const QString kWholePage = QStringLiteral("Whole Page");

} // namespace

// ---------------------------------------------------------------------------------
// Pages

SlipPagesView::SlipPagesView(std::shared_ptr<const SlipDocument> doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(std::move(doc))
{
    setObjectName(QStringLiteral("SlipPages"));
    // The pages stand on grey, as on a desk.
    QPalette pal = viewport()->palette();
    pal.setColor(viewport()->backgroundRole(), QColor(128, 128, 128));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    updateScrollBars();
}

// The page in whole pixels at the current zoom, at least 1 each way. A4 at 100% is 11906 / 15 by
// 16838 / 15, rounded to 794 by 1123.
QSize SlipPagesView::pageSizePx() const
{
    const QSize page = doc_->pageSize();
    return QSize(qMax(1, int(std::lround(page.width() / kTwipsPerPixel * zoom_))),
                 qMax(1, int(std::lround(page.height() / kTwipsPerPixel * zoom_))));
}

void SlipPagesView::setZoom(double zoom)
{
    // Forgets any fit, or the next resize would replace the chosen percentage.
    fit_.reset();
    applyZoom(zoom);
}

void SlipPagesView::fitTo(Fit fit)
{
    // Remembered so that resizeEvent can work the zoom out again for the new size.
    fit_ = fit;
    applyZoom(fit == Fit::Width ? pageWidthZoom() : wholePageZoom());
}

void SlipPagesView::applyZoom(double zoom)
{
    zoom = qBound(0.1, zoom, 8.0);
    // An unchanged zoom stops here, so a resize that leaves the fit as it was does not scroll the
    // reader back to the top of the page.
    if (std::abs(zoom - zoom_) < 1e-9) return;
    // Must be read before zoom_ changes, because currentPage divides the scroll position by the
    // page height at the old zoom. Afterwards the same page is shown from its top; the place
    // within it is not kept.
    const int page = currentPage();
    zoom_ = zoom;
    updateScrollBars();
    showPage(page);
    viewport()->update();
}

double SlipPagesView::pageWidthZoom() const
{
    const double width = doc_->pageSize().width() / kTwipsPerPixel;
    // Leaves a gap on both sides: a view 826 pixels wide has 794 for the page, which for A4 is a
    // zoom of about 1.
    return qMax(0.1, (viewport()->width() - 2 * kGap) / width);
}

double SlipPagesView::wholePageZoom() const
{
    const double height = doc_->pageSize().height() / kTwipsPerPixel;
    // The smaller of the two zooms, so that the page fits both ways. A view 600 pixels high gives
    // A4 568 / 1122.5, about 0.51, unless the width asks for less.
    return qMin(pageWidthZoom(), qMax(0.1, (viewport()->height() - 2 * kGap) / height));
}

// Centres the page in a view wider than the contents, and otherwise leaves one gap at its left.
// With a 794 by 1123 page in a view 1000 wide, left is (1000 - 794) / 2 = 103, and page 1 starts
// at 16 + 1139 = 1155.
QRect SlipPagesView::pageRect(int index) const
{
    const QSize page = pageSizePx();
    const int contentWidth = page.width() + 2 * kGap;
    const int left = qMax(kGap, (qMax(contentWidth, viewport()->width()) - page.width()) / 2);
    return QRect(QPoint(left, kGap + index * (page.height() + kGap)), page);
}

int SlipPagesView::currentPage() const
{
    // The page that holds the line a little below the top of the view; at the end of
    // the scroll, where the last page cannot come to the top, the last page.
    const QScrollBar* bar = verticalScrollBar();
    // The test for a maximum above 0 matters when everything fits without scrolling: value and
    // maximum are then both 0, and the first page is meant, not the last.
    if (bar->maximum() > 0 && bar->value() == bar->maximum()) return doc_->pageCount() - 1;
    const int step = pageSizePx().height() + kGap;
    // Half a gap is added so that a page counts as current slightly before it reaches the top:
    // with a step of 1139, page 1 begins at scroll value 1131.
    return qBound(0, (bar->value() + kGap / 2) / step, doc_->pageCount() - 1);
}

void SlipPagesView::showPage(int index)
{
    // Out-of-range indexes are clamped, so the page buttons may pass one below or above. The
    // scroll bar limits the value as well, which is why a last page may stop short of the top.
    index = qBound(0, index, doc_->pageCount() - 1);
    verticalScrollBar()->setValue(pageRect(index).top() - kGap);
}

void SlipPagesView::updateScrollBars()
{
    const QSize page = pageSizePx();
    const int contentWidth = page.width() + 2 * kGap;
    // One gap above each page and one below the last: two pages of 1123 pixels make 2 * 1139 + 16
    // = 2294.
    const int contentHeight = doc_->pageCount() * (page.height() + kGap) + kGap;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, contentHeight - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void SlipPagesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The event's rectangle is in viewport coordinates; adding the scroll offset gives contents
    // coordinates, the ones pageRect uses.
    const QRect visible = event->rect().translated(scroll);
    const int step = pageSizePx().height() + kGap;
    // Only pages touching the exposed strip are drawn. Scrolled to 1200 in a view 600 high, with a
    // step of 1139, first is 1184 / 1139 = 1 and last is 1799 / 1139 = 1.
    const int first = qMax(0, (visible.top() - kGap) / step);
    const int last = qMin(doc_->pageCount() - 1, visible.bottom() / step);
    const double scale = zoom_ / kTwipsPerPixel;
    for (int i = first; i <= last; ++i) {
        const QRect r = pageRect(i).translated(-scroll);
        painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(r, Qt::white);
        painter.save();
        painter.setClipRect(r);
        // Moves in pixels to the page's corner before scaling; in the other order the offset would
        // be scaled too.
        painter.translate(r.topLeft());
        painter.scale(scale, scale);
        paintSlipPage(painter, doc_->page(i));
        painter.restore();
    }
}

void SlipPagesView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Needed even when a fit follows, since applyZoom returns without touching the bars if the
    // zoom stays the same.
    updateScrollBars();
    if (fit_) fitTo(*fit_);
}

// Replaces the base class's handling: paintEvent reads the bars afresh, so a repaint is all a
// scroll needs. The signal goes out only when the page differs from the last one reported;
// lastPage_ starts at -1, so the first scroll always reports.
void SlipPagesView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int page = currentPage();
    if (page != lastPage_) {
        lastPage_ = page;
        emit currentPageChanged(page);
    }
}

// ---------------------------------------------------------------------------------
// Viewer

SlipViewer::SlipViewer(std::shared_ptr<const SlipDocument> doc, const QString& caption, QWidget* parent)
    : QWidget(parent), doc_(std::move(doc))
{
    setObjectName(QStringLiteral("SlipViewer"));
    setWindowTitle(caption);

    CmPrint = new QPushButton(QStringLiteral("Print"), this);
    CmPrint->setObjectName(QStringLiteral("CmPrint"));
    CbZoom = new QComboBox(this);
    CbZoom->setObjectName(QStringLiteral("CbZoom"));
    CbZoom->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                      QStringLiteral("200%"), kPageWidth, kWholePage});
    // Chosen before the box's signal is connected, so CbZoom_Change does not run while view_ is
    // still null. It matches the view's starting zoom of 1.
    CbZoom->setCurrentText(QStringLiteral("100%"));
    CmPrevious = new QPushButton(QStringLiteral("Previous Page"), this);
    CmPrevious->setObjectName(QStringLiteral("CmPrevious"));
    CmNext = new QPushButton(QStringLiteral("Next Page"), this);
    CmNext->setObjectName(QStringLiteral("CmNext"));
    LbPage = new QLabel(this);
    LbPage->setObjectName(QStringLiteral("LbPage"));
    view_ = new SlipPagesView(doc_, this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(CmPrint);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(CbZoom);
    bar->addSpacing(12);
    bar->addWidget(CmPrevious);
    bar->addWidget(CmNext);
    bar->addSpacing(12);
    bar->addWidget(LbPage);
    bar->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addLayout(bar);
    column->addWidget(view_, 1);

    onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    onSignal(CmPrevious, &QPushButton::clicked, this, [this] { CmPrevious_Click(); });
    onSignal(CmNext, &QPushButton::clicked, this, [this] { CmNext_Click(); });
    onSignal(CbZoom, &QComboBox::currentIndexChanged, this, [this] { CbZoom_Change(); });
    connect(view_, &SlipPagesView::currentPageChanged, this, [this](int index) { showPageNumber(index); });
    // The view has sent no page signal yet, so the label and buttons get their first state here.
    showPageNumber(0);
    view_->setFocus();
}

void SlipViewer::keyPressEvent(QKeyEvent* event)
{
    // Esc that no control of the viewer took closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        guarded([this] { closeWindow(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void SlipViewer::closeWindow()
{
    // Inside the main window the frame around the viewer is what has to close; without a frame the
    // viewer is itself the window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void SlipViewer::CmPrint_Click() { printSlipsWithDialog(*doc_, this); }

void SlipViewer::CmPrevious_Click() { view_->showPage(view_->currentPage() - 1); }

void SlipViewer::CmNext_Click() { view_->showPage(view_->currentPage() + 1); }

void SlipViewer::CbZoom_Change()
{
    const QString choice = CbZoom->currentText();
    if (choice == kPageWidth)
        view_->fitTo(SlipPagesView::Fit::Width);
    else if (choice == kWholePage)
        view_->fitTo(SlipPagesView::Fit::WholePage);
    else
        view_->setZoom(QString(choice).remove(QLatin1Char('%')).toDouble() / 100.0);
}

// Takes a 0-based index: 0 in a document of three pages reads "Page 1 of 3", with Previous off and
// Next on.
void SlipViewer::showPageNumber(int index)
{
    LbPage->setText(QStringLiteral("Page %1 of %2").arg(index + 1).arg(doc_->pageCount()));
    CmPrevious->setEnabled(index > 0);
    CmNext->setEnabled(index + 1 < doc_->pageCount());
}

// ---------------------------------------------------------------------------------
// Opening

SlipViewer* openSlipViewer(std::shared_ptr<const SlipDocument> doc, const QString& caption)
{
    // Captures doc and caption by reference, so it may be called only while this function runs.
    const auto make = [&]() -> QWidget* { return new SlipViewer(doc, caption); };
    MainWindowServices* main = mainWindow();
    if (!main) {
        auto* viewer = static_cast<SlipViewer*>(make());
        // Nobody else owns a viewer opened without a main window, so it deletes itself on closing.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->showMaximized();
        return viewer;
    }
    auto* viewer = qobject_cast<SlipViewer*>(main->showChild(QStringLiteral("SlipViewer"), make, true));
    if (!viewer) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    else
        viewer->showMaximized();
    viewer->view()->setFocus();
    return viewer;
}

QPointer<SlipViewer> showSlipReport(const Db& db, const SlipReport& report, const QString& callerCaption,
                                    const QString& viewerCaption)
{
    std::shared_ptr<const SlipDocument> doc;
    {
        BusyGuard busy(viewerCaption);
        const SlipData data = readSlipData(db, report);
        // With no records doc stays null and is the sign for the message below; a document built
        // anyway would have one page of header and footer alone.
        if (!data.records.isEmpty()) doc = std::make_shared<const SlipDocument>(report.layout, data);
    }
    if (!doc) {
        MsgBox(QStringLiteral("No records found"), Buttons::Ok, Icon::Information, callerCaption);
        return nullptr;
    }
    // The print dialog runs its own event loop, in which the viewer may be closed and deleted. The
    // QPointer then turns null, so the caller gets no dangling pointer, while the local doc keeps
    // the pages alive for printing.
    QPointer<SlipViewer> viewer = openSlipViewer(doc, viewerCaption);
    if (viewer) printSlipsWithDialog(*doc, viewer);
    return viewer;
}

} // namespace plat
