/*
 * Recovers the drawn text of a PDF by byte searches and regular expressions, so that tests can
 * compare it with a layout. readPdf loads the file into a Reader, whose readXref must succeed
 * before object() can find anything. It then goes from the trailer to the catalog and the page
 * list, builds a glyph map for each font, and walks the tokens of each page's content. A broken
 * reference yields an empty Object, so damage further in shows as missing pages or texts, not as a
 * recorded failure.
 */
#include "tests/platform_slips/pdf_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

namespace testpdf {

namespace {

struct Object {
    QByteArray dict;   ///< what stands between "obj" and "stream" (or "endobj")
    QByteArray stream; ///< the stream's bytes, inflated when Flate-compressed
};

class Reader {
public:
    explicit Reader(QByteArray pdf) : pdf_(std::move(pdf)) {}

    bool readXref()
    {
        const qsizetype at = pdf_.lastIndexOf("startxref");
        if (at < 0) return false;
        bool ok = false;
        // The keyword is nine characters long. The 24-byte window may also take in the end marker,
        // so only the first line is converted: "\n5120\n%%EOF" gives 5120.
        const qsizetype xref = pdf_.mid(at + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || !pdf_.mid(xref).startsWith("xref")) return false;
        // "xref" / "0 N" / N entries of 20 bytes: offset, generation, n or f.
        const qsizetype header = pdf_.indexOf('\n', xref) + 1;
        const qsizetype entries = pdf_.indexOf('\n', header) + 1;
        const QList<QByteArray> range = pdf_.mid(header, entries - header).trimmed().split(' ');
        const int first = range.value(0).toInt();
        const int count = range.value(1).toInt();
        for (int i = 0; i < count; ++i) {
            const QByteArray entry = pdf_.mid(entries + qsizetype(i) * 20, 20);
            // In "0000005120 00000 n" the first ten bytes are the offset and byte 17 is the
            // letter. The size test keeps at(17) in bounds when the file is cut short. Free
            // entries are left out, so their numbers look up as missing.
            if (entry.size() == 20 && entry.at(17) == 'n') offsets_.insert(first + i, entry.left(10).toLongLong());
        }
        trailer_ = pdf_.mid(entries + qsizetype(count) * 20, at - entries - qsizetype(count) * 20);
        return !offsets_.isEmpty();
    }

    const QByteArray& trailer() const { return trailer_; }

    Object object(int number)
    {
        if (auto it = cache_.constFind(number); it != cache_.constEnd()) return *it;
        Object o;
        const qsizetype start = offsets_.value(number, -1);
        // reference() answers -1 for an absent key, and that number ends here too, so a chain of
        // lookups falls through to an empty object.
        if (start < 0) return o;
        const qsizetype body = pdf_.indexOf("obj", start) + 3;
        const qsizetype end = pdf_.indexOf("endobj", body);
        const qsizetype stream = pdf_.indexOf("stream", body);
        // The search for "stream" is not bounded by this object. A hit beyond "endobj" belongs to
        // a later one, which means this object has no stream.
        if (stream < 0 || stream > end) {
            o.dict = pdf_.mid(body, end - body);
        } else {
            o.dict = pdf_.mid(body, stream - body);
            qsizetype data = stream + 6;
            if (pdf_.at(data) == '\r') ++data;
            if (pdf_.at(data) == '\n') ++data;
            const QByteArray raw = pdf_.mid(data, length(o.dict));
            if (o.dict.contains("/FlateDecode")) {
                // qUncompress wants the expected size as four big-endian bytes ahead of the zlib
                // data, which a PDF stream does not carry. The figure is an estimate: 1000
                // compressed bytes announce 4064.
                QByteArray sized(4, '\0');
                qToBigEndian<quint32>(quint32(raw.size() * 4 + 64), sized.data()); // grown as needed
                o.stream = qUncompress(sized + raw);
            } else {
                o.stream = raw;
            }
        }
        cache_.insert(number, o);
        return o;
    }

private:
    qsizetype length(const QByteArray& dict)
    {
        static const QRegularExpression indirect(QStringLiteral("/Length (\\d+) 0 R"));
        static const QRegularExpression direct(QStringLiteral("/Length (\\d+)"));
        const QString text = QString::fromLatin1(dict);
        // The indirect form has to be tried first, because the direct pattern would read "/Length
        // 12 0 R" as 12 bytes. The object referred to holds a bare number, which object() leaves
        // in dict.
        if (const auto m = indirect.match(text); m.hasMatch())
            return object(m.captured(1).toInt()).dict.trimmed().toLongLong();
        return direct.match(text).captured(1).toLongLong();
    }

    QByteArray pdf_;
    QHash<int, qsizetype> offsets_;
    QHash<int, Object> cache_;
    QByteArray trailer_;
};

// Finds an indirect reference under a key: "/Root 7 0 R" gives 7 for Root, and -1 means there is
// none. The whitespace required after the key keeps it from matching a longer key with the same
// beginning.
int reference(const QByteArray& dict, const QString& key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+) 0 R").arg(key));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Takes four hex digits for each UTF-16 unit, so "00410042" becomes "AB". Leftover digits are
// ignored.
QString hexText(const QString& hex)
{
    QString out;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) out += QChar(char16_t(hex.mid(i, 4).toUShort(nullptr, 16)));
    return out;
}

// Glyph code to characters, from a ToUnicode map's bfchar and bfrange entries.
QHash<ushort, QString> toUnicode(const QByteArray& cmap)
{
    QHash<ushort, QString> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (auto block = chars.globalMatch(text); block.hasNext();)
        for (auto m = pair.globalMatch(block.next().captured(1)); m.hasNext();) {
            const auto p = m.next();
            map.insert(p.captured(1).toUShort(nullptr, 16), hexText(p.captured(2)));
        }
    for (auto block = ranges.globalMatch(text); block.hasNext();)
        for (auto m = range.globalMatch(block.next().captured(1)); m.hasNext();) {
            const auto r = m.next();
            const ushort lo = r.captured(1).toUShort(nullptr, 16);
            const ushort hi = r.captured(2).toUShort(nullptr, 16);
            const QString dst = r.captured(3);
            // The list form names a target for each code: <0003> <0005> [<0041> <0042> <0043>]
            // maps 3, 4 and 5 to A, B and C. The loop ends with the list or the range, whichever
            // is shorter.
            if (dst.startsWith(QLatin1Char('['))) {
                ushort code = lo;
                for (auto d = hex.globalMatch(dst); d.hasNext() && code <= hi; ++code)
                    map.insert(code, hexText(d.next().captured(1)));
            } else {
                const ushort base = dst.mid(1, dst.size() - 2).toUShort(nullptr, 16);
                // The plain form counts up from one target: <0010> <0012> <0061> maps hex 10, 11
                // and 12 to a, b and c. In a range from FFFE to FFFF the counter wraps to 0, and
                // the test against lo ends the loop.
                for (ushort code = lo; code <= hi && code >= lo; ++code)
                    map.insert(code, QString(QChar(char16_t(base + (code - lo)))));
            }
        }
    return map;
}

struct Font {
    QString name;
    QHash<ushort, QString> map;
    double size = 0; ///< as the last Tf set it
};

} // namespace

QStringList Page::strings() const
{
    QStringList out;
    for (const DrawnText& t : texts) out << t.text;
    return out;
}

QList<Page> readPdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << qPrintable(path);
        return {};
    }
    Reader pdf(file.readAll());
    if (!pdf.readXref()) {
        ADD_FAILURE() << "no cross-reference table in " << qPrintable(path);
        return {};
    }
    const int catalog = reference(pdf.trailer(), QStringLiteral("Root"));
    const int pages = reference(pdf.object(catalog).dict, QStringLiteral("Pages"));
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression fontDict(QStringLiteral("/Font\\s*<<([^>]*)>>"));
    static const QRegularExpression fontEntry(QStringLiteral("/(\\w+)\\s+(\\d+) 0 R"));
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/>]+)"));
    // The alternatives are a hex string, a name with its slash, and any other run, such as a
    // number or an operator. Brackets and parentheses match none of them and are skipped.
    static const QRegularExpression token(QStringLiteral("<[0-9A-Fa-f]*>|/[^\\s/<>\\[\\]()]+|[^\\s/<>\\[\\]()]+"));

    QHash<int, Font> fonts;
    QList<Page> out;
    const QString kidList = kids.match(QString::fromLatin1(pdf.object(pages).dict)).captured(1);
    for (auto k = ref.globalMatch(kidList); k.hasNext();) {
        const Object page = pdf.object(k.next().captured(1).toInt());
        // The page's fonts by resource name.
        QHash<QString, Font> named;
        const Object resources = pdf.object(reference(page.dict, QStringLiteral("Resources")));
        const QString fontList = fontDict.match(QString::fromLatin1(resources.dict)).captured(1);
        for (auto f = fontEntry.globalMatch(fontList); f.hasNext();) {
            const auto entry = f.next();
            const int number = entry.captured(2).toInt();
            // Fonts are kept by object number across pages, so a ToUnicode map is parsed once
            // however many pages use it.
            if (!fonts.contains(number)) {
                const Object font = pdf.object(number);
                fonts.insert(number, Font{baseFont.match(QString::fromLatin1(font.dict)).captured(1),
                                          toUnicode(pdf.object(reference(font.dict, QStringLiteral("ToUnicode"))).stream)});
            }
            named.insert(entry.captured(1), fonts.value(number));
        }
        // Texts: one for each BT .. ET, the glyphs of its Tj strings mapped to characters.
        Page result;
        static const QRegularExpression mediaBox(
            QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
        if (const auto box = mediaBox.match(QString::fromLatin1(page.dict)); box.hasMatch())
            result.size = QSizeF(box.captured(3).toDouble() - box.captured(1).toDouble(),
                                 box.captured(4).toDouble() - box.captured(2).toDouble());
        const QString content = QString::fromLatin1(pdf.object(reference(page.dict, QStringLiteral("Contents"))).stream);
        QStringList operands;
        Font current;
        DrawnText drawn;
        for (auto t = token.globalMatch(content); t.hasNext();) {
            const QString tok = t.next().captured(0);
            if (tok == QLatin1String("BT")) {
                drawn = DrawnText{};
            } else if (tok == QLatin1String("ET")) {
                if (!drawn.text.isEmpty()) result.texts.append(drawn);
            } else if (tok == QLatin1String("Tf") && operands.size() >= 2) {
                // For "/F7 12 Tf" the operands are "/F7" and "12", and mid(1) drops the slash to
                // give the resource name. The size is set afterwards because this assignment
                // replaces the whole Font.
                current = named.value(operands.at(operands.size() - 2).mid(1));
                current.size = operands.last().toDouble();
            } else if (tok == QLatin1String("Tj") && !operands.isEmpty()) {
                const QString hex = operands.last().mid(1, operands.last().size() - 2);
                // Four digits make one glyph code. A code missing from the map adds nothing, and
                // several Tj strings in one block run together into one text.
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                    drawn.text += current.map.value(hex.mid(i, 4).toUShort(nullptr, 16));
                drawn.font = current.name;
                drawn.size = current.size;
            }
            // An operator is told by its leading letter, since names start with a slash, hex
            // strings with "<" and numbers with a digit, sign or point. Clearing after each
            // operator keeps its operands from reaching the next one.
            const bool isOperator = !tok.isEmpty() && tok.at(0).isLetter() && tok != QLatin1String("true") &&
                                    tok != QLatin1String("false");
            if (isOperator) operands.clear();
            else operands << tok;
        }
        // Qt's map gives the space glyph as a tab.
        for (DrawnText& d : result.texts) d.text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        out.append(result);
    }
    return out;
}

} // namespace testpdf
