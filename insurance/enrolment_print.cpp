/*
 * Lays an enrolment out as the lines of its printed form, sends them to the spooler and marks the
 * stored row as printed. EnrolmentLines() works from the struct alone and touches no database;
 * PrintEnrolment() writes those lines first and updates the row afterwards, so a file that could
 * not be made or spooled leaves the mark as it was.
 */
#include "insurance/enrolment_print.h"

#include <QLocale>

#include "common/print_file.h"
#include "platform/text.h"

namespace insurance {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString left(const QString& text, int width) { return common::PrintFile::field(text, width, QStringLiteral("L")); }
// The English locale keeps the month names the same whatever language the system uses. The result,
// such as 05-Mar-2024, fills the 11 places its callers give it.
QString date(const QDate& d) { return QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yyyy")); }

} // namespace

QStringList EnrolmentLines(const Enrolment& e, const QString& unitName)
{
    // Persons per cover: accident, marriage, education, PH, road accident.
    int ad = 0, ml = 0, el = 0, ph = 0, ra = 0;
    for (const Person& p : e.persons) {
        if (p.name.trimmed().isEmpty()) break;
        // Adds 1 for a premium other than zero, so persons are counted and not amounts: accident
        // premiums of 100, 0 and 50 print as 2.
        ad += !p.acc.isZero();
        ml += !p.marriage.isZero();
        el += !p.edu.isZero();
        ph += !p.ph.isZero();
        ra += !p.roadAcc.isZero();
    }
    auto count = [](const char* code, int n) { return QLatin1String(code) + left(QString::number(n), 5); };
    const QString total = plat::leadingNumber(e.total).format(2);

    QStringList l;
    l << QStringLiteral("\\R").repeated(5) + blanks(10) + QStringLiteral("\\D") + left(e.code, 15) + QStringLiteral("\\d") +
             blanks(36) + left(date(e.date), 11);
    l << blanks(61) + QStringLiteral("\\D\\C") + left(unitName, 18) + QStringLiteral("\\d\\c");
    l << QString();
    l << blanks(13) + left(e.subName, 30);
    l << QString();
    l << blanks(13) + left(e.subAdd1, 30);
    l << blanks(13) + left(e.subAdd2, 30);
    l << blanks(13) + left(e.subAdd3, 30);
    l << QString() << QString();
    l << blanks(13) + left(e.agentName, 30);
    l << blanks(65) + count("AD- ", ad);
    // Leaving out the marks, 11 blanks, 11 places of date and 43 blanks make 65, the place where
    // the AD, ML and EL counts begin as well.
    l << blanks(11) + QStringLiteral("\\D") + left(date(e.fromDate), 11) + QStringLiteral("\\d") + blanks(43) + count("PH- ", ph);
    l << blanks(11) + QStringLiteral("\\D") + left(date(e.toDate), 11) + QStringLiteral("\\d") + blanks(43) + count("RA- ", ra);
    l << blanks(65) + count("ML- ", ml);
    l << blanks(65) + count("EL- ", el);
    l << QString();
    l << blanks(50) + QStringLiteral("\\D\\E\\C") + common::PrintFile::field(total, 10, QStringLiteral("R")) +
             QStringLiteral("\\d\\e\\c");
    while (l.size() < 28) l << QString();
    return l;
}

EnrolmentPrintResult PrintEnrolment(const plat::Db& db, const Enrolment& e, const QString& unitCode,
                                    const QString& unitName)
{
    common::PrintFile file(kPrintFileName, {28, 28, common::FooterOpening::None});  // the enrolment form's 28 lines
    if (!file.start({})) return {common::PrintFile::kCannotPrint};
    for (const QString& l : EnrolmentLines(e, unitName)) file.line(l);
    if (!file.spool().ok()) return {common::PrintFile::kCannotPrint};
    try {
        plat::Transaction t(db);
        const int n = db.exec(QStringLiteral("UPDATE insurance SET ins_printed = 1 WHERE unit_code = ? AND ins_code = ?"),
                              {unitCode, e.code.trimmed()});
        // The update has to report exactly one row; with any other count the function returns
        // before the commit.
        if (n != 1) return {kNotMarked};
        t.commit();
    } catch (const plat::DbError&) {
        return {common::PrintFile::kCannotPrint};
    }
    return {};
}

} // namespace insurance
