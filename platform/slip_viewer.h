#pragma once
// The viewer of slip reports, and a slip report run from its query to the viewer and
// the printer.
//
// The viewer is a child window of the main window, opened maximised; its pages fill
// it below a row of controls (Print, the zoom, the page buttons, "Page n of m"); Esc
// closes it. Each report shown gets a window of its own, so several stand open at once
// and the screen that asked for them stays usable.
//
//   plat::SlipReport report{layout, sql, binds, {{"DateText", date}}};
//   plat::showSlipReport(db, report, QStringLiteral("Slip Options"), QStringLiteral("Bundle Slips"));
#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/slip_layout.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace plat {

/// The pages of a slip document one below the other, painted as they come into view.
class SlipPagesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SlipPagesView(std::shared_ptr<const SlipDocument> doc, QWidget* parent = nullptr);
    /// Zoom as a factor of the page's true size (1 = 100%).
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    /// A zoom that follows the view's size: the page's width fills it, or the whole page fits.
    enum class Fit { Width, WholePage };
    void fitTo(Fit fit);
    /// The zoom at which a page fills the view's width, or the whole page fits in it.
    double pageWidthZoom() const;
    double wholePageZoom() const;
    /// The page (0-based) at the top of the view.
    int currentPage() const;
    /// Scrolls so that page `index` (0-based) starts at the top.
    void showPage(int index);
    /// Where page `index` stands in the scrolled contents, in pixels.
    QRect pageRect(int index) const;

signals:
    void currentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSizePx() const;
    void updateScrollBars();

    void applyZoom(double zoom);

    std::shared_ptr<const SlipDocument> doc_;
    double zoom_ = 1.0;
    std::optional<Fit> fit_;
    int lastPage_ = -1;
};

class SlipViewer : public QWidget {
    Q_OBJECT
public:
    SlipViewer(std::shared_ptr<const SlipDocument> doc, const QString& caption, QWidget* parent = nullptr);

    const SlipDocument& document() const { return *doc_; }
    SlipPagesView* view() const { return view_; }

    QPushButton* CmPrint = nullptr;
    QComboBox* CbZoom = nullptr;
    QPushButton* CmPrevious = nullptr;
    QPushButton* CmNext = nullptr;
    QLabel* LbPage = nullptr;

    /// Prints the report through the print dialog, one copy.
    void CmPrint_Click();
    void CmPrevious_Click();
    void CmNext_Click();
    /// The zoom box's choice: a percentage, "Page Width" or "Whole Page".
    void CbZoom_Change();

    /// Closes the viewer's window (Esc).
    void closeWindow();

    QSize sizeHint() const override { return {900, 650}; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPageNumber(int index);

    std::shared_ptr<const SlipDocument> doc_;
    SlipPagesView* view_ = nullptr;
};

/// Opens a viewer of `doc` as a child window of the main window, maximised; without a
/// main window (tools, tests) as a window of its own.
SlipViewer* openSlipViewer(std::shared_ptr<const SlipDocument> doc, const QString& caption);

/// A slip report from its query to the printer: reads its rows on `db`; with none it
/// shows "No records found" titled `callerCaption` and opens nothing (null); otherwise
/// it opens a viewer captioned `viewerCaption` and prints one copy through the print
/// dialog. The viewer stays open whether or not the copy was printed. A database error
/// throws DbError (the handler's guard shows it) and opens nothing.
QPointer<SlipViewer> showSlipReport(const Db& db, const SlipReport& report, const QString& callerCaption,
                                    const QString& viewerCaption);

} // namespace plat
