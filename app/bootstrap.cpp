#include "app/bootstrap.h"

#include <QDate>
#include <QTime>

#include "app/startup.h"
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
    const QString today = plat::dbDate(QDate::currentDate());
    const QString now = plat::timeText(QTime::currentTime());
    const bool needAdmin = NeedsFirstAdministrator(db);
    QString hash;
    if (needAdmin) {
        if (adminName.trimmed().isEmpty()) throw plat::DbError(QStringLiteral("The administrator needs a name."));
        if (PasswordIsBlank(adminPassword)) throw plat::DbError(kBlankPasswordRefused.trimmed());
        hash = HashPassword(adminPassword.trimmed());
        if (hash.isEmpty()) throw plat::DbError(QStringLiteral("The password could not be protected."));
    }

    plat::Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ, created_by, "
                           "created_date, created_time) VALUES (?, 'Head Office', 1, 0, 1, ?, ?) "
                           "ON DUPLICATE KEY UPDATE unit_code = unit_code"),
            {kHeadOfficeUnit, today, now});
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
        const QString group = TakeNextNumber(db, QStringLiteral("GRP_") + kHeadOfficeUnit);
        db.exec(QStringLiteral("INSERT INTO usergroups (unit_code, user_group_code, user_group_name, created_by, "
                               "created_date, created_time) VALUES (?, ?, 'Administrators', 1, ?, ?)"),
                {kHeadOfficeUnit, group, today, now});
        db.exec(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, user_password, "
                               "user_admin, user_type, user_login_circ, created_by, created_date, created_time) "
                               "VALUES (?, 1, ?, ?, ?, 1, 0, 1, 1, ?, ?)"),
                {kHeadOfficeUnit, adminName.trimmed(), group, hash, today, now});
        db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {kHeadOfficeUnit});
    }
    t.commit();
}

} // namespace mdlSotrava
