#pragma once
// The masters of the Master menu (units, departments, products, schemes, payment
// types and account heads) are kept in the head office only: the main window shows that menu there alone, and each of
// these screens checks it again when it opens, against the same unit the menus were
// decided from: the workstation's own unit, whatever Change Unit chose since.
#include "common/context.h"
#include "common/rights.h"
#include "platform/messages.h"

namespace masters {

/// True in the head office; otherwise shows the refusal and gives false.
inline bool RequireHeadOffice()
{
    if (mdlSotrava::IsHeadOffice(mdlSotrava::ctx().StartupUnitCode)) return true;
    plat::MsgBox(mdlSotrava::kNotPermitted, plat::Buttons::Ok, plat::Icon::Information);
    return false;
}

} // namespace masters
