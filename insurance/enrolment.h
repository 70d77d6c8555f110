#pragma once
// A readers' insurance enrolment: one subscriber whom an agent of the unit enrols for a
// period of cover, with up to nine insured persons of the family, each with the
// premiums of five covers (accident, marriage, education, PH and road accident).
//
// Two tables hold it: `insurance`, one row per enrolment under the unit's next code of
// the series "INS_" + unit (codes are unique over all units, because the persons are
// found by the code alone), and `insurancetrans`, one row per person numbered 1 to n
// in itrans_slno without gaps. Enrolments are never deleted or cancelled; an edit
// rewrites the enrolment row and replaces all its persons.
//
// Enrolment is the enrolment as the entry screen shows it: the header's texts as
// they stand in the boxes (a number is read from the head of its text when stored,
// an empty box storing 0, texts stored without their outer blanks, nothing ever
// Null) and the persons as stored. headerColumns() and personColumns() give the rows
// a save writes; the entry screen writes them in one transaction under the code it
// takes from the series under lock (common/numbers.h). LoadInsurance() reads one back
// as the screen shows it.
//
// Stored codes of a person: gender 1 male, 2 female, 0 not set (every value other
// than 1 reads as "Female"); relation 1 "Father" to 14 "Sis-In-Law", 0 none, typed in
// the grid by a short code ("F", "M", ... "SL") in either case.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/decimal.h"

namespace insurance {

/// The persons an enrolment covers at most (the rows of the persons grid).
constexpr int kMaxPersons = 9;

/// One insured person, as stored.
struct Person {
    QString name;
    int age = 0;
    int gender = 0;  ///< 1 male, 2 female, 0 not set
    QString nominee;
    int relation = 0;  ///< 1 to 14, 0 none
    plat::Decimal acc, marriage, edu, ph, roadAcc;

    /// The sum of the five premiums.
    plat::Decimal premiums() const;
    bool operator==(const Person&) const = default;
};

/// The join types in list order; an enrolment stores the position.
inline const QStringList kJoinTypes = {QStringLiteral("Direct"), QStringLiteral("Agent"), QStringLiteral("Promoter"),
                                       QStringLiteral("Inspector")};

/// An enrolment as the entry screen shows it.
struct Enrolment {
    QString code;      ///< ins_code
    QString unitCode;  ///< the unit of a loaded enrolment, as stored
    QDate date, fromDate, toDate;
    QString subName, subAdd1, subAdd2, subAdd3, subPin, subPhone, subQual, subOccupation;
    QString memberNos;  ///< as typed (digits)
    QString income;     ///< as typed; a load shows "0.00"
    QString agentSerialNo, agentCode, agentName, agentLocation, agentPhone;
    QString total;  ///< "0.00"
    QString promoter, promoterName, altPromoter, altPromoterName;
    int joinType = 0;  ///< position in kJoinTypes
    bool isNew = false;
    std::vector<Person> persons;

    /// The columns of the enrolment row but unit_code, ins_code and the audit columns.
    void headerColumns(plat::ColumnValues& v) const;
    /// One row per person, numbered from 1, with the audit columns of an insert (the
    /// unit and the enrolment code are added by the save).
    std::vector<plat::ColumnValues> personColumns() const;
};

/// Empties an enrolment for a new one: the subscriber, agent, promoter and total
/// boxes, the join type back to "Direct", no persons. The three dates, the new-
/// subscriber mark and the code stay. The agent's serial number goes with the agent
/// code it belonged to.
void ClearEnrolment(Enrolment& e);

/// The enrolment of the current unit with that code, with its agent's name (an
/// enrolment whose agent has no master row in the unit is not found) and its
/// promoters' names (matched on the code alone; empty when there is none), and its
/// persons in itrans_slno order. Shown as the screen shows a stored enrolment: income
/// and total as "0.00", the number of members as stored. None when not found.
std::optional<Enrolment> LoadInsurance(const plat::Db& db, const QString& code);

// ------------------------------------------------------------------ codes of a person

/// The word the grid shows for a relation typed as its code (1 to 14), "" for others.
QString RelationWord(int relation);
/// The word a loaded person shows: as RelationWord, but 13 reads "Bro-In_Law".
QString LoadedRelationWord(int relation);
/// The relation of a typed code ("F", "m", "gs" ...: the whole text, either case); 0
/// when the text is no code.
int RelationOfCode(const QString& typed);
/// "Male" for 1, "Female" for any other gender.
QString GenderWord(int gender);

// ------------------------------------------------------------------ messages
inline const QString kNoRecords = QStringLiteral("No Records Found.   ");
inline const QString kNoSubscriber = QStringLiteral("Please enter the subscriber name.   ");
inline const QString kNoAddress = QStringLiteral("Please enter the subscriber address.   ");
inline const QString kNoAgency = QStringLiteral("Please enter the agency name.   ");
inline const QString kNoPersons = QStringLiteral("Please enter the details of policy holders.   ");
inline const QString kNoAmount = QStringLiteral("Insurance amount must be greater than zero.   ");
inline const QString kNoAge = QStringLiteral("Please Enter the age.   ");
inline const QString kCheckAmount = QStringLiteral("Please check the amount.   ");
inline const QString kNoRelation = QStringLiteral("Please enter the relation.  ");
/// The cover's last day before its first (and a report's To before its From).
inline const QString kToBeforeFrom = QStringLiteral("To date must be greater than From Date.   ");
inline const QString kLookupFailed = QStringLiteral("Contact System Administrator.  ");
/// A person below a row without a name, which the save would leave out.
QString StrayPersonMessage(int emptyRow, int personRow);
inline const QString kEntryOpen =
    QStringLiteral("An enrolment is being entered: please save or cancel it first.   ");

} // namespace insurance
