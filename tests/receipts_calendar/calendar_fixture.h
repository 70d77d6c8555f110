#pragma once
// A small world for the calendar and general receipts: unit "ZET" under the daily
// ("DLY", scheme "CMB00004"), user 1; pay types Cash, Cheque, DD; one bank; agent A001
// (Anil of Kochi, serial S1) with a daily line and a calendar line ("CLNDR",
// "CMB00017"), agent A002 (Babu) with a daily line only, and A001 of unit "KNR"; the
// "CALR_", "ADJ_" and "GRCPT_" series; two general receipt schemes. Calendar lines
// are added by each test.
#include <QDate>
#include <QDir>
#include <QFile>

#include "agents/agent_picker.h"
#include "common/context.h"
#include "common/rights.h"
#include "common/textproc.h"
#include "common/frmListView.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

#include <ostream>

/// Texts in failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace caltest {

inline plat::Decimal dec(const char* text) { return *plat::Decimal::parseStrict(QString::fromLatin1(text)); }
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }

/// A print file of the application folder as its lines (CR LF ends).
inline QStringList readPrintFile(const QString& name)
{
    QFile f(QDir(plat::appFolder()).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    QString text = QString::fromLatin1(f.readAll());
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

class CalendarTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("ZET");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("1");
        c.CurrentUserType = false;
        c.SelectedRecordKey.clear();
        db().execRaw(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES "
                                    "('01', 'Cash'), ('02', 'Cheque'), ('03', 'DD')"));
        db().execRaw(QStringLiteral("INSERT INTO bankmaster (bank_code, bank_name, bank_location) VALUES "
                                    "('B01', 'State Bank', 'Kochi')"));
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES "
                                    "('CALR_ZET', 'ZETCR00000001'), ('ADJ_ZET', 'ZETCD00000001'), "
                                    "('GRCPT_ZET', 'ZETGR00000001')"));
        testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO circ_scheme (scheme_code, scheme_name) VALUES "
                                    "('GS1', 'Quiz Entry Fee'), ('GS2', 'Advertisement')"));
        testenv::TestAgent a{QStringLiteral("ZET"), QStringLiteral("S1"), QStringLiteral("Anil"), QStringLiteral("Kochi")};
        a.lines = {{QStringLiteral("A001"), QStringLiteral("DLY")},
                   {QStringLiteral("A001"), QStringLiteral("CLNDR"), QStringLiteral("CMB00017")}};
        testenv::insertAgent(db(), a);
        testenv::TestAgent b{QStringLiteral("ZET"), QStringLiteral("S2"), QStringLiteral("Babu"), QStringLiteral("Aluva")};
        b.lines = {{QStringLiteral("A002"), QStringLiteral("DLY")}};
        testenv::insertAgent(db(), b);
        testenv::TestAgent k{QStringLiteral("KNR"), QStringLiteral("S3"), QStringLiteral("Kannan"), QStringLiteral("Kannur")};
        k.lines = {{QStringLiteral("A001"), QStringLiteral("DLY")}};
        testenv::insertAgent(db(), k);
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("RecCount"), QString());
        plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("Phone1"), QStringLiteral("0484-2222222"));
        plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("Phone2"), QStringLiteral("0484-3333333"));
        QDir(plat::appFolder()).mkpath(QStringLiteral("."));
        for (const QString& f : {QStringLiteral("rcpt.prn"), QStringLiteral("rcpt2.prn")})
            QFile::remove(QDir(plat::appFolder()).filePath(f));
    }

    /// A line of an agent's calendar account.
    void addLine(const QString& transId, const QString& billNo, const QString& debit,
                 const QString& agent = QStringLiteral("A001"), const QString& unit = QStringLiteral("ZET"),
                 int settled = 0, const QDate& date = QDate(2026, 11, 30))
    {
        db().exec(QStringLiteral("INSERT INTO circ_calbilldetails (unit_code, product_code, bill_no, bill_date, bill_type, "
                                 "bill_agent_code, bill_trans_id, bill_debit_amount, bill_credit_amount, bill_util_flag) "
                                 "VALUES (?, 'CLNDR', ?, ?, 1, ?, ?, ?, 0, ?)"),
                  {unit, billNo, plat::dbDate(date), agent, transId, debit, settled});
    }

    /// The agent picker's row of an agent, as F1 gives it.
    static PickedRow agentRow(const QString& code, const QString& name, const QString& serial, const QString& place)
    {
        QStringList columns(agents::kPickLocation);
        columns[agents::kPickCode - 1] = code;
        columns[agents::kPickName - 1] = name;
        columns[agents::kPickSerialNo - 1] = serial;
        columns[agents::kPickDisabled - 1] = QStringLiteral("0");
        columns[agents::kPickLocation - 1] = place;
        return PickedRow{columns};
    }
    static PickedRow anil()
    {
        return agentRow(QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1"), QStringLiteral("Kochi"));
    }

    /// Rows of a query as "a|b|c" texts.
    QStringList rows(const QString& sql, const QVariantList& binds = {}) const
    {
        QStringList out;
        for (const auto& r : db().query(sql, binds)) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    /// The first column of the first row, as rows() shows it.
    QString value(const QString& sql, const QVariantList& binds = {}) const
    {
        const auto r = db().query(sql, binds);
        return r.empty() ? QString() : r[0].text(0);
    }
};

} // namespace caltest
