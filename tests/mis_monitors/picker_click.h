#pragma once
// A monitor's date picker clicked as the user clicks it: on its date text, or on its
// drop-down button (the calendar that opens is closed again at once); and the check
// that such a click empties a displayed sheet as a change of the date does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include "common/report_frame.h"

namespace monitortest {

enum class PickerPart { Text, Button };

inline void clickPicker(QDateEdit* box, PickerPart part)
{
    if (part == PickerPart::Text) {
        QLineEdit* text = box->findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
    } else {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 6, box->height() / 2));
    }
    QApplication::processEvents();
    if (QWidget* calendar = QApplication::activePopupWidget()) calendar->close();
    QApplication::processEvents();
}

struct Cell {
    int row, col;
};

/// Display shows `text` in `data`; a click on `picker`, on its text and then on its
/// button, empties that cell again, the date and the heading in `heading` kept.
inline void expectClickClears(common::ReportFrame& screen, QDateEdit* picker, Cell data, const QString& text,
                              Cell heading)
{
    const QDate date = picker->date();
    const QString headingText = screen.cell(heading.row, heading.col);
    for (const PickerPart part : {PickerPart::Text, PickerPart::Button}) {
        SCOPED_TRACE(part == PickerPart::Text ? "a click on the date's text" : "a click on its button");
        screen.CmShow_Click();
        ASSERT_EQ(screen.cell(data.row, data.col), text);
        clickPicker(picker, part);
        EXPECT_EQ(screen.cell(data.row, data.col), QString()) << "the sheet cleared";
        EXPECT_EQ(picker->date(), date);
        EXPECT_EQ(screen.cell(heading.row, heading.col), headingText);
    }
}

} // namespace monitortest
