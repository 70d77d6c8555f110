#pragma once
// Rows the print-order reports read beyond those of tests/support/circulation_rows.h:
// scheme names, field staff, the daily outstanding, and the dates and staff of an
// agent's detail row; the expected print files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

#include "common/report.h"
#include "platform/paths.h"
#include "tests/circulation_po/po_fixture.h"
#include "tests/support/circulation_rows.h"
#include "tests/support/test_env.h"

namespace mistest {

/// The login scope: Kottayam, the product, the daily's sale scheme, user 7.
inline common::ReportScope scope(const QString& product = QStringLiteral("DLY"), bool userType = false,
                                 const QString& scheme = QStringLiteral("CMB00004"))
{
    common::ReportScope s;
    s.unitCode = QStringLiteral("KTM");
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = QStringLiteral("Daily");
    s.schemeCode = scheme;
    s.userId = QStringLiteral("7");
    s.userType = userType;
    return s;
}

class Rows : public circrows::Rows {
public:
    explicit Rows(plat::Db db) : circrows::Rows(db), db_(std::move(db)) {}

    void scheme(const QString& code, const QString& name, const QString& product = QStringLiteral("DLY")) const
    {
        db_.exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_combination) "
                                "VALUES (?, ?, ?)"),
                 {code, product, name});
    }
    void promoter(const QString& code, const QString& name, const QString& unit = circrows::kUnit) const
    {
        db_.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, "
                                "promoter_product_code) VALUES (?, ?, ?, 'DLY')"),
                 {unit, code, name});
    }
    void inspector(const QString& code, const QString& name, const QString& unit = circrows::kUnit) const
    {
        db_.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                                "VALUES (?, ?, ?, 'DLY')"),
                 {unit, code, name});
    }
    /// A month of an agent's daily outstanding; a null balance when not given.
    void outstanding(const QString& agentCode, const QDate& monthStart, const QVariant& ledger, const QVariant& security,
                     const QString& unit = circrows::kUnit) const
    {
        db_.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_from_date, os_to_date, "
                                "os_ledger_bal, os_sec_bal) VALUES (?, ?, ?, ?, ?, ?)"),
                 {unit, agentCode, plat::dbDate(monthStart), plat::dbDate(monthStart.addMonths(1).addDays(-1)), ledger,
                  security});
    }
    /// Sets columns of an agent code's detail rows ("agent_doj = ?, agent_disabled = 1").
    void setDetail(const QString& agentCode, const QString& assignments, const QVariantList& values) const
    {
        db_.exec(QStringLiteral("UPDATE circ_agentdetails SET ") + assignments + QStringLiteral(" WHERE agent_code = ?"),
                 QVariantList(values) << agentCode);
    }

private:
    plat::Db db_;
};

// The sheet comparisons and the file reader of the print-order tests.
using potest::expectRows;
using potest::readFile;
using potest::rowText;

inline QString dataFile(const QString& name)
{
    return QStringLiteral(SOTRAVA_SOURCE_DIR "/tests/circulation_mis/data/") + name;
}
inline QString appFile(const QString& name) { return QDir(plat::appFolder()).filePath(name); }

} // namespace mistest
