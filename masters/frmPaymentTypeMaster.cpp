#include "masters/frmPaymentTypeMaster.h"

#include "masters/head_office.h"

using common::MasterSpec;

const QString frmPaymentTypeMaster::kWouldMove =
    QStringLiteral("This code would change the places of Cash, Cheque and DD in the payment list. "
                   "Please correct the payment type Number Setup.   ");

MasterSpec frmPaymentTypeMaster::describe()
{
    MasterSpec s = MasterSpec::standard(QStringLiteral("paymenttype"), QStringLiteral("payment_code"),
                                        QStringLiteral("payment_name"), QStringLiteral("paymenttype Name"));
    s.screenName = QStringLiteral("frmPaymentTypeMaster");
    s.caption = QStringLiteral("Payment Type Master");
    s.title = QStringLiteral("Payment Type  Master");
    s.escCloses = false;
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("payment_no");
    s.gridName = QStringLiteral("GrPayment");
    s.msgEmptyName = QStringLiteral("Please Enter the paymenttype.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same paymenttype Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("The Same paymenttype Already Exists.   ");
    return s;
}

frmPaymentTypeMaster::frmPaymentTypeMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrPayment = Grid;
    Form_Load();
}

bool frmPaymentTypeMaster::MayOpen() { return masters::RequireHeadOffice(); }

void frmPaymentTypeMaster::AfterWrite(const plat::Db& db, const QString& code)
{
    if (EditMode) return;  // an edit never changes a code, so never a place
    // The new row's place in code order (the order the receipt screens list), and
    // whether any row comes after it: a row among the first three places with rows
    // after it pushes cash, cheque or DD one place on, and every stored document
    // would then name another mode. The insert is rolled back.
    const int before =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM paymenttype WHERE payment_code < ?"), {code}).toInt();
    if (before >= 3) return;
    const int after = db.scalar(QStringLiteral("SELECT COUNT(*) FROM paymenttype WHERE payment_code > ?"), {code}).toInt();
    if (after > 0) throw plat::DbError(kWouldMove);
}
