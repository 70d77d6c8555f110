/*
 * Turns plain value structs into INSERT statements: a caller fills in an aggregate, hands it to
 * the matching method of Rows, and its fields are bound in column order to one statement. Nothing
 * ties the rows together beyond the codes the caller repeats, so a detail or an amendment belongs
 * to an agent through the unit and serial number written in both. No method updates an earlier row
 * or checks that the row it refers to was inserted. The handle given to Rows serves every method
 * except unitAccess, which asks the test environment for its own.
 */
#pragma once
// Rows of the circulation tables for tests, written straight into the database:
// units, products, routes, vehicles, dropping points, agents with their detail rows,
// amendments, holidays and the units a user may work in. Each row is a small struct
// with the usual values as defaults, so a test names only what it is about:
//
//     circrows::Rows rows(db());
//     rows.route({.code = "R1", .name = "Ettumanoor"});
//     rows.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
//     rows.detail({.serial = "S1", .code = "A001", .scheme = "CMB00004", .baseCopy = 10, .route = "R1"});
//     rows.amend({.code = "AM0001", .agentCode = "A001", .serial = "S1", .scheme = "CMB00004",
//                 .date = {2024, 3, 7}, .previous = 10, .plus = 2});   // total 12
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/db.h"
#include "tests/support/test_env.h"
#include "platform/text.h"

namespace circrows {

// The structs below fall back on this unit, so rows left at their defaults match one another; a
// test that sets another unit on one row has to set it on the related rows too.
inline const QString kUnit = QStringLiteral("KTM");

// Callers name the members with designated initializers, which C++ accepts only in declaration
// order, so reordering members here or in the structs below breaks those calls.
struct Route {
    QString code = {};
    QString name = {};
    QString unit = kUnit;        ///< edition_master_edition
    QString product = QStringLiteral("DLY");
};

struct Vehicle {
    QString code = {};
    QString name = {};
    QString unit = kUnit;
    QString product = QStringLiteral("DLY");
};

struct DroppingPoint {
    QString code = {};
    QString name = {};
    QString vehicle = {};
    QString route = {};
    QString unit = kUnit;
    QString product = QStringLiteral("DLY");
    int priority = 0;
};

struct Agent {
    QString serial = {};
    QString name = {};
    QString location = {};
    QString unit = kUnit;
    // Wins over the name: when true, NULL is written whatever the name holds. An empty name
    // without this flag is not turned into NULL.
    bool nullName = false;      ///< agent_name NULL
    bool nullLocation = false;  ///< agent_location NULL
};

struct Detail {
    QString serial = {};
    QString code = {};
    QString scheme = QStringLiteral("CMB00004");
    QString product = QStringLiteral("DLY");
    // Written to both agent_base_copy and agent_current_copy, so 10 here gives 10 in each.
    int baseCopy = 0;
    QString route = {};
    QString vehicle = {};
    QString droppingPoint = {};
    int bonus = 0;
    int disabled = 0;
    int useFlag = 0;
    QString unit = kUnit;
};

struct Amendment {
    QString code = {};
    QString agentCode = {};
    QString serial = {};
    QString scheme = QStringLiteral("CMB00004");
    QDate date = {};
    int previous = 0;
    int plus = 0;
    int minus = 0;
    /// The copies from the date on; by default previous + plus - minus.
    std::optional<int> total = std::nullopt;
    int useFlag = 0;
    QDate createdDate = {};  ///< by default the amendment's date
    // Amendments of the same date that leave this alone get identical creation stamps; a test that
    // depends on their order must set the times itself.
    QTime createdTime = QTime(10, 0);
    QString product = QStringLiteral("DLY");
    QString unit = kUnit;
};

class Rows {
public:
    explicit Rows(plat::Db db) : db_(std::move(db)) {}

    void unit(const QString& code, const QString& name) const
    {
        db_.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES (?, ?)"), {code, name});
    }
    void product(const QString& code, const QString& name) const
    {
        db_.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES (?, ?)"), {code, name});
    }
    // Goes through fixtureDb() instead of db_, so the row does not depend on which handle this
    // object was built with.
    void unitAccess(const QString& userId, const QString& unitCode) const
    {
        testenv::fixtureDb().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {userId, unitCode});
    }
    void holiday(const QString& unitCode, const QString& productCode, const QDate& date, int affectsReceipts = 0) const
    {
        db_.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                "VALUES (?, ?, ?, ?)"),
                 {unitCode, productCode, plat::dbDate(date), affectsReceipts});
    }
    void route(const Route& r) const
    {
        db_.exec(QStringLiteral("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, "
                                "edition_product_code) VALUES (?, ?, ?, ?)"),
                 {r.code, r.name, r.unit, r.product});
    }
    void vehicle(const Vehicle& v) const
    {
        db_.exec(QStringLiteral("INSERT INTO circ_vehiclemaster (unit_code, vehicle_code, vehicle_name, "
                                "vehicle_product_code) VALUES (?, ?, ?, ?)"),
                 {v.unit, v.code, v.name, v.product});
    }
    // The vehicle and route are bound as they stand, without the change of empty text to NULL that
    // detail() makes.
    void droppingPoint(const DroppingPoint& d) const
    {
        db_.exec(QStringLiteral("INSERT INTO circ_droppingpoint (unit_code, drop_code, drop_name, drop_vehicle, "
                                "drop_route, drop_product_code, drop_priority) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {d.unit, d.code, d.name, d.vehicle, d.route, d.product, d.priority});
    }
    void agent(const Agent& a) const
    {
        db_.exec(QStringLiteral("INSERT INTO circ_agentmaster (unit_code, agent_serialno, agent_name, agent_location) "
                                "VALUES (?, ?, ?, ?)"),
                 {a.unit, a.serial, a.nullName ? QVariant() : QVariant(a.name),
                  a.nullLocation ? QVariant() : QVariant(a.location)});
    }
    // An empty route, vehicle or dropping point is stored as NULL, meaning a detail that names
    // none leaves those columns without a value rather than with empty text.
    void detail(const Detail& d) const
    {
        db_.exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, "
                                "agent_product_code, agent_scheme_code, agent_base_copy, agent_current_copy, "
                                "agent_route, agent_vehicle_code, agent_dropping_point, agent_bonus, agent_disabled, "
                                "agent_use_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {d.unit, d.serial, d.code, d.product, d.scheme, d.baseCopy, d.baseCopy, nullIfEmpty(d.route),
                  nullIfEmpty(d.vehicle), nullIfEmpty(d.droppingPoint), d.bonus, d.disabled, d.useFlag});
    }
    // Records the amendment alone: the agent's copies in circ_agentdetails stay as detail() wrote
    // them.
    void amend(const Amendment& a) const
    {
        // With previous 10, plus 2 and minus 0 the total is 12. A total given by the caller is
        // stored unchanged, even 0 or one that disagrees with the sum, because the optional tells
        // an unset total from a zero.
        const int total = a.total.value_or(a.previous + a.plus - a.minus);
        // A default QDate is invalid, which is how an unset creation date is recognised and
        // replaced by the amendment's own date.
        const QDate created = a.createdDate.isValid() ? a.createdDate : a.date;
        db_.exec(QStringLiteral("INSERT INTO amendment (unit_code, amendment_code, amendment_product_code, "
                                "amendment_agent_code, amendment_agent_serialno, amendment_scheme_code, amendment_date, "
                                "amendment_previous_copies, amendment_plus, amendment_minus, amendment_total, "
                                "amendment_use_flag, created_date, created_time) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {a.unit, a.code, a.product, a.agentCode, a.serial, a.scheme, plat::dbDate(a.date), a.previous, a.plus,
                  a.minus, total, a.useFlag, plat::dbDate(created), plat::timeText(a.createdTime)});
    }

private:
    // A default QVariant binds as SQL NULL, whereas one holding an empty string need not.
    static QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
    plat::Db db_;
};

} // namespace circrows
