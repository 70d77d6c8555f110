/*
 * Hashes new passwords with libsodium and checks typed ones against the stored value. HashPassword
 * and CheckPassword both turn a blank password away before any costly work, and call ready()
 * before they use libsodium. They share the two cost limits: new hashes are made with them, and
 * older hashes are compared with them to report an upgrade.
 */
#include "common/passwords.h"

#include <sodium.h>

#include <QByteArray>

namespace mdlSotrava {
namespace {
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool ready()
{
    // The static runs sodium_init() on the first call only and keeps its result; 1 means already
    // initialised, so only a negative value is a failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

bool PasswordIsBlank(const QString& password) { return password.trimmed().isEmpty(); }

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

QString HashPassword(const QString& password)
{
    if (PasswordIsBlank(password) || !ready()) return {};
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A random salt goes into the string, so hashing the same password twice gives different
    // results: compare through CheckPassword, not with ==.
    const int rc = crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), kOpsLimit,
                                     kMemLimit);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (rc != 0) return {};
    return QString::fromLatin1(out);
}

bool CheckPassword(const QString& typedTrimmed, const QString& stored, bool* needsUpgrade)
{
    // Cleared first, so that every early return leaves it false.
    if (needsUpgrade) *needsUpgrade = false;
    if (PasswordIsBlank(typedTrimmed) || stored.isEmpty()) return false;
    if (!IsPasswordHash(stored)) {
        // A value kept as typed by an older program: exact match, then it is replaced.
        if (typedTrimmed != stored) return false;
        if (needsUpgrade) *needsUpgrade = true;
        return true;
    }
    if (!ready()) return false;
    const QByteArray hash = stored.toLatin1();
    QByteArray utf8 = typedTrimmed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                             static_cast<unsigned long long>(utf8.size())) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (ok && needsUpgrade) *needsUpgrade = crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) != 0;
    return ok;
}

} // namespace mdlSotrava
