#pragma once
// A small document described on two probe tables of the tests' own, to try the
// document frame once for every document screen: a header (number from a series of
// its own, date, agent through a code box with its serial number, amount, remarks of
// 12 characters at most, a kind chosen from a list, an urgent tick, a cancel flag)
// and lines (an item code of 8 characters at most, so a longer one fails inside the
// saving transaction, a quantity and a date) entered through "Add To List". The
// agents are the real agent tables'; the probe takes the agent lock when asked to.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "common/code_box.h"
#include "common/context.h"
#include "common/document_frame.h"
#include "common/list_frame.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "tests/support/test_env.h"

// The key path Qt's own test library takes: the shortcut override first (the screen's
// F-keys), then the key itself to the widget.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace probe {

inline const QString kNoAgent = QStringLiteral("Please Enter Agent Code.   ");
inline const QString kNoAmount = QStringLiteral("Receipt amount Cannot be Zero.   ");
inline const QString kNoLines = QStringLiteral("Please enter the details.   ");
inline const QString kNoItem = QStringLiteral("Please Check the Item Code .   ");
inline const QString kUnknownAgent = QStringLiteral("No such agent in this unit.   ");
inline const QString kAgentGone = QStringLiteral("The agent no longer exists.   ");

class ProbeDocument : public common::DocumentFrame {
public:
    explicit ProbeDocument(bool agentLock = false) : DocumentFrame(describe(agentLock))
    {
        using common::Twips;
        addLabel(QStringLiteral("Label1"), QStringLiteral("Number"), {120, 480});
        LbNumber = addLabel(QStringLiteral("LbNumber"), {}, {1500, 450, 2000, 285});
        DtDate = addDateBox(QStringLiteral("DtDate"), {4500, 450, 1500, 285});
        TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1500, 800, 1200, 285});
        TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {2800, 800, 3000, 285});
        LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {6000, 800, 1200, 285});
        TxAmount = addTextBox(QStringLiteral("TxAmount"), {1500, 1150, 1200, 285});
        TxRemarks = addTextBox(QStringLiteral("TxRemarks"), {2800, 1150, 3000, 285});
        CbKind = addList(QStringLiteral("CbKind"), {1500, 1500, 1500, 285},
                         {QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("DD")});
        ChUrgent = addTick(QStringLiteral("ChUrgent"), QStringLiteral("Urgent"), {3200, 1500, 1500, 285});
        TxItem = addTextBox(QStringLiteral("TxItem"), {1500, 1850, 1200, 285});
        TxQty = addTextBox(QStringLiteral("TxQty"), {2800, 1850, 800, 285});
        DtItem = addDateBox(QStringLiteral("DtItem"), {3700, 1850, 1500, 285});

        common::CodeBoxSpec agent;
        agent.box = TxAgentCode;
        agent.name = TxAgentName;
        agent.fills = {{LbSerialNo, 3}};
        agent.picker = {[this] { return agentQuery(TxAgentCode->text(), true); }, 3, QStringLiteral("Agents"), 5000,
                        {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")}, {0, {}}}};
        agent.lookup = [this](const QString& code) { return agentQuery(code, false); };
        agent.msgUnknown = kUnknownAgent;
        agent.noCode = {kNoAgent};
        agent.noName = {kNoAgent};
        Agent = addCodeBox(std::move(agent));
        if (agentLock) useAgentLock(TxAgentCode);

        describeHeader({
            {LbNumber, QStringLiteral("doc_no"), common::Value::Trimmed, {}, false},
            {DtDate, QStringLiteral("doc_date"), common::Value::Trimmed, {}, false},
            {TxAgentCode, QStringLiteral("agent_code")},
            {TxAgentName, {}, common::Value::Trimmed, QStringLiteral("agent_name")},
            {LbSerialNo, QStringLiteral("agent_serialno"), common::Value::Trimmed, {}, false},
            {TxAmount, QStringLiteral("doc_amount"), common::Value::Amount},
            {TxRemarks, QStringLiteral("doc_remarks")},
            {CbKind, QStringLiteral("doc_kind")},
            {ChUrgent, QStringLiteral("doc_urgent")},
        });
        describeChecks({
            common::DocCheck::of(Agent),
            common::DocCheck::when([this] { return plat::leadingNumber(TxAmount->text()).isZero(); }, kNoAmount,
                                   TxAmount),
            common::DocCheck::when([this] { return lineCount() == 0; }, kNoLines, TxItem),
        });
        common::DocDetail detail;
        detail.boxes = {{TxItem, 1}, {TxQty, 2, common::Value::Number}, {DtItem, 3, common::Value::Trimmed, false}};
        detail.checks = {common::DocCheck::blank(TxItem, kNoItem)};
        detail.sameLine = [this](int row) {
            return Lines->textMatrix(row, 1).compare(TxItem->text().trimmed(), Qt::CaseInsensitive) == 0;
        };
        detail.appendAt = {6000, 1850, 1300, 285};
        detail.msgRemove = QStringLiteral("Remove this line?");
        describeDetail(std::move(detail));
        Form_Load();
    }

    QLabel* LbNumber = nullptr;
    QDateEdit* DtDate = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLabel* LbSerialNo = nullptr;
    QLineEdit* TxAmount = nullptr;
    QLineEdit* TxRemarks = nullptr;
    QComboBox* CbKind = nullptr;
    QCheckBox* ChUrgent = nullptr;
    QLineEdit* TxItem = nullptr;
    QLineEdit* TxQty = nullptr;
    QDateEdit* DtItem = nullptr;
    common::CodeBox* Agent = nullptr;

    // What the hooks saw, and a statement to fail on demand.
    int readInside = 0;
    std::vector<QString> saved;
    bool failAfterWrite = false;

    static common::DocumentSpec describe(bool agentLock)
    {
        common::DocumentSpec s;
        s.screenName = QStringLiteral("frmProbeDocument");
        s.caption = QStringLiteral("Probe Document");
        s.title = QStringLiteral("Probe Document");
        s.titleAt = {0, 0, 9000, 345};
        s.widthTwips = 9000;
        s.heightTwips = 7000;
        s.escCloses = true;
        s.newAt = {120, 6400};
        s.editAt = {1300, 6400};
        s.deleteAt = {2480, 6400};
        s.cancelAt = {6400, 6400};
        s.closeAt = {7600, 6400};
        s.table = QStringLiteral("probe_doc");
        s.numberColumn = QStringLiteral("doc_no");
        s.seriesPrefix = QStringLiteral("PRD_");
        s.productColumn = QStringLiteral("doc_product");
        s.editable = true;
        s.deleteButton = true;
        s.cancelFlagColumn = QStringLiteral("doc_cancel");
        s.msgDeleteQuestion = QStringLiteral("Cancel this document?");
        s.msgNotFound = QStringLiteral("No such document in this unit.   ");
        s.agentLock = agentLock;
        s.lines.table = QStringLiteral("probe_doc_line");
        s.lines.numberColumn = QStringLiteral("doc_no");
        s.lines.orderBy = QStringLiteral("line_id");
        s.lines.at = {120, 2300, 8700, 3900};
        s.lines.columns = {{{}, 0, {}},
                           {QStringLiteral("Item"), 1500, QStringLiteral("item_code")},
                           {QStringLiteral("Qty"), 1000, QStringLiteral("item_qty"), common::Value::Number},
                           {QStringLiteral("Date"), 1500, QStringLiteral("item_date"), common::Value::Date}};
        s.lines.maxLines = 5;
        return s;
    }

    static PickerQuery agentQuery(const QString& code, bool prefix)
    {
        const auto& c = mdlSotrava::ctx();
        return {QStringLiteral("SELECT d.agent_code, m.agent_name, d.agent_serialno FROM circ_agentmaster m "
                               "JOIN circ_agentdetails d ON d.unit_code = m.unit_code AND d.agent_serialno = m.agent_serialno "
                               "WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_code LIKE ? "
                               "ORDER BY d.agent_code"),
                {c.CurrentUnitCode, c.CurrentProductCode, prefix ? plat::likePrefix(code.trimmed()) : code.trimmed()}};
    }

    using DocumentFrame::spec_;

protected:
    plat::Rows LoadHeader(const QString& key) override
    {
        const auto& c = mdlSotrava::ctx();
        return db().query(QStringLiteral("SELECT h.*, m.agent_name FROM probe_doc h LEFT JOIN circ_agentmaster m "
                                         "ON m.unit_code = h.unit_code AND m.agent_serialno = h.agent_serialno "
                                         "WHERE h.doc_no = ? AND h.unit_code = ? AND h.doc_product = ?"),
                          {key, c.CurrentUnitCode, c.CurrentProductCode});
    }
    void ReadInside(const plat::Db& db) override
    {
        ++readInside;
        // The agent the document names must still be there when it is saved.
        if (db.query(QStringLiteral("SELECT 1 FROM circ_agentdetails WHERE unit_code = ? AND agent_code = ? FOR UPDATE"),
                     {mdlSotrava::ctx().CurrentUnitCode, Agent->code()})
                .empty())
            throw common::SaveRefused{kAgentGone, TxAgentCode};
    }
    void AfterWrite(const plat::Db& db, const QString&) override
    {
        if (failAfterWrite) db.exec(QStringLiteral("UPDATE no_such_table SET x = 1"));
    }
    void AfterSave(const QString& number) override { saved.push_back(number); }
};

/// A list of probe documents that opens them in the probe screen.
class ProbeDocList : public common::ListFrame {
public:
    int made = 0;
    ProbeDocList() : ListFrame(QStringLiteral("Probe Documents"))
    {
        setColumns({QStringLiteral("key"), QStringLiteral("Number")}, {0, 2000});
        setRecordScreen(QStringLiteral("frmProbeDocument"), [this] {
            ++made;
            return new ProbeDocument;
        });
    }
    using ListFrame::recordScreen;

protected:
    void RefreshList() override
    {
        clearList();
        int n = 0;
        for (const auto& r : plat::Db::shared().query(QStringLiteral("SELECT doc_no FROM probe_doc ORDER BY doc_no")))
            putRow(++n, {r.text(0), r.text(0)});
    }
};

/// Fixture: the probe tables (made once, emptied before each test), a login context
/// in "HQO" as user 7 with product "DLY", the probe series of "HQO" at
/// "HQOPRD00000001", and two agents of "HQO" (A001 Anil, A002 Babu) and one of "KNR".
class DocumentTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        db().execRaw(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS probe_doc (unit_code VARCHAR(20) NOT NULL, doc_no VARCHAR(30) NOT NULL, "
            "doc_product VARCHAR(20) NULL, doc_date DATE NULL, agent_code VARCHAR(20) NULL, "
            "agent_serialno VARCHAR(20) NULL, doc_amount DECIMAL(18,6) NULL, doc_remarks VARCHAR(12) NULL, "
            "doc_kind INT NULL, doc_urgent TINYINT NULL, doc_cancel TINYINT NOT NULL DEFAULT 0, created_by INT NULL, "
            "created_date DATE NULL, created_time TIME NULL, modified_by INT NULL, modified_date DATE NULL, "
            "modified_time TIME NULL, PRIMARY KEY (unit_code, doc_no)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
            "COLLATE=utf8mb4_general_ci"));
        db().execRaw(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS probe_doc_line (line_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
            "unit_code VARCHAR(20) NOT NULL, doc_no VARCHAR(30) NOT NULL, item_code VARCHAR(8) NOT NULL, "
            "item_qty DECIMAL(18,6) NULL, item_date DATE NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
            "COLLATE=utf8mb4_general_ci"));
        db().execRaw(QStringLiteral("DELETE FROM probe_doc"));
        db().execRaw(QStringLiteral("DELETE FROM probe_doc_line"));
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserId = QStringLiteral("7");
        setSeries(QStringLiteral("HQOPRD00000001"));
        addAgent(QStringLiteral("HQO"), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("Anil"));
        addAgent(QStringLiteral("HQO"), QStringLiteral("S2"), QStringLiteral("A002"), QStringLiteral("Babu"));
        addAgent(QStringLiteral("KNR"), QStringLiteral("S3"), QStringLiteral("A003"), QStringLiteral("Kannan"));
    }
    void setSeries(const QString& next)
    {
        db().exec(QStringLiteral("REPLACE INTO numbersetup (no_id, no_value) VALUES ('PRD_HQO', ?)"), {next});
    }
    QString series() const
    {
        return db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'PRD_HQO'")).toString();
    }
    void addAgent(const QString& unit, const QString& serial, const QString& code, const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO circ_agentmaster (unit_code, agent_serialno, agent_name) VALUES (?, ?, ?)"),
                  {unit, serial, name});
        db().exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, "
                                 "agent_product_code, agent_scheme_code) VALUES (?, ?, ?, 'DLY', 'CMB00004')"),
                  {unit, serial, code});
    }
    int docs(const QString& where = QStringLiteral("1 = 1")) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe_doc WHERE ") + where).toInt();
    }
    int lines(const QString& where = QStringLiteral("1 = 1")) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe_doc_line WHERE ") + where).toInt();
    }
    /// Fills a new document: agent A001 taken as the picker gives it, an amount, and
    /// the given lines through "Add To List".
    static void fill(ProbeDocument& d, const QStringList& items, const QString& amount = QStringLiteral("150"))
    {
        d.Agent->take(PickedRow{{QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1")}});
        d.TxAmount->setText(amount);
        for (const QString& item : items) {
            d.TxItem->setText(item);
            d.TxQty->setText(QStringLiteral("2"));
            d.AppendLine();
        }
    }
};

/// Shows a screen and makes it the active window, the focus on `focus`.
inline void activate(QWidget* screen, QWidget* focus)
{
    screen->show();
    QApplication::setActiveWindow(screen);
    focus->setFocus();
    QApplication::processEvents();
}

/// A key pressed on the keyboard while `target` has the focus: the screen's shortcuts
/// see it first, then the control.
inline void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    if (qt_sendShortcutOverrideEvent(target, 0, k, mods, text)) return;
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(target, &release);
}

/// Types a text into the focused box, one key at a time.
inline void type(QWidget* target, const QString& text)
{
    for (QChar ch : text) key(target, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
}

/// Runs `act` on the picker once it is open (the modal loop runs meanwhile).
inline void whenPickerOpens(std::function<void(frmListView&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        if (auto* f = qobject_cast<frmListView*>(QApplication::activeModalWidget())) act(*f);
    });
}

/// Runs pending deletions (a closed screen deletes itself).
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace probe
