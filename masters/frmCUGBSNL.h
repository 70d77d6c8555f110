#pragma once
// The phone list of the closed user group: the staff phone directory kept in a
// database of its own ("cug", on the database server), read only. "Display" (or Enter
// in the search box) lists the entries to be printed of the group's provider, narrowed
// to those whose number, name, department or unit holds the search text; "Excel" saves
// the sheet as a workbook through the shared export; "Exit" closes the screen.
//
// The screen opens a connection of its own for every load and closes it again: the
// server follows the connection mode (MacId/MacId: "Linux" the server address,
// "LinuxLan" the LAN server), the account is the shared one, and the database's name
// is the setting Database/CugName ("cug" by default). A connection or query that
// fails shows the database's error; the sheet is emptied before every load, so it
// never shows the rows of an earlier one. Opened from Tools > "CUG BSNL".
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "platform/db.h"
#include "platform/sheet_grid.h"

namespace masters {

/// The provider whose group plan the list shows.
constexpr int kCugProvider = 2;

/// The phone list's connection, or nullopt when the connection mode names no server.
std::optional<plat::ConnectionParams> PhoneListConnection();
/// Lays the sheet out: 4 columns, the title in row 1, the headings in row 2, both
/// rows frozen, the column widths.
void SetupPhoneSheet(plat::SheetModel& sheet);
/// Empties rows 3 onward of the sheet (the list, not its heading rows).
void ClearPhoneRows(plat::SheetModel& sheet);
/// Empties the list and writes the entries to be printed of the provider whose
/// number, name, department or unit name contains `search` (trimmed; empty: every
/// entry), by unit name and name, from row 3. Gives the number of entries; a failing
/// query throws plat::DbError (the list then stays empty).
int FillPhoneList(const plat::Db& cug, const QString& search, plat::SheetModel& sheet);

} // namespace masters

class frmCUGBSNL : public QWidget {
    Q_OBJECT
public:
    explicit frmCUGBSNL(QWidget* parent = nullptr);

    plat::SheetGrid* FBook = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;

    plat::SheetModel& sheet() { return FBook->model(); }

    // Handlers.
    /// "Display": the list read again over the screen's own connection.
    void cmdLoad_Click() { LoadPhoneList(); }
    /// Every key in the search box empties the list; Enter then reads it again.
    void txtSearch_KeyPress(int key);
    void cmdExcel_Click();
    void cmdExit_Click() { close(); }

    void LoadPhoneList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
