/*
 * Describes an enrolment and its persons as plain values with defaults, and inserts them with
 * direct SQL. A test sets the fields it cares about, hands the struct to storeEnrolment, and the
 * rows are then there to be read. Nothing is calculated or checked on the way, so the stored total
 * agrees with the premiums only when the caller makes it agree.
 */
#pragma once
// Enrolments written straight into their tables for the list, print and report tests.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "platform/text.h"

namespace instest {

struct StoredPerson {
    QString name;
    int age = 30;
    int gender = 1;
    int relation = 0;
    // In the order the insert binds them: acc, marriage, edu, ph, road acc. These are bare
    // pointers, so the strings must outlive the struct, as literals do.
    const char* premiums[5] = {"0", "0", "0", "0", "0"};
};

struct StoredEnrolment {
    QString code;
    QDate date;
    QString subName = QStringLiteral("Subscriber");
    QString agentSerial = QStringLiteral("S1");
    QString agentCode = QStringLiteral("A001");
    QString total = QStringLiteral("0");
    // Left empty, the enrolment gets its insurance row and no insurancetrans rows.
    std::vector<StoredPerson> persons = {};
    QString unit = QStringLiteral("ZIN");
    QString add1 = QStringLiteral("MG Road"), add2 = QStringLiteral("Kannur"), add3 = QString(),
            phone = QStringLiteral("2700");
    QDate from = QDate(2024, 4, 1), to = QDate(2025, 3, 31);
};

inline void storeEnrolment(const plat::Db& db, const StoredEnrolment& e)
{
    db.exec(QStringLiteral("INSERT INTO insurance (unit_code, ins_code, ins_date, ins_from_date, ins_to_date, "
                           "ins_sub_name, ins_sub_add1, ins_sub_add2, ins_sub_add3, ins_sub_phone, ins_agent_serialno, "
                           "ins_agent_code, ins_agent_location, ins_agent_phone, ins_total_amt) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Kannur', '0497', ?)"),
            {e.unit, e.code, plat::dbDate(e.date), plat::dbDate(e.from), plat::dbDate(e.to), e.subName, e.add1, e.add2,
             e.add3, e.phone, e.agentSerial, e.agentCode, e.total});
    // Serial numbers follow the order of the vector and start at 1 for each enrolment, because ++n
    // raises the count before it is bound.
    int n = 0;
    for (const StoredPerson& p : e.persons)
        db.exec(QStringLiteral("INSERT INTO insurancetrans (unit_code, itrans_ins_code, itrans_name, itrans_age, "
                               "itrans_gender, itrans_nominee_name, itrans_relation, itrans_acc_premium, "
                               "itrans_marriage_premium, itrans_edu_premium, itrans_ph_premium, "
                               "itrans_road_acc_premium, itrans_slno) VALUES (?, ?, ?, ?, ?, 'Nominee', ?, ?, ?, ?, ?, ?, ?)"),
                {e.unit, e.code, p.name, p.age, p.gender, p.relation, QString::fromLatin1(p.premiums[0]),
                 QString::fromLatin1(p.premiums[1]), QString::fromLatin1(p.premiums[2]),
                 QString::fromLatin1(p.premiums[3]), QString::fromLatin1(p.premiums[4]), ++n});
}

} // namespace instest
