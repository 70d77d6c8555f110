#pragma once
// User passwords. A password is stored as an Argon2id hash (libsodium's
// crypto_pwhash_str), never as typed; the typed text is checked against the hash.
// A row written by an older program may still hold the password as typed: such a
// value is accepted once when it matches exactly, and the caller replaces it by its
// hash in the same step. Nothing secret is ever logged or shown.
#include <QString>

namespace mdlSotrava {

/// Shown when a new password is empty or only blanks.
inline const QString kBlankPasswordRefused =
    QStringLiteral("The new password cannot be empty. Please type a password.   ");

/// True when the text is empty or only blanks (such a password is never stored).
bool PasswordIsBlank(const QString& password);

/// The Argon2id hash of a password (already trimmed by the caller); "" when the
/// password is blank, or when hashing failed (out of memory).
QString HashPassword(const QString& password);

/// Checks a typed password (trimmed by the caller) against the stored value. A blank
/// typed password or an empty/null stored value never matches. When the stored value
/// is not an Argon2id hash it matches only exactly, and *needsUpgrade becomes true: the
/// caller stores HashPassword(typed) in its place. *needsUpgrade is also true for a
/// hash made with weaker settings than today's.
bool CheckPassword(const QString& typedTrimmed, const QString& stored, bool* needsUpgrade = nullptr);

/// True when the stored value is an Argon2id hash.
bool IsPasswordHash(const QString& stored);

} // namespace mdlSotrava
