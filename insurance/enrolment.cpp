/*
 * Turns an enrolment into the column values of its rows, reads a stored one back into the same
 * struct, and maps relation and gender codes to the words shown. headerColumns() and
 * personColumns() lead out to the tables; LoadInsurance() leads back with two queries, the second
 * keyed by the code and unit that the first returned. A column added on one side has to be added
 * on the other, or it is saved and not shown, or shown and not saved. The relation functions share
 * one table, kRelations.
 */
#include "insurance/enrolment.h"

#include "common/audit.h"
#include "common/context.h"
#include "platform/text.h"

namespace insurance {
namespace {

// `typed` has to be in capitals, because RelationOfCode() turns the entered text into capitals
// before it compares.
struct RelationCode {
    int relation;
    const char* typed;
    const char* word;
};

// The number in front is what gets stored and looked up, not the position in the array. Entries
// may change places, but a changed number would give persons already stored another relation.
constexpr RelationCode kRelations[] = {
    {1, "F", "Father"},     {2, "M", "Mother"},        {3, "B", "Brother"},     {4, "SI", "Sister"},
    {5, "S", "Son"},        {6, "D", "Daughter"},      {7, "W", "Wife"},        {8, "H", "Husband"},
    {9, "N", "Nephew"},     {10, "NI", "Niece"},       {11, "GS", "Grand Son"}, {12, "GD", "Grand Daughter"},
    {13, "BL", "Bro-In-Law"}, {14, "SL", "Sis-In-Law"},
};

/// A number as stored: the number at the head of the text, 0 for none.
plat::Decimal numberOf(const QString& text) { return plat::leadingNumber(text); }

} // namespace

plat::Decimal Person::premiums() const { return acc + marriage + edu + ph + roadAcc; }

void Enrolment::headerColumns(plat::ColumnValues& v) const
{
    // The agent is stored by serial number, which is also what LoadInsurance() joins the agent
    // master on. The agent's and the promoters' names are not written; a load takes them from
    // their own tables.
    v.add(QStringLiteral("ins_agent_serialno"), agentSerialNo.trimmed());
    v.add(QStringLiteral("ins_date"), plat::dbDate(date));
    v.add(QStringLiteral("ins_from_date"), plat::dbDate(fromDate));
    v.add(QStringLiteral("ins_to_date"), plat::dbDate(toDate));
    v.add(QStringLiteral("ins_sub_name"), subName.trimmed());
    v.add(QStringLiteral("ins_sub_add1"), subAdd1.trimmed());
    v.add(QStringLiteral("ins_sub_add2"), subAdd2.trimmed());
    v.add(QStringLiteral("ins_sub_add3"), subAdd3.trimmed());
    v.add(QStringLiteral("ins_sub_pin"), subPin.trimmed());
    v.add(QStringLiteral("ins_sub_phone"), subPhone.trimmed());
    v.add(QStringLiteral("ins_sub_qual"), subQual.trimmed());
    v.add(QStringLiteral("ins_sub_occupation"), subOccupation.trimmed());
    v.add(QStringLiteral("ins_sub_mem_nos"), numberOf(memberNos).toLongLong());
    v.add(QStringLiteral("ins_sub_income"), numberOf(income));
    v.add(QStringLiteral("ins_agent_code"), agentCode.trimmed());
    v.add(QStringLiteral("ins_total_amt"), numberOf(total));
    v.add(QStringLiteral("ins_agent_location"), agentLocation.trimmed());
    v.add(QStringLiteral("ins_agent_phone"), agentPhone.trimmed());
    v.add(QStringLiteral("ins_promoter"), promoter.trimmed());
    v.add(QStringLiteral("ins_alt_promoter"), altPromoter.trimmed());
    // The list on the screen gives -1 when nothing is chosen, for instance after a load whose
    // stored type lies outside the list. That is stored as 0, "Direct".
    v.add(QStringLiteral("ins_join_type"), joinType < 0 ? 0 : joinType);
    v.add(QStringLiteral("ins_new"), isNew ? 1 : 0);
}

std::vector<plat::ColumnValues> Enrolment::personColumns() const
{
    std::vector<plat::ColumnValues> rows;
    int slno = 0;
    for (const Person& p : persons) {
        plat::ColumnValues v;
        v.add(QStringLiteral("itrans_name"), p.name.trimmed());
        v.add(QStringLiteral("itrans_age"), p.age);
        v.add(QStringLiteral("itrans_gender"), p.gender);
        v.add(QStringLiteral("itrans_nominee_name"), p.nominee.trimmed());
        v.add(QStringLiteral("itrans_relation"), p.relation);
        v.add(QStringLiteral("itrans_acc_premium"), p.acc);
        v.add(QStringLiteral("itrans_marriage_premium"), p.marriage);
        v.add(QStringLiteral("itrans_edu_premium"), p.edu);
        v.add(QStringLiteral("itrans_ph_premium"), p.ph);
        v.add(QStringLiteral("itrans_road_acc_premium"), p.roadAcc);
        // The number follows the place in the vector, so three persons get 1, 2 and 3 whatever
        // they had before. LoadInsurance() sorts by it, which keeps the persons in the order of
        // entry.
        v.add(QStringLiteral("itrans_slno"), ++slno);
        common::addCreated(v);
        rows.push_back(std::move(v));
    }
    return rows;
}

void ClearEnrolment(Enrolment& e)
{
    // One list names the text fields to empty. A text field added to Enrolment has to be added
    // here too, or the last subscriber's value would carry over into the next enrolment.
    for (QString* box : {&e.subName, &e.subAdd1, &e.subAdd2, &e.subAdd3, &e.subPin, &e.subPhone, &e.subQual,
                         &e.subOccupation, &e.memberNos, &e.income, &e.agentSerialNo, &e.agentCode, &e.agentName,
                         &e.agentLocation, &e.agentPhone, &e.total, &e.promoter, &e.promoterName, &e.altPromoter,
                         &e.altPromoterName})
        box->clear();
    e.joinType = 0;
    e.persons.clear();
}

std::optional<Enrolment> LoadInsurance(const plat::Db& db, const QString& code)
{
    // fieldpromoter is joined twice, so the second name needs its alias to be told apart from the
    // first. The promoter joins match on the code alone and could yield more than one row; the
    // first row is the one used.
    const plat::Rows found = db.query(
        QStringLiteral("SELECT i.*, m.agent_name, p.promoter_name, a.promoter_name AS alt_promoter_name "
                       "FROM insurance i "
                       "JOIN circ_agentmaster m ON m.unit_code = i.unit_code AND m.agent_serialno = i.ins_agent_serialno "
                       "LEFT JOIN fieldpromoter p ON p.promoter_code = i.ins_promoter "
                       "LEFT JOIN fieldpromoter a ON a.promoter_code = i.ins_alt_promoter "
                       "WHERE i.ins_code = ? AND i.unit_code = ?"),
        {code.trimmed(), mdlSotrava::ctx().CurrentUnitCode});
    if (found.empty()) return std::nullopt;
    const plat::Row& r = found[0];
    Enrolment e;
    e.code = r.text(QStringLiteral("ins_code"));
    // Kept as the row holds it, because the entry screen compares it with the current unit before
    // it offers Edit.
    e.unitCode = r.value(QStringLiteral("unit_code")).toString();
    e.date = r.date(QStringLiteral("ins_date"));
    e.fromDate = r.date(QStringLiteral("ins_from_date"));
    e.toDate = r.date(QStringLiteral("ins_to_date"));
    e.subName = r.text(QStringLiteral("ins_sub_name"));
    e.subAdd1 = r.text(QStringLiteral("ins_sub_add1"));
    e.subAdd2 = r.text(QStringLiteral("ins_sub_add2"));
    e.subAdd3 = r.text(QStringLiteral("ins_sub_add3"));
    e.subPin = r.text(QStringLiteral("ins_sub_pin"));
    e.subPhone = r.text(QStringLiteral("ins_sub_phone"));
    e.subQual = r.text(QStringLiteral("ins_sub_qual"));
    e.subOccupation = r.text(QStringLiteral("ins_sub_occupation"));
    e.memberNos = r.text(QStringLiteral("ins_sub_mem_nos"));
    e.income = r.dec(QStringLiteral("ins_sub_income")).format(2);
    e.agentSerialNo = r.text(QStringLiteral("ins_agent_serialno"));
    e.agentCode = r.text(QStringLiteral("ins_agent_code"));
    e.agentName = r.text(QStringLiteral("agent_name"));
    e.agentLocation = r.text(QStringLiteral("ins_agent_location"));
    e.agentPhone = r.text(QStringLiteral("ins_agent_phone"));
    e.total = r.dec(QStringLiteral("ins_total_amt")).format(2);
    e.promoter = r.text(QStringLiteral("ins_promoter"));
    e.promoterName = r.text(QStringLiteral("promoter_name"));
    e.altPromoter = r.text(QStringLiteral("ins_alt_promoter"));
    e.altPromoterName = r.text(QStringLiteral("alt_promoter_name"));
    e.joinType = r.toInt(QStringLiteral("ins_join_type"));
    // Any stored value other than 1 reads as not new.
    e.isNew = r.toInt(QStringLiteral("ins_new")) == 1;

    const plat::Rows persons = db.query(
        QStringLiteral("SELECT itrans_name, itrans_age, itrans_gender, itrans_nominee_name, itrans_relation, "
                       "itrans_acc_premium, itrans_marriage_premium, itrans_edu_premium, itrans_ph_premium, "
                       "itrans_road_acc_premium FROM insurancetrans "
                       "WHERE itrans_ins_code = ? AND unit_code = ? ORDER BY itrans_slno"),
        {e.code, e.unitCode});
    for (const plat::Row& p : persons) {
        // The persons grid has no room for more, so reading stops once nine persons are taken.
        if (int(e.persons.size()) == kMaxPersons) break;
        Person person;
        // The persons are read by position, 0 to 9, in the order of the SELECT list above. A
        // column put into that list moves the numbers of those after it.
        person.name = p.text(0);
        person.age = p.toInt(1);
        person.gender = p.toInt(2);
        person.nominee = p.text(3);
        person.relation = p.toInt(4);
        person.acc = p.dec(5);
        person.marriage = p.dec(6);
        person.edu = p.dec(7);
        person.ph = p.dec(8);
        person.roadAcc = p.dec(9);
        e.persons.push_back(person);
    }
    return e;
}

QString RelationWord(int relation)
{
    for (const RelationCode& r : kRelations)
        if (r.relation == relation) return QString::fromLatin1(r.word);
    return {};
}

QString LoadedRelationWord(int relation)
{
    // The enrolment screen has always shown a loaded brother-in-law this way.
    return relation == 13 ? QStringLiteral("Bro-In_Law") : RelationWord(relation);
}

// Compares the whole text, so "S" gives 5 and "SI" gives 4 without one hiding the other; "gs"
// becomes "GS" and gives 11. Blanks are not removed, so "S " is no code and gives 0.
int RelationOfCode(const QString& typed)
{
    const QString code = typed.toUpper();
    for (const RelationCode& r : kRelations)
        if (code == QLatin1String(r.typed)) return r.relation;
    return 0;
}

QString GenderWord(int gender) { return gender == 1 ? QStringLiteral("Male") : QStringLiteral("Female"); }

// The first arg() fills the empty row and the second the person's row: (2, 3) reads "Row 2 has no
// name, so the person in row 3 would not be saved."
QString StrayPersonMessage(int emptyRow, int personRow)
{
    return QStringLiteral("Row %1 has no name, so the person in row %2 would not be saved. "
                          "Please enter the name, or remove the empty row with Shift+Delete.   ")
        .arg(emptyRow)
        .arg(personRow);
}

} // namespace insurance
