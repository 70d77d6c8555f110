#pragma once
// Exact fixed-point number for amounts, rates and per-copy values.
//
// Values carry nine decimal places in a 128-bit integer, so sums are exact and
// products and quotients keep far more places than any stored column (six).
// Rounding happens only where the caller asks for it: round() rounds halves away
// from zero, as the "0.00" and "0.000" text formats do; roundHalfEven() is the
// whole-number conversion the older program used.
#include <QString>
#include <QVariant>
#include <optional>

namespace plat {

class Decimal {
public:
    static constexpr int kScale = 9;

    constexpr Decimal() = default;
    Decimal(int v);
    Decimal(long long v);

    /// Parses "123", "-1.5", "+0.25", " 12.500 " (blanks trimmed). Anything else: nullopt.
    static std::optional<Decimal> parse(QStringView text);
    /// Like parse(), but an empty or invalid text gives 0 (for values read from the database).
    static Decimal fromText(QStringView text);
    /// A database value (string, integer, double or null) as a Decimal; null gives 0.
    static Decimal fromVariant(const QVariant& v);
    /// The nearest Decimal to a double (for values that only ever were doubles).
    static Decimal fromDouble(double d);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    /// Quotient rounded at nine places; a zero divisor gives 0.
    Decimal operator/(const Decimal& o) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    auto operator<=>(const Decimal& o) const = default;
    bool operator==(const Decimal& o) const = default;

    /// Rounded to `places` decimals, halves away from zero (2.675 -> 2.68).
    Decimal round(int places) const;
    /// Rounded to `places` decimals, halves to even (2.5 -> 2, 3.5 -> 4).
    Decimal roundHalfEven(int places) const;
    /// Cut to `places` decimals towards zero.
    Decimal truncate(int places) const;

    bool isZero() const { return m_ == 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
    Decimal abs() const { return m_ < 0 ? -*this : *this; }

    /// Whole part, rounded halves to even.
    long long toLongLong() const;
    double toDouble() const;

    /// Shortest exact text: "12.5", "-3", "0" (the way the database and the older program show numbers).
    QString toString() const;
    /// Fixed decimals, halves away from zero: format(2) gives "0.00" style text.
    QString format(int places) const;
    /// Fixed decimals with Indian digit grouping: "12,34,567.00".
    QString formatGrouped(int places) const;

    /// Bound into queries as its exact text.
    operator QVariant() const { return QVariant(toString()); }

private:
    using i128 = __int128;
    i128 m_ = 0;
    static Decimal raw(i128 m) { Decimal d; d.m_ = m; return d; }
};

/// Amount text with two decimals, "0.00" (halves away from zero).
inline QString amount2(const Decimal& d) { return d.format(2); }

} // namespace plat
