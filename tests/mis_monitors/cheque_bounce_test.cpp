// The dishonoured cheque monitor's month columns and title by the chosen date, and its
// sheet laid out afresh.
#include <gtest/gtest.h>

#include "mis/cheque_bounce_layout.h"
#include "platform/sheet.h"

namespace {

TEST(ChequeBounceDates, MonthKeysAndTitle)
{
    struct Case {
        QDate chosen;
        bool byInspector;
        QString windowStart;
        QString previousMonthEnd;
        QStringList dcKeys;
        QString cashKey;
        QString title;
    };
    const QStringList toMar08{"Oct-07.DC", "Nov-07.DC", "Dec-07.DC", "Jan-08.DC", "Feb-08.DC", "Mar-08.DC"};
    const Case cases[] = {
        {{2008, 1, 20}, false, "2007-08-01", "2007-12-31",
         {"Aug-07.DC", "Sep-07.DC", "Oct-07.DC", "Nov-07.DC", "Dec-07.DC", "Jan-08.DC"}, "Jan-08.Cash",
         "Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Jan-2008 to 20-Jan-2008"},
        {{2008, 3, 15}, false, "2007-10-01", "2008-02-29", toMar08, "Mar-08.Cash",
         "Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Mar-2008 to 15-Mar-2008"},
        {{2008, 3, 31}, false, "2007-10-01", "2008-02-29", toMar08, "Mar-08.Cash",
         "Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Mar-2008 to 31-Mar-2008"},
        {{2008, 3, 1}, true, "2007-10-01", "2008-02-29", toMar08, "Mar-08.Cash",
         "Dishonoured Cheque Statement[Inspectorwise] - Receipts from 01-Mar-2008 to 01-Mar-2008"},
    };
    for (const Case& c : cases) {
        const mis::ChequeBounceDates d = mis::chequeBounceDates(c.chosen, c.byInspector);
        EXPECT_EQ(d.windowStart, QDate::fromString(c.windowStart, Qt::ISODate)) << c.title.toStdString();
        EXPECT_EQ(d.previousMonthEnd, c.previousMonthEnd) << c.title.toStdString();
        EXPECT_EQ(d.dcKeys, c.dcKeys) << c.title.toStdString();
        EXPECT_EQ(d.cashKey, c.cashKey);
        EXPECT_EQ(d.chqKey, QString(c.cashKey).replace(QStringLiteral(".Cash"), QStringLiteral(".Chq")));
        EXPECT_EQ(d.title, c.title);
    }
}

TEST(ChequeBounceDates, TheSheetLaidOutAfresh)
{
    plat::SheetModel s;
    s.setText(7, 23, QStringLiteral("gt"));
    mis::SetupChequeBounceSheet(s, mis::chequeBounceDates({2008, 3, 15}, false));
    EXPECT_EQ(s.lastCol(), 23);
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_EQ(s.text(7, 23), QString());
    QStringList row2;
    for (int c = 1; c <= 23; ++c) row2 << s.text(2, c);
    EXPECT_EQ(row2.join(QLatin1Char('|')),
              QStringLiteral("Sl.No|Code|Unit|Inspector|Promoter|SerialNo|Name|Location| |Oct-07.DC|Nov-07.DC|"
                             "Dec-07.DC|Jan-08.DC|Feb-08.DC|Mar-08.DC| |Mar-08.Cash|Mar-08.Chq| |Cur.Bill|Sec.Bal|"
                             "Avg.Copy| "));
    for (int c : {3, 4, 5, 6, 23}) EXPECT_TRUE(s.isColHidden(c)) << c;
    EXPECT_FALSE(s.isColHidden(16));
    EXPECT_EQ(s.frozenRows(), 2);
}

} // namespace
