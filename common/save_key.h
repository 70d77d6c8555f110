#pragma once
// A money save carried out once, whatever became of the answer to its commit.
//
// Every keyed save (the document entries, bill adjustment's Apply) writes a key of its
// own into circ_savekeys as the last statement of its transaction, naming the document
// it stored; the key is the table's primary key, so one save is stored once. When the
// answer to its COMMIT is lost (the server stopped, or the network was cut, at that
// moment), the save may yet be kept a moment later: the COMMIT may still be on its way,
// or the lost session may sit on the server with its transaction open. So an answer
// read at once could be wrong; ask() gives one that is final, by claiming the key: the
// asking connection writes the key itself, with no document (doc_no NULL), and commits.
//   - The lost save had committed: the claim is refused as a second copy of the key,
//     whose row names the document: kept.
//   - The lost session is gone (its work rolled back): the claim commits, and from then
//     on the lost save could never commit (its key would be a second copy): not kept.
//   - The lost session is alive on this server with its transaction open: its key row
//     is locked, and the claim waits for it (kClaimWaitSeconds), so that a COMMIT on its
//     way is carried out and told as kept. When the session still holds the row after the
//     wait, the asking connection ends it (KILL, by the connection id noted inside the
//     save, and only when it reaches the very server that session ran on: the same server
//     name, port, socket and start) and waits until it is gone from the process list
//     (kEndWaitSeconds), then claims again.
//   - On a Galera cluster a KILL reaches only the member the session ran on. Asked
//     through the same member, all is as above. Asked through another (the workstations
//     moved after a failover), the claim does not wait (the lost session's row lock is
//     the other member's) and the cluster's certification decides: of the lost save's
//     commit and the claim's, the one the cluster orders first is kept and the other is
//     refused at its commit. The answer is final there too.
// Until the server can be asked (it cannot be reached, or the session would not end),
// the save stays pending: the entry asks again at its next press, before anything else.
#include <QString>
#include <optional>

#include "platform/db.h"

namespace common {

/// What an entry says after the answer to its save was lost.
inline const QString kMsgSaveKept =
    QStringLiteral("The connection to the database server was lost while this entry was being saved, but the server "
                   "had kept it: it is saved as %1. Do not enter it again.   ");
inline const QString kMsgSaveNotKept =
    QStringLiteral("The connection to the database server was lost while this entry was being saved, and the server "
                   "did not keep it: nothing was saved. Press Save again to save it.   ");
inline const QString kMsgSaveNotAsked =
    QStringLiteral("The connection to the database server was lost while this entry was being saved, and the server "
                   "cannot be asked yet whether it kept it (%1). Press Save again once the server can be reached, to "
                   "ask it; until then the entry takes no changes.   ");

/// The words of a keyed save's lost answer: kept (%1 the document), not kept, and not
/// yet asked (%1 why).
struct LostAnswerWords {
    QString kept;
    QString notKept;
    QString notAsked;
};
/// The document entries' words.
inline const LostAnswerWords kEntryWords{kMsgSaveKept, kMsgSaveNotKept, kMsgSaveNotAsked};

/// What the server answered about a save whose answer was lost.
struct SaveAnswer {
    enum class Kind { Kept, NotKept, NotAsked } kind = Kind::NotAsked;
    QString number = {};  ///< kept: the document the save stored ("" for none)
    QString why = {};     ///< not asked: why the server could not be asked
};

/// Why the server could not be asked while the lost session would not end.
inline const QString kSessionNotEnded =
    QStringLiteral("the server has not yet ended the connection that was saving it");

class SaveKey {
public:
    /// How long a claim waits for the lost session's key row before that session is ended.
    static constexpr int kClaimWaitSeconds = 2;
    /// How long the asking connection waits for an ended session to be gone.
    static constexpr int kEndWaitSeconds = 10;

    /// The key of the save about to be made: the one of a save not yet answered, else a
    /// new one.
    const QString& begin();
    /// Inside the saving transaction, as its last statement: the key, with the document
    /// the save stored (`docNo`, "" for none) in the current unit, and the server session
    /// that is to commit it noted.
    void write(const plat::Db& db, const QString& docTable, const QString& docNo);
    /// The answer to the save's commit was lost: ask() is due.
    void lost() { pending_ = true; }
    /// True while a save of this key was sent and the server has not answered for it.
    bool pending() const { return pending_; }
    /// Done with (saved, dropped): the next save takes a new key.
    void clear();
    /// The key of the save under way ("" until begin()).
    const QString& key() const { return key_; }

    /// Asks the server (see the header) whether the save of this key was kept, once the
    /// lost session can no longer commit. Kept and not kept are final and end the key;
    /// while the server cannot be asked the save stays pending.
    SaveAnswer ask(const plat::Db& db);

    /// The document a save of `key` stored, if the server kept one.
    static std::optional<QString> savedUnder(const plat::Db& db, const QString& key);

private:
    /// A server session: its connection id on a server, and which server run that is.
    struct Session {
        qint64 program = -1;  ///< plat::Db::session() it was read in
        qint64 id = 0;
        QString server;
        qint64 started = 0;  ///< the server's start, in seconds since 1970
        bool sameServer(const Session& other) const;
    };
    static Session readSession(const plat::Db& db);
    enum class Claim { Kept, NotKept, Held };
    Claim claim(const plat::Db& db, QString& number) const;
    /// Ends the lost session and waits until it is gone; false when it stays.
    bool endLostSession(const plat::Db& db) const;

    QString key_;
    QString docTable_;
    Session saving_;
    bool pending_ = false;
};

} // namespace common
