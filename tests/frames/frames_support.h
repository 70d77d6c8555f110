#pragma once
// Helpers of the frame tests: the expected files, reading what was written, and a
// spooler that only notes which file it was handed.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/print_plan.h"

namespace framestest {

/// A plan whose rows are written in code: `fileName` on `page` pages, `header` on every
/// page, every data row of `body` written by `write`, the page test before the kind.
common::PrintPlan rowsPlan(const QString& fileName, const common::PageSetup& page, const QStringList& header,
                           const common::SheetBody& body,
                           std::function<void(common::PrintFile&, const plat::SheetModel&, int row)> write);

/// A file of tests/frames/data.
QString dataFile(const QString& name);
/// The bytes of a file ("" when missing).
QByteArray readFile(const QString& path);
/// The lines of a print file, split at CR LF (a file without a final CR LF keeps its tail).
QList<QByteArray> crlfLines(const QByteArray& bytes);

/// The login of the report screen tests: unit "KTM" ("Kottayam Unit"), product "VSP"
/// ("Vesper", its master row written).
void loginForReports();

/// Points the spooler setting at a small script that writes the path it is given into a
/// note file, and removes the last note.
void useHarmlessSpooler();
/// The path the script was handed, waiting up to `ms` for it; "" when it never ran.
QString waitForSpooled(int ms = 5000);
/// True when the spooler was handed its own copy of the print file `path`: a file of the
/// same name and bytes, elsewhere.
bool spooledCopyOf(const QString& path, int ms = 5000);

} // namespace framestest
