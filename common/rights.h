#pragma once
// The program's hard-wired rights, in one place: the head-office unit, the user
// group that chooses its product at login, the users 1 and 12, the administrator's
// flag, and which menus of the main window a unit and user see. Where only a menu
// guards an action, the screen checks the right again (RequireAdmin and the like) and
// refuses with kNotPermitted.
#include <QString>

namespace mdlSotrava {

/// The head-office unit: Master and Corporate Office are used there only.
inline const QString kHeadOfficeUnit = QStringLiteral("HQO");
/// The user group whose users choose the product at login (compared as a number);
/// outside the head office it may post only the dishonoured-cheque journal head.
inline const QString kProductChoiceGroup = QStringLiteral("3");
/// The one user who may cancel receipts, post-dated cheques, calendar and general receipts.
constexpr int kCancellingUserId = 1;
/// The one user who may edit a field inspector or a field promoter.
constexpr int kFieldStaffEditorUserId = 1;
/// The user whose daily receipts carry the use flag.
constexpr int kFlaggedReceiptUserId = 12;
/// The refusal of an action the user has no right to.
inline const QString kNotPermitted = QStringLiteral("You are not permitted to do this task.    ");

/// True for the head-office unit.
bool IsHeadOffice(const QString& unitCode);
/// True when a group code reads as the number 3 ("3", "03"; a code that is no number is not).
bool IsProductChoiceGroup(const QString& groupCode);
/// True when the logged-in user's id reads as that number.
bool CurrentUserIs(int userId);
/// user_admin of the logged-in user's userdetails row (false without a row or user).
bool CurrentUserIsAdmin();
/// True for an administrator; otherwise shows kNotPermitted and gives false.
bool RequireAdmin();
/// True for user 1; otherwise shows kNotPermitted and gives false.
bool RequireCancellingUser();
/// True for the user who edits field inspectors and promoters; otherwise shows
/// kNotPermitted and gives false.
bool RequireFieldStaffEditor();

/// The repair of a half-saved agent (Tools > Unlock Agent) is every logged-in user's,
/// as the menu item is shown to all: true for a user with an id; otherwise shows
/// kNotPermitted and gives false.
bool RequireAgentRepair();

/// The menus of the main window that depend on the unit the program started in and
/// the user: Master and Corporate Office in the head office only, Administration in
/// the head office to an administrator only. Every other menu is always shown.
struct MenuRights {
    bool master = false;
    bool corporateOffice = false;
    bool administration = false;
};
MenuRights MenuRightsFor(const QString& unitCode, bool isAdmin);

} // namespace mdlSotrava
