/*
 * Brings a database to the state the program needs at its start: fixed master rows, number series
 * and, where there is no user yet, a first administrator. SeedStartupRows makes its checks first
 * and then writes in one transaction, in an order that lets later rows build on earlier ones.
 */
#include "app/bootstrap.h"

#include "app/startup.h"
#include "common/audit.h"
#include "common/numbers.h"
#include "common/passwords.h"
#include "common/rights.h"
#include "masters/seed_fixed.h"
#include "platform/text.h"

namespace mdlSotrava {

bool NeedsFirstAdministrator(const plat::Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM userdetails")).toInt() == 0;
}

void SeedStartupRows(const plat::Db& db, const QString& adminName, const QString& adminPassword)
{
    // The checks and the hashing come before the transaction is opened, so a refused name or
    // password is thrown with nothing to undo. An empty hash is how a failed hashing shows itself.
    const bool needAdmin = NeedsFirstAdministrator(db);
    QString hash;
    if (needAdmin) {
        if (adminName.trimmed().isEmpty()) throw plat::DbError(QStringLiteral("The administrator needs a name."));
        if (PasswordIsBlank(adminPassword)) throw plat::DbError(kBlankPasswordRefused.trimmed());
        hash = HashPassword(adminPassword.trimmed());
        if (hash.isEmpty()) throw plat::DbError(QStringLiteral("The password could not be protected."));
    }

    // Written before anyone logs in: on behalf of the first administrator (1).
    const auto created = [](plat::ColumnValues v) {
        common::addCreated(v, 1);
        return v;
    };
    plat::Transaction t(db);
    db.insert(QStringLiteral("unitmaster"),
              created({{QStringLiteral("unit_code"), QStringLiteral("unit_name"), QStringLiteral("unit_priority"),
                        QStringLiteral("unit_app_circ")},
                       {kHeadOfficeUnit, QStringLiteral("Head Office"), 1, 0}}),
              QStringLiteral("unit_code = unit_code"));
    // Where the circ row exists, the duplicate branch assigns pack_code to itself, so the stored
    // version_code stays even if kAppVersionCode differs.
    db.exec(QStringLiteral("INSERT INTO versionmaster (pack_code, version_code) VALUES ('circ', ?) "
                           "ON DUPLICATE KEY UPDATE pack_code = pack_code"),
            {kAppVersionCode});
    // The products, schemes, combinations, account heads and payment types that other
    // subsystems name by code.
    SeedFixedCombinations(db);
    SeedFixedAccountHeads(db);
    SeedFixedPaymentTypes(db);

    // After the fixed masters, so that the series start beyond their codes.
    SeedNumberSeries(db, kHeadOfficeUnit);

    if (needAdmin) {
        // The group comes first because the user row carries its code. That code is drawn from a
        // number series of the head office, hence the place after SeedNumberSeries.
        const QString group = TakeNextNumber(db, QStringLiteral("GRP_") + kHeadOfficeUnit);
        db.insert(QStringLiteral("usergroups"),
                  created({{QStringLiteral("unit_code"), QStringLiteral("user_group_code"), QStringLiteral("user_group_name")},
                           {kHeadOfficeUnit, group, QStringLiteral("Administrators")}}));
        // The user_id is fixed at 1: the same id that created() stamps on the rows and that the
        // unitaccess row below gives the head office to.
        db.insert(QStringLiteral("userdetails"),
                  created({{QStringLiteral("unit_code"), QStringLiteral("user_id"), QStringLiteral("user_name"),
                            QStringLiteral("user_group_code"), QStringLiteral("user_password"), QStringLiteral("user_admin"),
                            QStringLiteral("user_type"), QStringLiteral("user_login_circ")},
                           {kHeadOfficeUnit, 1, adminName.trimmed(), group, hash, 1, 0, 1}}));
        db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {kHeadOfficeUnit});
    }
    t.commit();
}

} // namespace mdlSotrava
