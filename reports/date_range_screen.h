#pragma once
// A report screen over From and To alone: the two date boxes (today when it opens),
// Enter from From to To and from To to Show, a refusal on "to" focusing To.
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>

#include "common/controls.h"
#include "common/report_frame.h"
#include "reports/book_common.h"

namespace reports {

template <class R>
class DateRangeScreen : public common::ReportScreen<R> {
public:
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;

protected:
    /// `options`: by default F5, F7, F11 and F9 are caption text only.
    DateRangeScreen(const QString& caption, const QString& name,
                    const common::ReportFrameOptions& options = functionKeys(false))
        : common::ReportScreen<R>(caption, options)
    {
        this->setObjectName(name);
        DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
        DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), QDate::currentDate());
        auto* row = new QHBoxLayout;
        row->addLayout(common::labelledRow(this, QStringLiteral("From Date"), DtFrom));
        row->addLayout(common::labelledRow(this, QStringLiteral("To Date"), DtTo));
        row->addStretch(1);
        this->inputBar()->addLayout(row, 1);
        this->mapField(QStringLiteral("to"), DtTo);
        this->declareEnter({{DtFrom, DtTo}, {DtTo, this->CmShow}});
        this->SetupReportGrid();
    }

    typename R::Params parameters() const override
    {
        typename R::Params p;
        p.scope = common::ReportFrame::scope();
        p.from = DtFrom->date();
        p.to = DtTo->date();
        return p;
    }
};

} // namespace reports
