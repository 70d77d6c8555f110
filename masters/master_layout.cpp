/*
 * Fills a screen description with boxes row by row, then places the grid and buttons beneath them.
 * The shared state is top_, the top of the next free row, which each row method uses and moves
 * down, so finish() has to come last. The description is held by reference and its boxes are
 * cleared at the start.
 */
#include "masters/master_layout.h"

namespace masters {
using common::MasterBox;

Layout::Layout(common::MasterSpec& s, int width, int boxLeft) : s_(s), width_(width), boxLeft_(boxLeft)
{
    s_.widthTwips = width;
    s_.titleAt = {0, 60, width, 345};
    s_.boxes.clear();
}

MasterBox& Layout::add(MasterBox b, const QString& label)
{
    if (!label.isEmpty()) {
        b.label = label;
        // Only boxes with a label use up a number, so a parent's name box leaves no gap in the
        // numbering.
        b.labelName = QStringLiteral("Label%1").arg(++labels_);
        b.labelAt = {120, top_ + 45};
    }
    s_.boxes.push_back(std::move(b));
    // Use this reference before adding another box, as a growing list may move its elements.
    return s_.boxes.back();
}

MasterBox& Layout::code(const QString& label)
{
    MasterBox b;
    b.role = MasterBox::Role::Code;
    b.objectName = QStringLiteral("TxCode");
    b.at = {boxLeft_, top_, 1365, kBoxHeight};
    b.column = s_.codeColumn;
    b.gridCol = s_.keyGridCol;
    MasterBox& out = add(std::move(b), label);
    top_ += kRowStep;
    return out;
}

MasterBox& Layout::name(const QString& label)
{
    MasterBox b;
    b.role = MasterBox::Role::Name;
    b.objectName = QStringLiteral("TxName");
    b.at = {boxLeft_, top_, width_ - boxLeft_ - 150, kBoxHeight};
    b.column = s_.nameColumn;
    b.gridCol = 2;
    MasterBox& out = add(std::move(b), label);
    top_ += kRowStep;
    return out;
}

MasterBox& Layout::text(const QString& objectName, const QString& label, const QString& column, int gridCol, int width)
{
    MasterBox b;
    b.objectName = objectName;
    b.at = {boxLeft_, top_, width > 0 ? width : width_ - boxLeft_ - 150, kBoxHeight};
    b.column = column;
    b.gridCol = gridCol;
    MasterBox& out = add(std::move(b), label);
    top_ += kRowStep;
    return out;
}

void Layout::parent(const QString& label, const QString& codeObject, const QString& nameObject, const QString& column,
                    int codeGridCol, int nameGridCol)
{
    MasterBox code;
    code.objectName = codeObject;
    code.at = {boxLeft_, top_, 1365, kBoxHeight};
    code.column = column;
    code.gridCol = codeGridCol;
    code.locked = true;
    add(std::move(code), label);

    MasterBox name;
    name.objectName = nameObject;
    // With boxes from 1200 on a 6540 screen, the name starts at 2595 and is 3795 wide, leaving 150
    // at the right.
    const int left = boxLeft_ + 1365 + 30;
    name.at = {left, top_, width_ - left - 150, kBoxHeight};
    name.gridCol = nameGridCol;
    name.locked = true;
    name.skipOnEnter = true;
    add(std::move(name), QString());
    top_ += kRowStep;
}

int Layout::reserve()
{
    const int top = top_;
    top_ += kRowStep;
    return top;
}

void Layout::finish(int gridHeight)
{
    // Three rows on a 6540 screen leave top_ at 1680, so the grid starts at 1770. With the usual
    // height of 3705 the button frame comes at 5520, the buttons at 5730, and the screen is 6270
    // high.
    int y = top_ + 90;
    if (!s_.grid.empty()) {
        s_.gridAt = {30, y, width_ - 60, gridHeight};
        y += gridHeight + 45;
    }
    s_.buttonFrameAt = {30, y, width_ - 60, 735};
    s_.buttonTop = y + 210;
    s_.newLeft = 120;
    s_.editLeft = 1245;
    s_.deleteLeft = 2370;
    s_.cancelLeft = width_ - 2370;
    s_.closeLeft = width_ - 1230;
    s_.heightTwips = y + 735 + 15;
}

} // namespace masters
