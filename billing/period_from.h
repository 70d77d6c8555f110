#pragma once
// How a billing period box sets From from the picked period (billed_period_box.h); kept
// apart so that reports can name the rule without the box's widgets.

namespace billing {

/// How From follows the picked period's last day E.
enum class PeriodFrom {
    ByProduct,        ///< E less six days for kVesper, else the first day of E's month
    SixDaysBefore,    ///< E less six days, for every product
    FirstOfMonth,     ///< the first day of E's month, for every product
    PeriodTextStart,  ///< the date in the first eleven characters of the period text
    Unchanged,        ///< From stays as it is
};

} // namespace billing
