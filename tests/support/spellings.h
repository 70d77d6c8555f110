#pragma once
// The spellings under which a document can carry an agent's code (or serial number, unit
// or period) and still be the agent's for the database server, which compares codes
// without regard to letter case and trailing blanks: for the tests of the merges that
// pair rows of two queries in memory where the specified query joins them in SQL.
#include <QString>

namespace testenv {

struct Spelling {
    const char* what;
    QString (*of)(const QString& code);
};

/// The code in lower case, with a trailing blank, and as stored.
inline const Spelling kSpellings[] = {
    {"in lower case", [](const QString& code) { return code.toLower(); }},
    {"with a trailing blank", [](const QString& code) { return code + u' '; }},
    {"as stored", [](const QString& code) { return code; }},
};

} // namespace testenv
