#include "agents/character_update.h"

#include "common/codes.h"
#include "platform/text.h"

namespace agents {

namespace {

/// The five system letters, their window (cheque or bonus) and their test on a journal
/// of the daily. The order is the order they are appended in.
struct Letter {
    QChar letter;
    const char* title;
    bool chequeWindow;
    const char* test;
    const QString* testValue = nullptr;  ///< bound to the test's "?"
};
const Letter kLetters[] = {
    {QLatin1Char('C'), "Cheque Dishonoured between ", true, "je_journal_code = ?", &codes::kHeadDishonoured},
    {QLatin1Char('B'), "Bonus Recieved between ", false, "je_bonus_per > 0"},
    {QLatin1Char('X'), "2% Bonus Recieved between ", false, "je_bonus_per = 2"},
    {QLatin1Char('Y'), "1.5% Bonus Recieved between ", false, "je_bonus_per = 1.5"},
    {QLatin1Char('Z'), "1% Bonus Recieved between ", false, "je_bonus_per = 1"},
};

/// Per agent serial of the daily's uncancelled journals, 1 for each letter it earns:
/// columns serialno, then one per letter (l0 .. l4). Binds: each letter's window start
/// (with its test's value, if any), then the product and the earlier of the two.
QString qualifying()
{
    QString sql = QStringLiteral("SELECT je_agent_serialno AS serialno");
    int i = 0;
    for (const Letter& l : kLetters)
        sql += QStringLiteral(", MAX(je_date >= ? AND %1) AS l%2").arg(QLatin1String(l.test)).arg(i++);
    sql += QStringLiteral(
        " FROM circ_journalentry WHERE je_product_code = ? AND je_cancel_flag = 0 AND je_date >= ?"
        " AND je_agent_serialno IS NOT NULL AND je_agent_serialno <> '' GROUP BY je_agent_serialno");
    return sql;
}

QVariantList qualifyingBinds(const CharacterWindows& w)
{
    QVariantList binds;
    for (const Letter& l : kLetters) {
        binds << plat::dbDate(l.chequeWindow ? w.chequeFrom : w.bonusFrom);
        if (l.testValue) binds << *l.testValue;
    }
    binds << codes::kDaily << plat::dbDate(std::min(w.chequeFrom, w.bonusFrom));
    return binds;
}

/// The agent's text without the system letters (REPLACE matches case-sensitively), a
/// null text as empty, then the letters it earns in order.
QString newText()
{
    QString kept = QStringLiteral("COALESCE(a.agent_character, '')");
    for (const Letter& l : kLetters) kept = QStringLiteral("REPLACE(%1, '%2', '')").arg(kept, QString(l.letter));
    QString text = QStringLiteral("CONCAT(") + kept;
    for (int i = 0; i < int(std::size(kLetters)); ++i)
        text += QStringLiteral(", IF(q.l%1, '%2', '')").arg(i).arg(kLetters[i].letter);
    return text + QLatin1Char(')');
}

} // namespace

CharacterWindows CharacterWindowsFor(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    return {first.addMonths(-6), first.addMonths(-3)};
}

void CharacterUpdate::run(const plat::Db& db, const CharacterUpdateParams& p, common::BatchProgress& progress)
{
    progress.start(2);
    const CharacterWindows w = CharacterWindowsFor(p.today);
    lists.clear();
    for (const Letter& l : kLetters)
        lists.push_back({l.letter,
                         QLatin1String(l.title) + plat::shortDate(l.chequeWindow ? w.chequeFrom : w.bonusFrom) +
                             QStringLiteral(" and ") + plat::shortDate(p.today),
                         {}});

    progress.status(QStringLiteral("Reading journals"));
    const plat::Rows rows = db.query(qualifying() + QStringLiteral(" ORDER BY je_agent_serialno"), qualifyingBinds(w));
    for (const plat::Row& r : rows)
        for (size_t i = 0; i < lists.size(); ++i)
            if (r.toInt(int(i) + 1) == 1) lists[i].serials << r.text(0);
    progress.step();

    // Both columns get the same text: whichever of the two assignments the server makes
    // first, stripping the letters again gives the same kept characters.
    progress.status(QStringLiteral("Updating agents"));
    const QString text = newText();
    db.exec(QStringLiteral("UPDATE circ_agentmaster a LEFT JOIN (") + qualifying() +
                QStringLiteral(") q ON q.serialno = a.agent_serialno SET a.agent_char = ") + text +
                QStringLiteral(", a.agent_character = ") + text,
            qualifyingBinds(w));
    progress.step();
}

common::BatchPlan CharacterUpdatePlan(const CharacterUpdateParams& p, std::shared_ptr<CharacterUpdate> work)
{
    common::BatchPlan plan;
    common::BatchPhase phase = common::makePhase(QStringLiteral("Update Agent Character"), std::move(work), p);
    phase.serialKey = kCharacterUpdateKey;
    plan.phases.push_back(std::move(phase));
    return plan;
}

QString MergedCharacterText(const QString& loaded, const QString& typed, const QString& stored)
{
    if (typed == loaded) return stored;
    if (stored == loaded) return typed;
    QString text = typed;
    for (const Letter& l : kLetters) text.remove(l.letter);  // case-sensitive, as the update's test
    for (const Letter& l : kLetters) {
        const bool userChanged = typed.contains(l.letter) != loaded.contains(l.letter);
        if (userChanged ? typed.contains(l.letter) : stored.contains(l.letter)) text += l.letter;
    }
    return text;
}

int WriteCharacterLists(plat::SheetModel& sheet, const std::vector<CharacterList>& lists)
{
    int row = 0;
    bool first = true;
    for (const CharacterList& l : lists) {
        if (!first) ++row;  // an empty row before each bonus list
        first = false;
        sheet.setText(++row, 1, l.title);
        for (const QString& serial : l.serials) {
            sheet.setText(++row, 1, QString(l.letter));
            sheet.setText(row, 2, serial);
        }
    }
    return row;
}

} // namespace agents
