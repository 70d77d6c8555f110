#pragma once
// Exact fixed-point number for amounts, rates and per-copy values.
//
// Values carry nine decimal places in a 128-bit integer, so sums are exact and
// products and quotients keep far more places than any stored column (six).
// Rounding happens only where the caller asks for it: round() rounds halves away
// from zero, as the "0.00" and "0.000" text formats do; roundHalfEven() is the
// whole-number conversion the older program used. The one exception is binding: a
// Decimal bound into a statement goes as text rounded to the places of the columns
// (six), so the program, not the server, decides that rounding.
//
// Nothing wraps round or turns silently into 0: a result of 27 or more whole digits
// throws DecimalOverflow, a division by zero throws DecimalDivisionByZero.
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace plat {

/// A value or a result beyond what a Decimal holds (27 whole digits).
class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

/// A Decimal divided by zero.
class DecimalDivisionByZero : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

class Decimal {
public:
    static constexpr int kScale = 9;
    /// Whole digits a Decimal holds; a value of this many digits or more overflows.
    static constexpr int kMaxWholeDigits = 27;
    /// Decimal places of every DECIMAL column of the database (DECIMAL(18,6)).
    static constexpr int kStoredPlaces = 6;

    constexpr Decimal() = default;
    Decimal(int v);
    Decimal(long long v);

    /// The strict read of a typed or printed number: the whole text, blanks around it
    /// trimmed, must be an optional sign, digits and at most one point ("123", "-1.5",
    /// "+0.25", " 12.500 ", ".5", "12."). Anything else gives nullopt: "", "1,000",
    /// "1 000", "1e3", "12a", "Rs 5". Places beyond nine are rounded halves away from
    /// zero. A number of 27 or more whole digits throws DecimalOverflow.
    static std::optional<Decimal> parseStrict(QStringView text);
    /// The same read as parseStrict() (the name older callers use).
    static std::optional<Decimal> parse(QStringView text) { return parseStrict(text); }
    /// The lenient read for values that come from the database: like parseStrict(), but
    /// an empty or invalid text gives 0. Overflow still throws.
    static Decimal fromText(QStringView text);
    /// A database value (string, integer, double or null) as a Decimal; null gives 0.
    static Decimal fromVariant(const QVariant& v);
    /// The nearest Decimal to a double (fifteen significant digits, for values that only
    /// ever were doubles). Infinity, NaN or a magnitude of 27 whole digits throws DecimalOverflow.
    static Decimal fromDouble(double d);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    /// Quotient rounded at nine places, halves away from zero; a zero divisor throws
    /// DecimalDivisionByZero.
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

    /// The value to bind for a DECIMAL column of `places` decimals: its text rounded to
    /// those places, halves away from zero ("2.6750005" -> "2.675001" at six).
    QVariant toDbValue(int places = kStoredPlaces) const { return QVariant(round(places).toString()); }
    /// Bound into statements as toDbValue(): text rounded to the columns' six places.
    operator QVariant() const { return toDbValue(); }

private:
    using i128 = __int128;
    i128 m_ = 0;
    static Decimal raw(i128 m) { Decimal d; d.m_ = m; return d; }
};

/// Amount text with two decimals, "0.00" (halves away from zero).
inline QString amount2(const Decimal& d) { return d.format(2); }

} // namespace plat
