#pragma once
// The bundle slips: every agent's copies leave the press in bundles, and each bundle
// carries a slip with the agent's name, place, dropping point and route and the
// bundle's number out of the agent's bundles. circ_slip holds one row per bundle for
// a unit and a product; "Generate Slip" rebuilds a unit's rows of the product whole,
// from the agents' current copies, in one transaction (the old slips stay when
// anything fails). Nothing else writes the table; the slip reports read it.
//
// The four products with slips are one generator over a table of members
// (SlipMemberOf): the same steps and bundle rule, differing in how the agents are
// selected and ordered, in the bonus copy, in the language of the names and in
// progress. The whole rebuild is one read of the unit's agents (their sale copies
// joined in) and one multi-row insert.
//
//   auto gen = std::make_shared<SlipGeneration>();
//   RunBatch(db, SlipPlan({"HQO", "DLY", 7, false, 50, 5, now}, gen), progress);
//   gen->agents();  // 0: "No Records Found.   " for the daily
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "common/batch_run.h"

namespace circulation {

/// One bundle of an agent: its copies and its number out of the agent's bundles.
struct Bundle {
    int copies = 0;
    int number = 1;
    int of = 1;
    bool operator==(const Bundle&) const = default;
};

/// The bundle rule: `copies` (the bonus copy included) cut into bundles of `maxCopies`;
/// a remainder no larger than `margin` rides in the last full bundle (or is the only
/// bundle), a larger one makes a bundle of its own. Needs maxCopies >= 1; an agent
/// with copies always gets at least one bundle, every bundle at least one copy.
QList<Bundle> Bundles(int copies, int maxCopies, int margin);

/// What sets a product's slips apart.
struct SlipMember {
    QString product;
    /// The dropping points joined: none ("": the dropping point's text comes from the
    /// agent row), or those of this product.
    QString dropProduct;
    /// A user whose user type is 0 sees only agents whose use flag is 0.
    bool useFlagRule = false;
    /// Agents in the order of their dropping point's priority (else of their route).
    bool orderByDropPriority = false;
    /// The sale scheme whose copies earn the bonus copy ("": no bonus copy), the product
    /// that scheme's row must also be of ("": any), and the least sale copies for it.
    QString saleScheme;
    QString saleProduct;
    int bonusFrom = 0;
    /// The bonus copy only for agents whose agent_bonus is 0.
    bool bonusFlagRule = false;
    /// Names in Malayalam or English by the agent's choice, and agent_mal_slip written
    /// (else always Malayalam and the column left at its default).
    bool languageByAgent = false;
    /// The message when no agent qualifies ("": the completion message).
    QString noAgentMessage;
    /// The progress bar follows the agents.
    bool progress = false;
};

/// The member of a product, or null for a product without slips ("CLNDR").
const SlipMember* SlipMemberOf(const QString& product);

/// Whether an agent with `saleCopies` of the member's sale scheme (and its agent_bonus)
/// gets the bonus copy.
bool BonusCopy(const SlipMember& member, int saleCopies, int agentBonus);

inline const QString kSlipsCompleted = QStringLiteral("Slip generation completed !");
inline const QString kSlipsCompletedTitle = QStringLiteral("Message");
inline const QString kSlipsNoRecords = QStringLiteral("No Records Found.   ");
inline const QString kEnterMaxCopies = QStringLiteral("Please Enter the maximum number copies in a bundle.   ");
inline const QString kEnterMargin = QStringLiteral("Please Enter the margin copies.   ");

/// "Max Copies" and "Margin" as the generation takes them: the number their text
/// begins with, which must be a whole number of at least 1 (none otherwise).
std::optional<int> SlipCount(const QString& text);

struct SlipParams {
    QString unit;
    QString product;
    int userId = 0;
    bool userType = false;  ///< the login context's user type (not 0)
    int maxCopies = 0;
    int margin = 0;
    QDateTime clock;        ///< the day and time written on the rows
};

/// The rebuild of a unit's slips of a product, in the transaction its runner holds.
class SlipGeneration {
public:
    void run(const plat::Db& db, const SlipParams& p, common::BatchProgress& progress);
    /// The agents the last run wrote slips for.
    int agents() const { return agents_; }

private:
    int agents_ = 0;
};

/// The plan of "Generate Slip": one phase, all of it or nothing. No end message of its
/// own: the screen tells the outcome (the completion message has a title of its own).
common::BatchPlan SlipPlan(const SlipParams& p, std::shared_ptr<SlipGeneration> work);

} // namespace circulation
