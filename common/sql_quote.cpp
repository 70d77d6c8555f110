/*
 * Both functions double the enclosing quote character inside a copy before wrapping it, so it's
 * becomes 'it''s'.
 */
#include "common/sql_quote.h"

namespace common::accounts {

QString sqlString(const QString& text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString sqlIdentifier(const QString& name) { return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`'; }

} // namespace common::accounts
