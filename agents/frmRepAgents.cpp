/*
 * Shows one agent's arrear statement for a date in two grids and stores the displayed figures as a
 * database row. The two setup methods lay out headings and blank cells; CmShow_Click runs both,
 * has ComputeArrearStatement work out the figures and writes them to fixed cells; CmPrint_Click
 * reads those cells back. The grids thus link showing to storing, and a cell's row and column must
 * agree in all three places.
 */
#include "agents/frmRepAgents.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>

#include "agents/agent_picker.h"
#include "agents/arrear_statement.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/malayalam.h"
#include "common/report_dates.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

using common::monthName;

// A figure the statement does not have gives an empty cell, which on screen stays distinct from a
// true 0. The distinction ends at storing, where numberOf turns the empty cell into 0.
QString figure(const std::optional<plat::Decimal>& f)
{
    return f ? f->toString() : QString();
}

/// A cell's number: an empty cell, or one that is no number, as 0.
plat::Decimal numberOf(const plat::FlexGrid* g, int r, int c)
{
    return plat::Decimal::parse(g->textMatrix(r, c)).value_or(plat::Decimal());
}

// Works on the cell's item, so it is called after setTextMatrix has written the cell; where there
// is no item it does nothing. The other cells keep the grid's Malayalam face.
void setArial(plat::FlexGrid* g, int r, int c)
{
    if (QTableWidgetItem* item = g->item(r, c)) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        item->setFont(f);
    }
}

} // namespace

frmRepAgents::frmRepAgents(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRepAgents"));
    setWindowTitle(QString());
    setFixedSize(plat::twipsToPx(7215), plat::twipsToPx(6540));

    grdMain = new plat::FlexGrid(this);
    grdMain->setObjectName(QStringLiteral("grdMain"));
    grdMain->setGeometry(common::px({120, 60, 6975, 1200}));
    grdMain2 = new plat::FlexGrid(this);
    grdMain2->setObjectName(QStringLiteral("grdMain2"));
    grdMain2->setGeometry(common::px({120, 1320, 6975, 3615}));
    for (plat::FlexGrid* g : {grdMain, grdMain2}) g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* codeLabel = new QLabel(QStringLiteral("Agent Code"), this);
    codeLabel->setGeometry(common::px({60, 5040, 1080, 300}));
    TxAgentCode = new QLineEdit(this);
    TxAgentCode->setObjectName(QStringLiteral("TxAgentCode"));
    TxAgentCode->setGeometry(common::px({1140, 5010, 1000, 330}));
    TxAgentName = new QLineEdit(this);
    TxAgentName->setObjectName(QStringLiteral("TxAgentName"));
    TxAgentName->setGeometry(common::px({2160, 5010, 2800, 330}));
    auto* dateLabel = new QLabel(QStringLiteral("Date"), this);
    dateLabel->setGeometry(common::px({5040, 5040, 450, 300}));
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), {5500, 5010, 1595, 330});
    DtFrom->setDate(QDate::currentDate());

    CmShow = new QPushButton(QStringLiteral("Show - F5"), this);
    CmShow->setObjectName(QStringLiteral("CmShow"));
    CmShow->setGeometry(common::px({1200, 5640, 1500, 450}));
    CmPrint = new QPushButton(QStringLiteral("Print - F7"), this);
    CmPrint->setObjectName(QStringLiteral("CmPrint"));
    CmPrint->setGeometry(common::px({2850, 5640, 1500, 450}));
    CmClose = new QPushButton(QStringLiteral("Close- F9"), this);
    CmClose->setObjectName(QStringLiteral("CmClose"));
    CmClose->setGeometry(common::px({4500, 5640, 1500, 450}));

    agents::AgentPick pick;
    // The scheme is given as a function, not as a value, so that the agent box can ask for the one
    // current at that moment instead of the one current when the window was built.
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    Agent = new common::CodeBox(agents::AgentCodeBox(TxAgentCode, TxAgentName, pick), this);

    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });

    SetupAgentGrid();
    SetupStatementGrid();
}

void frmRepAgents::SetupAgentGrid()
{
    grdMain->clearData();
    grdMain->setRows(4);
    grdMain->setCols(2);
    grdMain->setFixedRows(1);
    grdMain->setColWidthTwips(0, 5000);
    grdMain->setColWidthTwips(1, 2000);
    grdMain->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    grdMain->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    QFont mal = common::MalayalamFont();
    mal.setBold(true);
    mal.setPointSizeF(11.25);
    grdMain->setGridFont(mal);
    // Comes last because it measures what was set above: the number of rows, the row height and
    // the width of the first column.
    fitAgentGrid();
}

void frmRepAgents::fitAgentGrid()
{
    // The heading row and the three rows stand whole in the Malayalam face: the agent
    // grid grows to their height and the statement grid below gives up that room (it
    // keeps more than its ten rows need); with every row in sight no scroll bar takes
    // room, and the second column ends at the grid's right edge (the two columns are a
    // little wider than the grid), so the date, right-aligned, stands whole.
    const QRect agent = common::px({120, 60, 6975, 1200});
    const QRect statement = common::px({120, 1320, 6975, 3615});
    const int gap = statement.top() - agent.bottom();
    // Four rows of, say, 30 pixels and a frame of 1 pixel need 4 * 30 + 2 * 1 = 122 pixels; with a
    // designed height of 80 the grid becomes 122 high. A smaller need leaves the designed height
    // as it is.
    const int rows = grdMain->rows() * grdMain->verticalHeader()->defaultSectionSize() + 2 * grdMain->frameWidth();
    const int height = std::max(agent.height(), rows);
    grdMain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdMain->setGeometry(agent.x(), agent.y(), agent.width(), height);
    const int top = agent.y() + height + gap;
    // QRect::bottom() is the last pixel inside the rectangle, so 1 is added to keep the lower edge
    // where it was. With a bottom of 328 and a new top of 131, the height is 329 - 131 = 198.
    grdMain2->setGeometry(statement.x(), top, statement.width(), statement.bottom() + 1 - top);
    const int inside = agent.width() - 2 * grdMain->frameWidth();
    grdMain->setColumnWidth(1, inside - grdMain->columnWidth(0));
}

// Columns 0 and 2 hold labels, columns 1 and 3 the figures beside them. The month headings come
// from DtFrom as it stands now, so a date has to be set before the call, and a later change of it
// shows at the next CmShow_Click.
void frmRepAgents::SetupStatementGrid()
{
    plat::FlexGrid* g = grdMain2;
    g->clearData();
    g->setFixedRows(0);
    g->setRows(10);
    g->setCols(4);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 4; ++c) g->setTextMatrix(r, c, QString());
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    g->setGridFont(arial);
    g->setColWidthTwips(0, 2000);
    g->setColWidthTwips(1, 1000);
    g->setColWidthTwips(2, 2400);
    const agents::ArrearMonths m = agents::ArrearMonthsFor(DtFrom->date());
    const QString billHeading = monthName(m.bill) + QStringLiteral(" Bill");
    g->setTextMatrix(0, 0, QStringLiteral("Previous Balance:"));
    g->setCellStyle(0, 0, true, true, kBlue);
    g->setTextMatrix(1, 0, billHeading);
    g->setCellStyle(1, 0, true, false, kRed);
    g->setTextMatrix(1, 2, monthName(m.collection) + QStringLiteral(" Collection"));
    g->setCellStyle(1, 2, true, false, kRed);
    const QStringList left{"Opening Balance", "Bill Amount", "Free Commission", "Scheme Commission"};
    // The offset of 2 skips the balance row and the heading row: left[3], the scheme commission,
    // lands in row 5, and right[5], the ledger balance, in row 7. Reordering either list would
    // part the labels from the figures that CmShow_Click writes by row number.
    for (int i = 0; i < left.size(); ++i) g->setTextMatrix(2 + i, 0, left[i]);
    g->setTextMatrix(6, 0, billHeading);
    const QStringList right{"Amount Paid", "Cheque Bounces", "Total Paid", "Previous Balance", "Current Bill Amount",
                            "Ledger Balance"};
    for (int i = 0; i < right.size(); ++i) g->setTextMatrix(2 + i, 2, right[i]);
    g->setTextMatrix(8, 2, monthName(DtFrom->date()));
    g->setCellStyle(8, 2, true, false, kRed);
    g->setTextMatrix(9, 2, QStringLiteral("Amount Paid"));
}

void frmRepAgents::CmShow_Click()
{
    plat::guarded([this] {
        // The layouts are redone before the code is looked at, so an empty code, or a computation
        // that throws, leaves blank figures and not those of the agent shown before.
        SetupAgentGrid();
        SetupStatementGrid();
        const QString code = TxAgentCode->text();
        if (code.isEmpty()) return;
        const auto& c = mdlSotrava::ctx();
        const agents::ArrearStatement st = agents::ComputeArrearStatement(
            plat::Db::shared(), {c.CurrentUnitCode, c.CurrentProductCode, c.CurrentSchemeCode, code, DtFrom->date()});
        grdMain->setTextMatrix(1, 0, code);
        grdMain->setTextMatrix(1, 1, plat::shortDate(DtFrom->date()));
        setArial(grdMain, 1, 0);
        setArial(grdMain, 1, 1);
        grdMain->setTextMatrix(2, 0, st.malName);
        grdMain->setTextMatrix(3, 0, st.malPlace);
        grdMain->setTextMatrix(2, 1, st.unitMalName);

        plat::FlexGrid* g = grdMain2;
        g->setTextMatrix(2, 1, figure(st.opening));
        g->setTextMatrix(3, 1, figure(st.billAmount));
        g->setTextMatrix(4, 1, figure(st.freeCommission));
        g->setTextMatrix(5, 1, figure(st.schemeCommission));
        g->setTextMatrix(6, 1, st.netBill.toString());
        g->setCellStyle(6, 1, true, false, kBlue);
        g->setTextMatrix(2, 3, figure(st.amountPaid));
        g->setTextMatrix(3, 3, figure(st.chequeBounces));
        g->setTextMatrix(4, 3, figure(st.totalPaid));
        g->setTextMatrix(6, 3, figure(st.currentBill));
        // The previous balance appears twice: here with two decimals among the sums on the right,
        // and in the top row through toString(). CmPrint_Click reads the one in the top row.
        g->setTextMatrix(5, 3, st.previousBalance.format(2));
        g->setTextMatrix(0, 1, st.previousBalance.toString());
        g->setTextMatrix(7, 3, st.ledgerBalance.toString());
        g->setTextMatrix(9, 3, st.monthPaid.format(2));
    });
}

// Everything but the unit code is taken from the grid cells, not from the inputs. A code or date
// changed since the last CmShow_Click therefore does not get mixed with the figures of the earlier
// one.
void frmRepAgents::CmPrint_Click()
{
    plat::guarded([this] {
        const plat::FlexGrid* a = grdMain;
        const plat::FlexGrid* g = grdMain2;
        agents::ArrearRow row;
        row.unitCode = mdlSotrava::ctx().CurrentUnitCode;
        row.agentCode = a->textMatrix(1, 0);
        row.agentName = a->textMatrix(2, 0);
        row.agentAddress = a->textMatrix(3, 0);
        row.agentDate = a->textMatrix(1, 1);
        row.previousBalance = numberOf(g, 0, 1);
        // Holds the whole heading, the month name followed by the word Bill; monthName2 likewise
        // ends in Collection, while monthName3 is the bare month name from row 8.
        row.monthName1 = g->textMatrix(1, 0);
        row.openingBal1 = numberOf(g, 2, 1);
        row.billAmount1 = numberOf(g, 3, 1);
        row.freeCommission1 = numberOf(g, 4, 1);
        row.schemeCommission1 = numberOf(g, 5, 1);
        row.monthBill1 = numberOf(g, 6, 1);
        row.monthName2 = g->textMatrix(1, 2);
        row.amountPaid2 = numberOf(g, 2, 3);
        row.chequeBounce2 = numberOf(g, 3, 3);
        row.totalPaid2 = numberOf(g, 4, 3);
        row.currentBillAmount2 = numberOf(g, 6, 3);
        row.ledgerBalance2 = numberOf(g, 7, 3);
        row.monthName3 = g->textMatrix(8, 2);
        row.amountPaid3 = numberOf(g, 9, 3);
        try {
            agents::StoreArrearRow(plat::Db::shared(), row);
        } catch (const plat::DbError& e) {
            plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        }
    });
}
