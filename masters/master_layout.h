#pragma once
// The layout of the geography and field-staff masters, in twips: the title line
// across the top, then one row per input (label at the left, boxes from `boxLeft`),
// then the grid and the button frame below the last row. A screen names its rows in
// their Enter order and finish() places the rest:
//
//     masters::Layout l(s, 6540);
//     l.code();
//     l.name(QStringLiteral("Thaluk"));
//     l.parent(QStringLiteral("District"), QStringLiteral("TxDistrictCode"), QStringLiteral("TxDistrictName"),
//              QStringLiteral("thaluk_district_code"), 4, 3);
//     l.finish();
#include "common/master_frame.h"

namespace masters {

class Layout {
public:
    /// Starts the rows of `s` on a screen `width` twips wide (the title spans it).
    Layout(common::MasterSpec& s, int width, int boxLeft = 1200);

    /// The code box "TxCode" (label "Code"), shown in grid column 1.
    common::MasterBox& code(const QString& label = QStringLiteral("Code"));
    /// The name box "TxName", shown in grid column 2, as wide as the screen allows.
    common::MasterBox& name(const QString& label = QStringLiteral("Name"));
    /// A further typed box of its own row, `width` twips wide (0: as wide as the screen allows).
    common::MasterBox& text(const QString& objectName, const QString& label, const QString& column, int gridCol,
                            int width = 0);
    /// A parent's row: its code box (saved into `column`) and the name box beside it,
    /// both locked (the picker fills them); Enter passes the name box by. The code
    /// comes before the name in the boxes, so loading a row writes the code first.
    void parent(const QString& label, const QString& codeObject, const QString& nameObject, const QString& column,
                int codeGridCol, int nameGridCol);
    /// Keeps a row for controls the screen places itself (a label showing the code);
    /// gives the row's top.
    int reserve();
    int boxLeft() const { return boxLeft_; }
    /// Places the grid (`gridHeight` tall; none when the spec has no grid columns),
    /// the button frame and the buttons, and sets the screen's height.
    void finish(int gridHeight = 3705);

    static constexpr int kFirstRowTop = 600;
    static constexpr int kRowStep = 360;
    static constexpr int kBoxHeight = 315;

private:
    common::MasterBox& add(common::MasterBox b, const QString& label);

    common::MasterSpec& s_;
    int width_;
    int boxLeft_;
    int top_ = kFirstRowTop;
    int labels_ = 0;
};

} // namespace masters

namespace masters {

/// A typed code that the key already holds, on the masters that do not name their own text.
inline const QString kSameCode = QStringLiteral("The Same Code Already Exists.   ");

} // namespace masters
