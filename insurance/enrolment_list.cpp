/*
 * Lists the enrolments of one day in a unit and hands a chosen code to the entry screen.
 */
#include "insurance/enrolment_list.h"

#include "insurance/frmInsurance.h"
#include "platform/services.h"
#include "platform/text.h"
#include "common/open_screen.h"

namespace insurance {

std::vector<ListedEnrolment> ListEnrolments(const plat::Db& db, const QString& unit, const QDate& day)
{
    std::vector<ListedEnrolment> out;
    // The unit is bound twice, once for the agent's master row and once for the enrolment, because
    // a serial number is matched within its unit.
    for (const plat::Row& r : db.query(
             QStringLiteral("SELECT i.ins_code, i.ins_sub_name, m.agent_name, i.ins_agent_location, i.ins_agent_phone, "
                            "i.ins_total_amt FROM insurance i JOIN circ_agentmaster m "
                            "ON m.agent_serialno = i.ins_agent_serialno AND m.unit_code = ? "
                            "WHERE i.unit_code = ? AND i.ins_date = ? ORDER BY i.ins_date, i.ins_code"),
             {unit, unit, plat::dbDate(day)}))
        out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.dec(5)});
    return out;
}

void OpenEnrolment(const QString& code)
{
    // Without a screen to show it on, the code is dropped and nothing is loaded.
    if (QPointer<frmInsurance> screen = common::OpenScreen<frmInsurance>(QStringLiteral("frmInsurance")))
        screen->loadRecord(code);
}

} // namespace insurance
