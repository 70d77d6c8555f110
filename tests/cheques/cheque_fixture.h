#pragma once
// The receipts' small world (unit "ZET", product "DLY", scheme "CMB00004", agents
// A001 Anil and A002 Babu, bank B01, the receipt and adjustment series), with the
// daily's cheque series and helpers that put cheques straight into circ_pdc.
#include "cheques/pdc_record.h"
#include "tests/receipts/receipt_fixture.h"

namespace chqtest {

using rcpttest::dec;

class ChequeTest : public rcpttest::ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('DCPD_ZET', 'ZETDCPD00001'), "
                                    "('VCPD_ZET', 'ZETVCPD00001')"));
    }

    struct Cheque {
        QString no;
        QDate due;
        QVariant amount = QStringLiteral("100");
        int payType = 1;
        int security = 0;
        QString agent = QStringLiteral("A001");
        QString serial = QStringLiteral("S1");
        QString scheme = QStringLiteral("CMB00004");
        QString bank = QStringLiteral("B01");
        int use = 0;
        int print = 0;
        int transferred = 0;
        int utilFlag = 0;
    };
    void addCheque(const Cheque& c)
    {
        db().exec(QStringLiteral("INSERT INTO circ_pdc (unit_code, pdc_product_code, pdc_date, pdc_no, pdc_agent_code, "
                                 "pdc_agent_serialno, pdc_pay_type, pdc_sales_security, pdc_bank_code, pdc_chq_type, "
                                 "pdc_chq_no, pdc_chq_date, pdc_remarks, pdc_total, pdc_scheme_code, pdc_use_flag, "
                                 "pdc_print_flag, pdc_transfer_flag, pdc_util_flag) "
                                 "VALUES ('ZET', 'DLY', ?, ?, ?, ?, ?, ?, ?, 0, '123456', ?, ' on time ', ?, ?, ?, ?, ?, ?)"),
                  {plat::dbDate(c.due), c.no, c.agent, c.serial, c.payType, c.security, c.bank, plat::dbDate(c.due),
                   c.amount, c.scheme, c.use, c.print, c.transferred, c.utilFlag});
    }
    /// An adjustment of cheque `no` against bill line `bill`, as the entry writes it.
    void addAdjustment(const QString& adjustNo, const QString& no, const QString& bill, const QString& amount)
    {
        db().exec(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', ?, 'R', ?, 'B', ?, ?, 1, '2026-12-01', "
                                 "'10:00:00', 0)"),
                  {adjustNo, no, bill, amount});
    }
    int chequeFlag(const QString& no, const char* column) const
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM circ_pdc WHERE pdc_no = ?").arg(QLatin1String(column)), {no})
            .toInt();
    }
};

} // namespace chqtest
