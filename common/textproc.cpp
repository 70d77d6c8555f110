/*
 * Pads text to fixed widths, spells amounts in words, and selects or centres widgets. An amount
 * first becomes text with two decimals; its rupee digits are then read left to right, a tens digit
 * looking ahead to the one after it, and the paise come last. CentreOnFirstShow puts CentreForm
 * off until the first Show event, and CentreForm uses CentredPosition only when there are no main
 * window services.
 */
#include "common/textproc.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "platform/services.h"

namespace mdlSotrava {
namespace {
const char* const kUnit[] = {"", " One", " Two", " Three", " Four", " Five", " Six", " Seven", " Eight", " Nine"};
const char* const kTeen[] = {" Ten",     " Eleven",  " Twelve",    " Thirteen", " Fourteen",
                             " Fifteen", " Sixteen", " Seventeen", " Eighteen", " Nineteen"};
const char* const kTens[] = {"", "", " Twenty", " Thirty", " Fourty", " Fifty", " Sixty", " Seventy", " Eighty", " Ninety"};

/// The place word of a digit position counted from the right (1 = the units).
const char* placeWord(int position)
{
    switch (position) {
    case 3: return " Hundred";
    case 4: return " Thousand";
    case 6: return " Lakhs";
    case 8: return " Crores";
    default: return "";
    }
}

// The tens of the units, the thousands and the lakhs. Crores need none, since AmountInWords takes
// at most eight rupee digits.
bool isTensPosition(int position) { return position == 2 || position == 5 || position == 7; }
} // namespace

QString PadText(const QString& text, int width, const QString& alignment)
{
    if (width <= 0) return {};
    const QString t = text.left(width);
    const int gap = width - int(t.size());
    if (alignment == QLatin1String("L")) return t + QString(gap, u' ');
    if (alignment == QLatin1String("R")) return QString(gap, u' ') + t;
    if (alignment == QLatin1String("C")) {
        // A gap of 3 gives one blank before the text and two after it.
        const int k = gap / 2;
        return QString(k, u' ') + t + QString(k + gap % 2, u' ');
    }
    return {};
}

QString AmountInWords(const plat::Decimal& amount)
{
    if (amount.sign() < 0 || amount > plat::Decimal::fromText(u"99999999.99")) return {};
    const QString fixed = amount.format(2);
    const qsizetype point = fixed.indexOf(u'.');
    const QString rupees = fixed.left(point);
    const QString paise = fixed.mid(point + 1, 2);
    if (rupees.size() > 8) return {}; // 99999999.995 and above round past the crores

    QString words = QStringLiteral("Rupees");
    const int n = int(rupees.size());
    for (int i = 0; i < n; ++i) {
        const int position = n - i;
        const int d = rupees[i].digitValue();
        if (isTensPosition(position)) {
            if (d == 1 && i + 1 < n) {
                // A 1 in a tens place uses up the next digit too: in 1250000 the 12 gives "
                // Twelve" and " Lakhs", and the extra ++i skips the 2.
                words += QLatin1String(kTeen[rupees[i + 1].digitValue()]);
                words += QLatin1String(placeWord(position - 1));
                ++i;
            } else {
                words += QLatin1String(kTens[d]);
                // A zero after the tens adds no place word in its own pass, so it is added here:
                // the 50 in 1250000 gives " Fifty Thousand". With 52, the pass over the 2 adds it.
                if (i + 1 < n && rupees[i + 1] == u'0' && d >= 2) words += QLatin1String(placeWord(position - 1));
            }
        } else {
            words += QLatin1String(kUnit[d]);
            if (d != 0 && position > 1) words += QLatin1String(placeWord(position));
        }
    }
    if (paise == QLatin1String("00")) return words + QStringLiteral(" Only");
    // Whole amounts have already returned, so an amount not above 1 is paise alone and drops the
    // leading "Rupees".
    if (plat::Decimal::fromText(fixed) > plat::Decimal(1))
        words += QStringLiteral(" And");
    else
        words.clear();
    const int p1 = paise[0].digitValue();
    const int p2 = paise[1].digitValue();
    if (p1 == 1) {
        words += QLatin1String(kTeen[p2]);
    } else {
        words += QLatin1String(kTens[p1]);
        words += QLatin1String(kUnit[p2]);
    }
    return words + QStringLiteral(" Paise only");
}

QString AmountInWords(double amount) { return AmountInWords(plat::Decimal::fromDouble(amount)); }

void SelectAllText(QLineEdit* box)
{
    if (box) box->setSelection(0, int(box->text().size()));
}

QPoint CentredPosition(const QSize& client, const QSize& window)
{
    return {(client.width() - window.width()) / 2, (client.height() - window.height()) / 2};
}

void CentreForm(QWidget* form)
{
    if (!form) return;
    if (plat::MainWindowServices* main = plat::mainWindow()) {
        main->centre(form);
        return;
    }
    QSize client;
    if (QWidget* parent = form->parentWidget())
        client = parent->size();
    else if (QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
        client = screen->availableSize();
    // move() places the outer frame, hence frameGeometry() rather than the size of the inner area.
    form->move(CentredPosition(client, form->frameGeometry().size()));
}

void CentreOnFirstShow(QWidget* form)
{
    // A filter of the screen's own that centres it at its first Show and then goes.
    class Once : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                // Removed before centring, so later shows leave the form where the user put it.
                watched->removeEventFilter(this);
                CentreForm(static_cast<QWidget*>(watched));
                // The filter is still running its own method here, so it cannot be deleted at
                // once.
                deleteLater();
            }
            return false;
        }
    };
    // The form owns the filter, which therefore goes with it even if it is never shown.
    form->installEventFilter(new Once(form));
}

} // namespace mdlSotrava
