#pragma once
// The category-wise despatch list (category_despatch.h): the category (none chosen when
// the screen opens), one member's code (F1 lists the category's members by name; empty
// for all), and the date. Enter moves Date -> code -> Show (without pressing it); Delete
// in the code box empties it and the name beside it. The keys named in the captions are
// caption text only.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "circulation/category_despatch.h"
#include "common/category_box.h"
#include "common/report_frame.h"

class frmrptPromoterwiseDespatchList : public common::ReportScreen<circulation::CategoryDespatchReport> {
public:
    frmrptPromoterwiseDespatchList();

    QComboBox* CbCategory = nullptr;
    QLabel* LbCategory = nullptr;
    QLineEdit* TxPromoterCode = nullptr;
    QLabel* LbPromoterName = nullptr;
    QDateEdit* DtFrom = nullptr;
    common::CategoryBox* Category = nullptr;

protected:
    Params parameters() const override;
};
