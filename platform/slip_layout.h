#pragma once
// Designed slips: reports drawn from the rows of a query onto pages laid out as data,
// such as the bundle slips that travel with each agent's copies and a vehicle's trip
// sheet. A slip report is three things:
//
//   - its layout (SlipLayout): the page, a page header and a page footer, and the
//     detail cell drawn once per record, repeated across the page and then down it
//     (several slips to a sheet, or one line per record); each band holds items at
//     positions in twips (1/1440 inch) from the band's top left corner;
//   - its field list (SlipLayout::fields): the names the query's columns fill, in
//     order: the first column fills the first field, and so on;
//   - the values of its text objects (SlipLayout::textObjects), set by name before the
//     report is shown (the date printed on the slips, the vehicle's name).
//
// A text item is fixed text in which "{name}" stands for a field of the record, a text
// object, or the page's "{PageNumber}" and "{PageCount}"; "{{" and "}}" are braces.
// A field in the page header shows the value of the page's first record, in the page
// footer that of its last (the vehicle's name atop each page of its trip sheet).
// Items in the Malayalam face (SlipFont::malayalam) are drawn in the installation's
// Malayalam typeface (platform/malayalam_face.h); an item may take that face only on
// the records that a field marks (SlipItem::malayalamWhen).
//
//   SlipLayout slip;
//   slip.fields = {"code", "name", "bundle", "bundles"};
//   slip.textObjects = {"DateText"};
//   slip.across = 2;
//   slip.detail.height = 2880;
//   slip.detail.items = {
//       SlipItem::box({0, 0, 5200, 2800}),
//       SlipItem::field("name", {120, 120, 4960, 500}, {.points = 16, .malayalam = true}),
//       SlipItem::text("Bundle {bundle} of {bundles}", {120, 700, 4960, 360}),
//       SlipItem::textObject("DateText", {120, 1100, 2000, 360}, {}, Qt::AlignRight)};
//
// SlipDocument lays the records out into pages of placed pieces: plain data, without
// painting, that tests read. platform/slip_render.h paints the pages (PDF, printer),
// platform/slip_viewer.h shows them and runs a slip report from its query.
//
// A layout that does not hold together (a name that is neither a field nor a text
// object, a detail cell that does not fit on the page, a record with the wrong number
// of values) is a fault of the program: it throws std::logic_error naming the fault.
#include <QList>
#include <QMap>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace plat {

class Db;

/// A4 portrait, in twips.
inline constexpr QSize kSlipA4{11906, 16838};

struct SlipFont {
    /// A face of the Parts' names ("Arial", "Times New Roman") is drawn in the installed
    /// face that stands for it. Not read for Malayalam items.
    QString family = QStringLiteral("Arial");
    double points = 10;
    bool bold = false;
    /// Drawn in the Malayalam face of the settings, at `points` scaled by the settings'
    /// size against its default (a setting of 11.7 draws 10-point items at 12 points).
    bool malayalam = false;
};

/// One thing drawn in a band: a text, a line or a box.
struct SlipItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    /// Text and box: the rectangle in twips within the band. Line: from the top left
    /// to the bottom right corner (a zero width or height draws it straight).
    QRect rect;
    /// A text's pattern: fixed text with "{name}" places.
    QString pattern;
    SlipFont font;
    Qt::Alignment align = Qt::AlignLeft;
    /// Thickness of a line or box, in twips.
    int pen = 15;
    /// A text whose face follows its record: when set, the name of a field; the text is
    /// drawn in the Malayalam face on records whose value of that field is "1", and in
    /// `font`'s own family on the others (a list of names, some typed in Malayalam).
    QString malayalamWhen;

    /// The value of a field of the record.
    static SlipItem field(const QString& name, const QRect& rect, const SlipFont& font = {},
                          Qt::Alignment align = Qt::AlignLeft);
    /// The value of a text object.
    static SlipItem textObject(const QString& name, const QRect& rect, const SlipFont& font = {},
                               Qt::Alignment align = Qt::AlignLeft);
    /// Fixed text, drawn as it stands (braces included).
    static SlipItem label(const QString& text, const QRect& rect, const SlipFont& font = {},
                          Qt::Alignment align = Qt::AlignLeft);
    /// Fixed text with "{name}" places (see above).
    static SlipItem text(const QString& pattern, const QRect& rect, const SlipFont& font = {},
                         Qt::Alignment align = Qt::AlignLeft);
    static SlipItem line(const QPoint& from, const QPoint& to, int pen = 15);
    static SlipItem box(const QRect& rect, int pen = 15);
};

struct SlipBand {
    int height = 0; ///< twips
    QList<SlipItem> items;
};

struct SlipLayout {
    QString name;             ///< the report's name, in fault texts and as the PDF's title
    QStringList fields;       ///< what the query's columns fill, in order
    QStringList textObjects;  ///< the names of its text objects
    QSize page = kSlipA4;     ///< twips
    QMargins margins{720, 720, 720, 720}; ///< twips, left top right bottom
    SlipBand pageHeader;      ///< at the top of every page
    SlipBand pageFooter;      ///< at the bottom of every page
    SlipBand detail;          ///< once per record
    int across = 1;           ///< detail cells side by side, filled across then down
    /// Width of a detail cell in twips; 0 shares the width inside the margins evenly.
    int detailWidth = 0;
};

/// What a slip report draws: the records (values in the order of the fields, as the
/// query gave them, in text) and the text objects' values by name.
struct SlipData {
    QList<QStringList> records;
    QMap<QString, QString> texts;
};

/// One item as placed on a page: its rectangle in twips from the page's top left
/// corner, its text with every "{name}" filled in.
struct SlipPiece {
    SlipItem::Kind kind = SlipItem::Kind::Text;
    QRect rect;
    QString text;
    SlipFont font;
    Qt::Alignment align = Qt::AlignLeft;
    int pen = 15;
};

struct SlipPage {
    QList<SlipPiece> pieces;
    /// The texts drawn on the page, in their order (empty ones draw nothing).
    QStringList texts() const;
};

/// The pages of a slip report. With no records it is one page of the header and
/// footer alone.
class SlipDocument {
public:
    SlipDocument(const SlipLayout& layout, const SlipData& data);
    const QString& name() const { return name_; }
    QSize pageSize() const { return pageSize_; }
    int pageCount() const { return int(pages_.size()); }
    const SlipPage& page(int index) const { return pages_.at(index); }
    /// Detail cells on a page.
    int perPage() const { return perPage_; }

private:
    QString name_;
    QSize pageSize_;
    int perPage_ = 0;
    QList<SlipPage> pages_;
};

/// A slip report as a caller hands it over: its layout, the query whose columns fill
/// the layout's fields in order (values bound, never spliced) and its text values.
struct SlipReport {
    SlipLayout layout;
    QString sql;
    QVariantList binds;
    QMap<QString, QString> texts;
};

/// Runs the report's query on `db`: its rows as records (each value as the older
/// program showed it: null "", numbers in their shortest form, dates "dd-MMM-yyyy")
/// and its text values. A result whose columns do not match the field list in number
/// throws std::logic_error; a database error throws DbError.
SlipData readSlipData(const Db& db, const SlipReport& report);

} // namespace plat
