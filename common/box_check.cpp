/*
 * Hangs each check under its box as a named child object and finds it again by that name. Every
 * new check takes the next number of one shared counter. Running a screen's checks sorts by that
 * number, since the object tree follows parents, not the order of setting.
 */
#include "common/box_check.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace common {

namespace {
/// The check, a child of its box: it goes with the box.
class BoxCheck : public QObject {
public:
    BoxCheck(QWidget* box, std::function<bool()> check, quint64 order)
        : QObject(box), check_(std::move(check)), order_(order)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    bool passes() const { return !check_ || check_(); }
    quint64 order() const { return order_; }
    static constexpr const char* kName = "sotrava-box-check";

private:
    std::function<bool()> check_;
    quint64 order_;
};

BoxCheck* checkOf(const QWidget* box)
{
    return box ? box->findChild<BoxCheck*>(QString::fromLatin1(BoxCheck::kName), Qt::FindDirectChildrenOnly)
               : nullptr;
}
} // namespace

void setBoxCheck(QWidget* box, std::function<bool()> check)
{
    if (!box) return;
    static quint64 counter = 0;
    // Without this the box would hold two children of one name. A box set again also moves to the
    // end of the order.
    delete checkOf(box);
    new BoxCheck(box, std::move(check), ++counter);
}

bool passesBoxCheck(QWidget* box)
{
    const BoxCheck* c = checkOf(box);
    return !c || c->passes();
}

bool passesBoxChecks(QWidget* screen)
{
    if (!screen) return true;
    // The checks found by name: the class has no meta-object of its own.
    QList<QPointer<BoxCheck>> checks;
    for (QObject* o : screen->findChildren<QObject*>(QString::fromLatin1(BoxCheck::kName)))
        checks << static_cast<BoxCheck*>(o);
    std::sort(checks.begin(), checks.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
    // A check may run code that deletes another box; its QPointer is then null and the entry is
    // skipped.
    for (const QPointer<BoxCheck>& c : checks)
        if (c && !c->passes()) return false;
    return true;
}

} // namespace common
