#include "app/bootstrap.h"

#include <QDate>
#include <QTime>

#include "app/startup.h"
#include "common/numbers.h"
#include "common/passwords.h"
#include "common/rights.h"
#include "platform/text.h"

namespace mdlSotrava {
namespace {
struct ProductSeed {
    const char* code;
    const char* name;
    const char* saleComb; ///< the product's sale combination
};
// The products of the publisher and the fixed codes of their sale combinations.
const ProductSeed kProducts[] = {
    {"DLY", "Daily", "CMB00004"},        {"VSP", "Vesper", "CMB00001"},   {"VDLY", "Second Daily", "CMB00026"},
    {"WKLY", "Weekly", "CMB00008"},      {"CLNDR", "Calendar", "CMB00017"}, {"PNGM", "Almanac", "CMB00010"},
    {"ONM", "Festival Special", "CMB00014"}, {"ZEPRO", "Zepro", "CMB00022"}, {"BRVA", "Brva", "CMB00024"},
};
const QString kSaleScheme = QStringLiteral("SCH00000001");
const QString kSaleSchemeName = QStringLiteral("SALE");
} // namespace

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
    db.exec(QStringLiteral("INSERT INTO schememaster (scheme_code, scheme_name, created_by, created_date, created_time) "
                           "VALUES (?, ?, 1, ?, ?) ON DUPLICATE KEY UPDATE scheme_code = scheme_code"),
            {kSaleScheme, kSaleSchemeName, today, now});

    // Products and their sale combinations only on a database that has none yet.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM productmaster")).toInt() == 0) {
        int priority = 0;
        for (const ProductSeed& p : kProducts)
            db.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name, product_priority, "
                                   "product_isvisible, created_by, created_date, created_time) VALUES (?, ?, ?, 0, 1, ?, ?)"),
                    {QString::fromLatin1(p.code), QString::fromLatin1(p.name), ++priority, today, now});
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM schemecombination")).toInt() == 0) {
        for (const ProductSeed& p : kProducts) {
            const QString product = QString::fromLatin1(p.code);
            const QVariant name = db.scalar(QStringLiteral("SELECT product_name FROM productmaster WHERE product_code = ?"),
                                            {product});
            if (!name.isValid()) continue;
            db.exec(QStringLiteral("INSERT INTO schemecombination (unit_code, comb_code, comb_scheme_code, "
                                   "comb_product_code, comb_combination, comb_use_flag, created_by, created_date, "
                                   "created_time) VALUES (?, ?, ?, ?, ?, 0, 1, ?, ?)"),
                    {kHeadOfficeUnit, QString::fromLatin1(p.saleComb), kSaleScheme, product,
                     name.toString() + QStringLiteral(" - ") + kSaleSchemeName, today, now});
        }
    }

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
