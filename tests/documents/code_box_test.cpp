// The code box binding on a plain window (it belongs to no frame): F1 as a key on the
// focused box opens the picker with the query of that moment, the pick fills code,
// name and serial number, typing parts them, leaving the box looks a typed code up,
// and check() refuses in order.
#include <QLabel>
#include <QLineEdit>

#include "probe_document.h"

using probe::DocumentTest;

namespace {

// A window with an agent code box, its name, a serial number label and a box after it.
struct AgentWindow {
    QWidget window;
    QLineEdit* code = new QLineEdit(&window);
    QLineEdit* name = new QLineEdit(&window);
    QLabel* serial = new QLabel(&window);
    QLineEdit* after = new QLineEdit(&window);
    common::CodeBox* box = nullptr;
    int taken = 0;
    QStringList queriedWith;  // the code box's text each time the picker's query was built

    explicit AgentWindow(bool lookup = true, const QString& unknown = probe::kUnknownAgent)
    {
        code->setObjectName(QStringLiteral("code"));
        name->setObjectName(QStringLiteral("name"));
        after->setObjectName(QStringLiteral("after"));
        plat::installEntryKeys(&window);
        common::CodeBoxSpec s;
        s.box = code;
        s.name = name;
        s.fills = {{serial, 3}};
        s.picker = {[this] {
                        queriedWith << code->text();
                        return probe::ProbeDocument::agentQuery(code->text(), true);
                    },
                    3, QStringLiteral("Agents"), 5000,
                    {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")}, {0, {}}}};
        if (lookup) s.lookup = [](const QString& c) { return probe::ProbeDocument::agentQuery(c, false); };
        s.msgUnknown = unknown;
        s.noCode = {QStringLiteral("no code")};
        s.noName = {QStringLiteral("no name"), name};
        s.onTaken = [this] { ++taken; };
        box = new common::CodeBox(std::move(s), &window);
    }
    QStringList shown() const { return {code->text(), name->text(), serial->text()}; }
};

} // namespace

TEST_F(DocumentTest, F1OnTheCodeBoxPicksWithTheQueryOfThatMoment)
{
    AgentWindow w;
    probe::activate(&w.window, w.code);
    probe::type(w.code, QStringLiteral("A00"));
    probe::whenPickerOpens([](frmListView& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Agents"));
        EXPECT_EQ(f.filledRows(), 2) << "this unit's agents only";
        f.txtSearch->setText(QStringLiteral("bab"));
        f.txtSearch_Return();
    });
    probe::key(w.code, Qt::Key_F1);
    EXPECT_EQ(w.queriedWith, QStringList{QStringLiteral("A00")});
    EXPECT_EQ(w.shown(), (QStringList{QStringLiteral("A002"), QStringLiteral("Babu"), QStringLiteral("S2")}));
    EXPECT_EQ(w.box->row()->column(3), QStringLiteral("S2"));
    EXPECT_EQ(w.taken, 1);
    EXPECT_EQ(w.window.focusWidget(), w.code) << "F1 leaves the focus in the box";

    // A key typed in the box parts the code from its name and serial number.
    probe::key(w.code, Qt::Key_Backspace);
    EXPECT_EQ(w.shown(), (QStringList{QStringLiteral("A00"), QString(), QString()}));
    EXPECT_FALSE(w.box->row().has_value());

    // A picker whose query finds nothing opens no window and empties the boxes.
    probe::type(w.code, QStringLiteral("X"));
    probe::key(w.code, Qt::Key_F1);
    EXPECT_EQ(w.shown(), (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(DocumentTest, LeavingTheBoxLooksATypedCodeUp)
{
    struct Case {
        const char* what;
        bool lookup;
        QString unknownMessage;
        const char* typed;
        QStringList shown;      // code, name, serial after leaving
        QStringList messages;
        const char* focus;      // where the focus is afterwards (Enter moves on to the name box)
    };
    const std::vector<Case> cases = {
        {"a known code", true, probe::kUnknownAgent, "a001",
         {QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1")}, {}, "name"},
        {"an unknown code with a message", true, probe::kUnknownAgent, "Z9", {QStringLiteral("Z9"), QString(), QString()},
         {probe::kUnknownAgent}, "code"},
        {"another unit's agent", true, probe::kUnknownAgent, "A003", {QStringLiteral("A003"), QString(), QString()},
         {probe::kUnknownAgent}, "code"},
        {"an unknown code without a message", true, QString(), "Z9", {QStringLiteral("Z9"), QString(), QString()}, {},
         "name"},
        {"a box that looks nothing up", false, probe::kUnknownAgent, "A001", {QStringLiteral("A001"), QString(), QString()},
         {}, "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::prompter().clear();
        AgentWindow w(c.lookup, c.unknownMessage);
        probe::activate(&w.window, w.code);
        probe::type(w.code, QString::fromLatin1(c.typed));
        probe::key(w.code, Qt::Key_Return);
        EXPECT_EQ(w.shown(), c.shown);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>(c.messages.begin(), c.messages.end()));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
    }

    // Leaving by a click elsewhere looks up too; a code set by the program is left alone.
    AgentWindow w;
    probe::activate(&w.window, w.code);
    probe::type(w.code, QStringLiteral("A002"));
    w.after->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.name->text(), QStringLiteral("Babu"));
    w.code->setText(QStringLiteral("A001"));
    EXPECT_TRUE(w.name->text().isEmpty());
    w.code->setFocus();
    w.after->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.name->text().isEmpty());
}

TEST_F(DocumentTest, TheCodeBoxChecksCodeThenName)
{
    AgentWindow w;
    probe::activate(&w.window, w.after);
    EXPECT_FALSE(w.box->check());
    w.code->setText(QStringLiteral("  A001 "));
    EXPECT_FALSE(w.box->check());
    w.box->take(PickedRow{{QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1")}});
    EXPECT_TRUE(w.box->check());
    EXPECT_EQ(testenv::prompter().texts(), (std::vector<QString>{QStringLiteral("no code"), QStringLiteral("no name")}));
    EXPECT_EQ(QApplication::focusWidget(), w.name) << "the refusal's own focus";
}
