#include "circulation/print_order_common.h"

#include <QSet>
#include <climits>

#include "platform/text.h"

namespace circulation {

QStringList SchemeRoles::all() const
{
    QStringList out;
    for (const QString* s : {&sale, &scheme, &billableFree, &free})
        if (!s->isEmpty()) out << *s;
    return out;
}

std::optional<SchemeRoles> schemeRoles(const QString& productCode)
{
    if (productCode == QLatin1String("DLY"))
        return SchemeRoles{QStringLiteral("CMB00004"), QStringLiteral("CMB00005"), QStringLiteral("CMB00006"),
                           QStringLiteral("CMB00016")};
    if (productCode == QLatin1String("VSP"))
        return SchemeRoles{QStringLiteral("CMB00001"), QStringLiteral("CMB00002"), QStringLiteral("CMB00003"), {}};
    if (productCode == QLatin1String("WKLY"))
        return SchemeRoles{QStringLiteral("CMB00008"), QStringLiteral("CMB00007"), QStringLiteral("CMB00009"), {}};
    if (productCode == QLatin1String("PNGM"))
        return SchemeRoles{QStringLiteral("CMB00010"), QStringLiteral("CMB00011"), QStringLiteral("CMB00012"), {}};
    if (productCode == QLatin1String("VDLY"))
        return SchemeRoles{QStringLiteral("CMB00026"), QStringLiteral("CMB00027"), QStringLiteral("CMB00028"), {}};
    return std::nullopt;
}

bool isSundryAgent(const QString& agentCode)
{
    static const QSet<QString> codes = {
        QStringLiteral("SA001"), QStringLiteral("DSE001"), QStringLiteral("SC002"), QStringLiteral("SM001"),
        QStringLiteral("SW001"), QStringLiteral("SK001"),  QStringLiteral("SK002"), QStringLiteral("SP001"),
        QStringLiteral("S0001"), QStringLiteral("TS002"),  QStringLiteral("ST001"), QStringLiteral("TS001"),
    };
    return codes.contains(agentCode);
}

BonusRule replayBonusRule(const QString& productCode)
{
    if (productCode == QLatin1String("DLY")) return {QStringLiteral("CMB00004"), 25, true};
    if (productCode == QLatin1String("VSP")) return {QStringLiteral("CMB00001"), 51, false};
    return {};
}

BonusRule viewBonusRule(const QString& productCode)
{
    if (productCode == QLatin1String("DLY")) return {QStringLiteral("CMB00004"), 25, true};
    if (productCode == QLatin1String("VSP")) return {QStringLiteral("CMB00001"), 51, true};
    return {};
}

// ---- looks

namespace looks {

plat::CellFont arial8(bool bold, const QColor& colour) { return {QStringLiteral("ARIAL"), 8, bold, colour}; }

plat::CellFont title(double size) { return {QStringLiteral("Book Antiqua"), size, true, kNavy}; }

void headingRow(plat::SheetModel& s, int row, const QStringList& headings, int lastCol)
{
    for (int i = 0; i < headings.size(); ++i) s.setText(row, i + 1, headings[i]);
    const plat::Range r{row, 1, row, lastCol};
    s.setFont(r, arial8(true));
    s.setBorder(r, plat::Border::allThin());
    s.setFill(r, kSilver);
}

void alignRight(plat::SheetModel& s, const plat::Range& range)
{
    s.setAlignment(range, plat::HAlign::Right, plat::VAlign::Centre, false);
}

} // namespace looks

QString titleDate(const QDate& d) { return plat::shortDate(d); }

// ---- print files

QString pad(const QString& text, int width, const char* align)
{
    return common::PrintFile::field(text, width, QString::fromLatin1(align));
}

QStringList printTitleLines(const QString& t1, const QString& t2, const QString& t3)
{
    return {QStringLiteral("\\E\\D") + pad(t1, 40, "L") + QStringLiteral("\\e\\d"),
            QStringLiteral("\\E\\C") + pad(t2, 40, "L") + QStringLiteral("\\e\\c"),
            QStringLiteral("\\E\\D\\C") + pad(t3, 40, "L") + QStringLiteral("\\e\\d\\c")};
}

QString fields(const plat::SheetModel& s, int row, std::initializer_list<Field> list)
{
    QString out;
    for (const Field& f : list) out += pad(s.text(row, f.column), f.width, f.align);
    return out;
}

namespace {
// Every page 72 lines; a grid row opens a new page once the page holds 65 lines.
constexpr common::PageSetup kDespatchPage{72, 64, common::FooterOpening::AlwaysRule};
// One page, however long: no break line is ever reached.
constexpr common::PageSetup kOnePage{72, INT_MAX, common::FooterOpening::AlwaysRule};
} // namespace

common::PrintResult printPages(const QString& fileName, const QStringList& header, const plat::SheetModel& s,
                               const common::SheetBody& body, const RowWriter& write)
{
    common::PrintFile out(fileName, kDespatchPage);
    if (out.start(header)) {
        for (int r = body.firstRow(); r <= s.lastRow() && !out.failed(); ++r) {
            const QString kind = body.kind(s, r);
            if (kind.isEmpty()) break;
            out.breakIfFull();
            write(out, r, kind);
        }
    }
    return out.finish();
}

common::PrintResult printOnePage(const QString& fileName, const QStringList& header, const plat::SheetModel& s,
                                 const common::SheetBody& body, const SinglePageRowWriter& write)
{
    common::PrintFile out(fileName, kOnePage);
    if (out.start(header)) {
        for (int r = body.firstRow(); r <= s.lastRow() && !out.failed();) {
            const QString kind = body.kind(s, r);
            if (kind.isEmpty()) break;
            r += write(out, r, kind);
        }
    }
    return out.finish();
}

void printGroupHeading(common::PrintFile& out, const plat::SheetModel& s, int row, int firstDataRow)
{
    if (row != firstDataRow) out.line();
    out.line(QStringLiteral("\\E") + pad(s.text(row, 1), 35, "L") + QStringLiteral("\\e"));
    out.line();
}

} // namespace circulation
