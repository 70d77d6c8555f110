#pragma once
// The buttons of the screens that say "Display", "Excel" and "Exit" (the monitors and the
// summaries written like them): the report frame's Show, Export and Close under those
// names and captions. A screen takes it as a second base after its report screen.
#include <QPushButton>

#include "common/report_frame.h"

namespace common {

struct DisplayExcelExit {
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    explicit DisplayExcelExit(ReportFrame* frame)
        : cmdDisplay(frame->CmShow), cmdExcel(frame->CmExport), cmdExit(frame->CmClose)
    {
        cmdDisplay->setText(QStringLiteral("Display"));
        cmdExcel->setText(QStringLiteral("Excel"));
        cmdExit->setText(QStringLiteral("Exit"));
    }
};

} // namespace common
