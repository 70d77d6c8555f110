#include "platform/decimal.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace plat {
namespace {
using i128 = __int128;

constexpr i128 pow10(int n)
{
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}
constexpr i128 kOne = pow10(Decimal::kScale);
// The first raw magnitude that no longer fits: 10^27 whole units.
constexpr i128 kLimit = pow10(Decimal::kMaxWholeDigits + Decimal::kScale);

i128 checked(i128 m)
{
    if (m >= kLimit || m <= -kLimit)
        throw DecimalOverflow("The amount is beyond the largest the program holds (" +
                              std::to_string(Decimal::kMaxWholeDigits) + " whole digits).");
    return m;
}

// Divides rounding halves away from zero.
i128 divRoundAway(i128 a, i128 b)
{
    bool neg = (a < 0) != (b < 0);
    i128 ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    i128 q = ua / ub, r = ua % ub;
    if (r * 2 >= ub) ++q;
    return neg ? -q : q;
}

i128 divRoundEven(i128 a, i128 b)
{
    bool neg = (a < 0) != (b < 0);
    i128 ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    i128 q = ua / ub, r = ua % ub;
    if (r * 2 > ub || (r * 2 == ub && (q % 2) == 1)) ++q;
    return neg ? -q : q;
}

QString digits(i128 v)
{
    // Written from the right into a buffer: bills write hundreds of thousands of amounts.
    char16_t buf[48];
    qsizetype at = std::size(buf);
    do {
        buf[--at] = char16_t(u'0' + int(v % 10));
        v /= 10;
    } while (v > 0);
    return QString(reinterpret_cast<const QChar*>(buf + at), std::size(buf) - at);
}
} // namespace

Decimal::Decimal(int v) : m_(i128(v) * kOne) {}
Decimal::Decimal(long long v) : m_(i128(v) * kOne) {}

std::optional<Decimal> Decimal::parseStrict(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        ++i;
    }
    i128 intPart = 0, frac = 0;
    int fracDigits = 0;
    bool anyDigit = false, dot = false;
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c == u'.') {
            if (dot) return std::nullopt;
            dot = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        anyDigit = true;
        int d = c.unicode() - u'0';
        if (!dot) {
            intPart = intPart * 10 + d;
            // Held at the limit: the rest must still be digits ("1...1x" is no number), and
            // the whole is refused as too large below.
            if (intPart >= pow10(kMaxWholeDigits)) intPart = pow10(kMaxWholeDigits);
        } else if (fracDigits < kScale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == kScale) {
            roundUp = d >= 5; // the first digit past nine places decides
            ++fracDigits;
        }
    }
    if (!anyDigit) return std::nullopt;
    i128 m = intPart * kOne + frac * pow10(kScale - std::min(fracDigits, kScale)) + (roundUp ? 1 : 0);
    return raw(checked(neg ? -m : m));
}

Decimal Decimal::fromText(QStringView text)
{
    return parse(text).value_or(Decimal());
}

Decimal Decimal::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Decimal(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Decimal((long long)v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Bool:
        return Decimal(v.toBool() ? 1 : 0);
    default:
        return fromText(v.toString());
    }
}

Decimal Decimal::fromDouble(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 1e27) checked(kLimit);
    // Fifteen significant digits: what a double holds reliably, then exact parse. Very
    // small magnitudes are written without an exponent (the parse takes none); below
    // half a unit of the ninth place they are 0.
    if (std::fabs(d) < 5e-10) return {};
    QString t = QString::number(d, 'g', 15);
    if (t.contains(u'e')) t = QString::number(d, 'f', std::fabs(d) < 1 ? kScale + 1 : 0);
    return fromText(t);
}

Decimal Decimal::operator+(const Decimal& o) const { return raw(checked(m_ + o.m_)); }
Decimal Decimal::operator-(const Decimal& o) const { return raw(checked(m_ - o.m_)); }
Decimal Decimal::operator-() const { return raw(-m_); }

// Raw values are the number times 10^9, so a product is a*b/10^9. With a = ai*10^9 + af
// and b = bi*10^9 + bf (whole and fraction parts) that is
//   a*bi + ai*bf + af*bf/10^9,
// where only the first term can grow past 128 bits, and then the result would too.
Decimal Decimal::operator*(const Decimal& o) const
{
    const bool neg = (m_ < 0) != (o.m_ < 0);
    const i128 a = m_ < 0 ? -m_ : m_, b = o.m_ < 0 ? -o.m_ : o.m_;
    const i128 ai = a / kOne, af = a % kOne, bi = b / kOne, bf = b % kOne;
    i128 whole;
    if (__builtin_mul_overflow(a, bi, &whole)) checked(kLimit);
    checked(whole);
    const i128 m = checked(whole + ai * bf + divRoundAway(af * bf, kOne));
    return raw(neg ? -m : m);
}

// Long division: the whole quotient first, then nine decimal places one digit at a time
// (the remainder stays below the divisor, so ten times it fits), then the rounding digit.
Decimal Decimal::operator/(const Decimal& o) const
{
    if (o.m_ == 0) throw DecimalDivisionByZero("Division by zero.");
    const bool neg = (m_ < 0) != (o.m_ < 0);
    const i128 a = m_ < 0 ? -m_ : m_, b = o.m_ < 0 ? -o.m_ : o.m_;
    i128 q = a / b, r = a % b;
    if (q >= pow10(kMaxWholeDigits)) checked(kLimit);
    i128 frac = 0;
    for (int i = 0; i < kScale; ++i) {
        r *= 10;
        frac = frac * 10 + r / b;
        r %= b;
    }
    if (r >= b - r) ++frac; // twice the remainder reaches the divisor: half or more
    const i128 m = checked(q * kOne + frac);
    return raw(neg ? -m : m);
}

Decimal Decimal::round(int places) const
{
    if (places >= kScale) return *this;
    i128 unit = pow10(kScale - places);
    return raw(divRoundAway(m_, unit) * unit);
}

Decimal Decimal::roundHalfEven(int places) const
{
    if (places >= kScale) return *this;
    i128 unit = pow10(kScale - places);
    return raw(divRoundEven(m_, unit) * unit);
}

Decimal Decimal::truncate(int places) const
{
    if (places >= kScale) return *this;
    i128 unit = pow10(kScale - places);
    return raw((m_ / unit) * unit);
}

long long Decimal::toLongLong() const
{
    const i128 v = divRoundEven(m_, kOne);
    if (v > i128(std::numeric_limits<long long>::max()) || v < i128(std::numeric_limits<long long>::min()))
        throw DecimalOverflow("The number " + toString().toStdString() + " is too large for a whole number.");
    return (long long)v;
}

double Decimal::toDouble() const { return toString().toDouble(); }

QString Decimal::toString() const
{
    if (m_ == 0) return QStringLiteral("0");  // the commonest amount of a bill line; no allocation
    // Sign, whole digits, then the fraction without its trailing zeros, written into one
    // buffer from the right.
    char16_t buf[80];
    qsizetype at = std::size(buf);
    const i128 a = m_ < 0 ? -m_ : m_;
    // Every amount below some eighteen thousand million is worked in 64 bits: dividing
    // 128-bit numbers digit by digit is what this took most of its time on.
    const auto writeDigits = [&](auto whole, auto fraction) {
        if (fraction != 0) {
            int places = kScale;
            while (fraction % 10 == 0) {
                fraction /= 10;
                --places;
            }
            for (int i = 0; i < places; ++i) {
                buf[--at] = char16_t(u'0' + int(fraction % 10));
                fraction /= 10;
            }
            buf[--at] = u'.';
        }
        do {
            buf[--at] = char16_t(u'0' + int(whole % 10));
            whole /= 10;
        } while (whole > 0);
    };
    if (a <= i128(std::numeric_limits<quint64>::max())) {
        const quint64 u = quint64(a);
        writeDigits(u / quint64(kOne), u % quint64(kOne));
    } else {
        writeDigits(a / kOne, a % kOne);
    }
    if (m_ < 0) buf[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + at), std::size(buf) - at);
}

QString Decimal::format(int places) const
{
    Decimal r = round(places);
    i128 a = r.m_ < 0 ? -r.m_ : r.m_;
    QString s = digits(a / kOne);
    if (places > 0) {
        QString fs = digits(a % kOne).rightJustified(kScale, u'0').left(places);
        s += u'.' + fs;
    }
    return r.m_ < 0 ? u'-' + s : s;
}

QString Decimal::formatGrouped(int places) const
{
    QString s = format(places);
    bool neg = s.startsWith(u'-');
    if (neg) s.remove(0, 1);
    qsizetype dot = s.indexOf(u'.');
    QString whole = dot < 0 ? s : s.left(dot);
    QString rest = dot < 0 ? QString() : s.mid(dot);
    // Indian grouping: the last three digits, then groups of two.
    QString grouped;
    if (whole.size() <= 3) {
        grouped = whole;
    } else {
        grouped = whole.right(3);
        QString head = whole.left(whole.size() - 3);
        while (head.size() > 2) {
            grouped.prepend(head.right(2) + u',');
            head.chop(2);
        }
        grouped.prepend(head + u',');
    }
    return (neg ? QStringLiteral("-") : QString()) + grouped + rest;
}

} // namespace plat
