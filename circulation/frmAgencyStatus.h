#pragma once
// Agency Status (agency_status.h): the status ("Agency Started" or "Agency Dropped",
// none chosen when the screen opens) and the period, From and To, both today at first.
// Show lists the agents (titles and headings only while no status is chosen); Print
// writes "rpt.prn"; Export saves the sheet. Enter moves From -> To -> Show; the keys
// named in the captions are caption text only, and a double-click opens nothing.
#include <QComboBox>
#include <QDateEdit>

#include "circulation/agency_status.h"
#include "common/report_frame.h"

class frmAgencyStatus : public common::ReportScreen<circulation::AgencyStatusReport> {
public:
    frmAgencyStatus();

    QComboBox* CbStatus = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;

protected:
    Params parameters() const override;
};
