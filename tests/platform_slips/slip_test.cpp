// Designed slips: laying records out into pages, the PDF read back, the Malayalam
// face, the layout's faults, a report's rows from its query, and the viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <stdexcept>

#include "platform/settings.h"
#include "platform/slip_render.h"
#include "platform/slip_viewer.h"
#include "tests/platform_slips/example_slip.h"
#include "tests/platform_slips/pdf_text.h"
#include "tests/support/test_env.h"

using namespace plat;

namespace {

// The name alone decides the path, so a test can write a file and later find it again by the same
// name, as the first test does with slip.pdf.
QString pdfPath(const QString& name)
{
    const QString dir = testenv::tempFolder() + QStringLiteral("/slips");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// The texts of a page of the PDF in one line each, to compare with what was laid out.
QStringList drawn(const testpdf::Page& page) { return page.strings(); }

// The settings of the Malayalam face, put back after each test.
class MalayalamSettings {
public:
    MalayalamSettings(const QString& family, const QString& size)
    {
        Settings::Set(QStringLiteral("Fonts"), QStringLiteral("Malayalam"), family);
        Settings::Set(QStringLiteral("Fonts"), QStringLiteral("MalayalamSize"), size);
    }
    // Writes empty strings, not the values found at construction. Two of these must therefore not
    // overlap, because the inner one would clear the outer one's settings when it ends.
    ~MalayalamSettings()
    {
        Settings::Set(QStringLiteral("Fonts"), QStringLiteral("Malayalam"), QString());
        Settings::Set(QStringLiteral("Fonts"), QStringLiteral("MalayalamSize"), QString());
    }
};

// The print dialog's stand-in: counts the copies asked for and the pages each had.
class PrintDialogStandIn {
public:
    // Installs a handler in place of the current one and keeps the old one for the destructor. The
    // handler captures this, so the object has to stay where it is for as long as it is installed.
    PrintDialogStandIn()
    {
        old_ = exchangeSlipPrintDialog([this](const SlipDocument& doc, QWidget* parent) {
            pages.push_back(doc.pageCount());
            parents.push_back(parent);
            return true;
        });
    }
    ~PrintDialogStandIn() { exchangeSlipPrintDialog(std::move(old_)); }
    // One entry for each print request, in step with parents: the same index in both describes the
    // same request.
    std::vector<int> pages;
    std::vector<QWidget*> parents;

private:
    SlipPrintDialog old_;
};

} // namespace

// ---------------------------------------------------------------------------------
// Pages

TEST(SlipPages, TwoSlipsReadBackFromThePdfAsLaidOut)
{
    MalayalamSettings face(QStringLiteral("Rachana"), QString());
    // Side by side on one A4 sheet, and on slip-sized paper one to a page.
    plat::SlipLayout slipPaper = testslip::exampleSlip();
    // The paper is one cell of 5233 by 2700 twips, plus the 900 of the header and 1440 for the
    // margins each way. That makes 6673 by 5040 twips, room for a single slip.
    slipPaper.page = QSize(5233 + 1440, 2700 + 900 + 1440);
    slipPaper.across = 1;
    struct Case {
        const char* name;
        plat::SlipLayout layout;
        int pages;
    } cases[] = {{"a4", testslip::exampleSlip(), 1}, {"slip", slipPaper, 2}};
    for (const Case& c : cases) {
        // Names the layout in failure messages, which otherwise would not tell which pass of the
        // loop they come from.
        SCOPED_TRACE(c.name);
        const SlipDocument doc(c.layout, testslip::twoSlips());
        ASSERT_EQ(doc.pageCount(), c.pages);
        const QString path = pdfPath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        QString why;
        ASSERT_TRUE(renderSlipsPdf(doc, path, &why)) << qPrintable(why);
        const QList<testpdf::Page> pdf = testpdf::readPdf(path);
        // Has to be an ASSERT, because readPdf returns an empty list on failure and at(0) below
        // needs a page.
        ASSERT_EQ(pdf.size(), c.pages);
        // A point is 20 twips, so the slip paper should read back as about 333.65 by 252 points.
        // The tolerance of one point allows for rounding of the page size.
        EXPECT_NEAR(pdf.at(0).size.width(), c.layout.page.width() / 20.0, 1.0);
        EXPECT_NEAR(pdf.at(0).size.height(), c.layout.page.height() / 20.0, 1.0);
        // The lists are compared whole, so a text that is missing, doubled or drawn out of order
        // fails as well as one that is misspelt.
        for (int p = 0; p < c.pages; ++p) EXPECT_EQ(drawn(pdf.at(p)), doc.page(p).texts()) << "page " << p + 1;
    }
    // What the pages say, read from the PDF of slip-sized paper.
    const QList<testpdf::Page> pdf = testpdf::readPdf(pdfPath(QStringLiteral("slip.pdf")));
    ASSERT_EQ(pdf.size(), 2);
    const QStringList first = drawn(pdf.at(0));
    const QStringList second = drawn(pdf.at(1));
    // The loop above compares the PDF with the document it was made from, so a text wrong in both
    // would pass there. This list is written out by hand and pins the wording and the drawing
    // order themselves.
    EXPECT_EQ(first, (QStringList{"Bundle Slips", "Vehicle: KL-05 Van", "Date: 18-12-25", "Page 1 of 2", "Ravi Varma",
                                  "Kottayam", "Route: North Route", "Copies 50", "Bundle 1 of 2", "A101", "18-12-25"}));
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2 of 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("Copies 6")));
    EXPECT_TRUE(second.contains(QStringLiteral("Bundle 2 of 2")));
    // The name and place in the Malayalam face, the rest in the face standing for Arial.
    for (const testpdf::DrawnText& t : pdf.at(0).texts) {
        const bool malayalam = t.text == QLatin1String("Ravi Varma") || t.text == QLatin1String("Kottayam");
        // Comparing the two booleans tests both directions: the name and place must be in Rachana,
        // and no other text may be. contains() is used because a PDF font name may carry a tag or
        // style around the face's name.
        EXPECT_EQ(t.font.contains(QLatin1String("Rachana")), malayalam) << qPrintable(t.text + " in " + t.font);
    }
}

TEST(SlipPages, APrinterGetsThePagesAtItsOwnResolution)
{
    // Printed through Qt's PDF printer, as "Print to File" of the print dialog does.
    plat::SlipLayout layout = testslip::exampleSlip();
    layout.page = QSize(5233 + 1440, 2700 + 900 + 1440);
    layout.across = 1;
    const SlipDocument doc(layout, testslip::twoSlips());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath(QStringLiteral("printed.pdf")));
    // There are 1440 twips to the inch, so 6673 by 5040 becomes roughly 4.63 by 3.5 inches.
    printer.setPageSize(QPageSize(QSizeF(layout.page) / 1440.0, QPageSize::Inch));
    // Puts the painter's origin at the corner of the paper instead of the printable area. The
    // layout counts its own margins in, so the printer's must not be added to them.
    printer.setFullPage(true);
    ASSERT_TRUE(printSlips(doc, printer));
    const QList<testpdf::Page> pdf = testpdf::readPdf(pdfPath(QStringLiteral("printed.pdf")));
    ASSERT_EQ(pdf.size(), 2);
    // The texts must match the document's own here too, although this path goes through a QPrinter
    // and not through renderSlipsPdf.
    for (int p = 0; p < 2; ++p) EXPECT_EQ(drawn(pdf.at(p)), doc.page(p).texts()) << "page " << p + 1;
    // On paper of the slip's size (in points, 20 twips each).
    EXPECT_NEAR(pdf.at(0).size.width(), layout.page.width() / 20.0, 1.0);
    EXPECT_NEAR(pdf.at(0).size.height(), layout.page.height() / 20.0, 1.0);
}

TEST(SlipPages, CellsFillAcrossThenDownAndPagesFollow)
{
    plat::SlipLayout layout = testslip::exampleSlip(); // 2 across, 5 down: 10 to a page
    plat::SlipData data = testslip::twoSlips();
    // Only the records are replaced, so the text objects of the example, such as the date, remain
    // for the layout to use.
    data.records.clear();
    for (int i = 1; i <= 23; ++i)
        data.records.append({QStringLiteral("A%1").arg(i), QString(), QString(), QString(), QString::number(i),
                             QStringLiteral("1"), QStringLiteral("1")});
    const SlipDocument doc(layout, data);
    // 23 records at ten to a page fill two pages and leave three records for the third.
    EXPECT_EQ(doc.perPage(), 10);
    ASSERT_EQ(doc.pageCount(), 3);
    // Where each record's box stands: left margin 720, cells 5233 wide; below the
    // header (720 + 900), cells 2700 high.
    struct Where {
        // The page counts from 0 and the record from 1, matching doc.page() and the codes A1 to
        // A23. The 60 added to each expected position is the box's offset inside its cell.
        int page, record;
        QPoint box;
    } const boxes[] = {{0, 1, {720 + 60, 1620 + 60}},
                       {0, 2, {720 + 5233 + 60, 1620 + 60}},
                       {0, 3, {720 + 60, 1620 + 2700 + 60}},
                       {0, 10, {720 + 5233 + 60, 1620 + 4 * 2700 + 60}},
                       {2, 21, {720 + 60, 1620 + 60}},
                       {2, 23, {720 + 60, 1620 + 2700 + 60}}};
    for (const Where& w : boxes) {
        const SlipPage& page = doc.page(w.page);
        // The slot is the record's place on its page, from 0. Record 10 has slot 9, the right cell
        // of the fifth row; record 23 has slot 2, the left cell of the second row.
        const int slot = (w.record - 1) % 10;
        const int detailItems = int(layout.detail.items.size());
        // The page's pieces are expected as the header's, one for each item, and then those of
        // each cell in turn. For slot 2 the index is the header's item count plus twice the
        // detail's.
        const SlipPiece& box = page.pieces.at(int(layout.pageHeader.items.size()) + slot * detailItems);
        EXPECT_EQ(box.kind, SlipItem::Kind::Box) << w.record;
        EXPECT_EQ(box.rect.topLeft(), w.box) << w.record;
        // Piece 6 of a cell is the one that shows the code, so the box checked above is tied to
        // the record it belongs to.
        EXPECT_EQ(page.pieces.at(int(layout.pageHeader.items.size()) + slot * detailItems + 6).text,
                  QStringLiteral("A%1").arg(w.record));
    }
    EXPECT_TRUE(doc.page(2).texts().contains(QStringLiteral("Page 3 of 3")));
    // count() matches whole strings, so the header's "Date: 18-12-25" is not included and the
    // three come from records 21 to 23.
    EXPECT_EQ(doc.page(2).texts().count(QStringLiteral("18-12-25")), 3) << "the date on each of three slips";
}

TEST(SlipPages, HeaderAndFooterShowTheFieldsOfThePagesFirstAndLastRecord)
{
    plat::SlipLayout layout;
    layout.name = QStringLiteral("TripSheet");
    layout.fields = {QStringLiteral("code"), QStringLiteral("vehicle")};
    // With no margins, the 500 each for header and footer leave 2000 of the 3000 twips, which is
    // five lines of 400.
    layout.page = QSize(4000, 3000);
    layout.margins = QMargins(0, 0, 0, 0);
    layout.pageHeader = {500, {SlipItem::text(QStringLiteral("{vehicle}: from {code}"), {0, 0, 4000, 400})}};
    // Doubled braces stand for literal ones. "{{{PageNumber}}}" is therefore an opening brace, the
    // field and a closing brace, and prints as {1} on the first page.
    layout.pageFooter = {500, {SlipItem::text(QStringLiteral("to {code} {{{PageNumber}}}"), {0, 0, 4000, 400})}};
    layout.detail = {400, {SlipItem::field(QStringLiteral("code"), {0, 0, 4000, 400})}}; // 5 lines a page
    plat::SlipData data;
    for (int i = 1; i <= 7; ++i) data.records.append({QStringLiteral("C%1").arg(i), QStringLiteral("Van")});
    const SlipDocument doc(layout, data);
    ASSERT_EQ(doc.pageCount(), 2);
    // The header takes its fields from the first record on the page and the footer from the last,
    // here C1 and C5. On the second page these are C6 and C7.
    EXPECT_EQ(doc.page(0).texts(), (QStringList{"Van: from C1", "C1", "C2", "C3", "C4", "C5", "to C5 {1}"}));
    EXPECT_EQ(doc.page(1).texts(), (QStringList{"Van: from C6", "C6", "C7", "to C7 {2}"}));
    // The footer starts at 3000 - 500 = 2500, although the two lines on this page end at 500 + 2 *
    // 400 = 1300. It does not move up to follow a short page.
    EXPECT_EQ(doc.page(1).pieces.last().rect.top(), 2500) << "the footer stands at the foot of the page";

    // No records: one page of the header and footer, their fields empty.
    const SlipDocument empty(layout, SlipData{});
    ASSERT_EQ(empty.pageCount(), 1);
    // The fixed words and the page number are still drawn. Only the record fields become empty,
    // which leaves the two spaces in "to  {1}".
    EXPECT_EQ(empty.page(0).texts(), (QStringList{": from ", "to  {1}"}));
    // A label draws braces as they stand.
    EXPECT_EQ(SlipItem::label(QStringLiteral("{code}"), {}).pattern, QStringLiteral("{{code}}"));
}

TEST(SlipPages, ALayoutThatDoesNotHoldTogetherIsRefusedNamingTheFault)
{
    // Each case makes a sound layout and its data faulty in one respect. The fault is a part of
    // the message, so the test holds the wording that names the culprit and not merely the fact of
    // a refusal.
    struct Case {
        const char* fault;
        std::function<void(plat::SlipLayout&, plat::SlipData&)> change;
    } const cases[] = {
        {"\"{nmae}\" is neither a field nor a text object",
         [](auto& l, auto&) { l.detail.items.append(SlipItem::field(QStringLiteral("nmae"), {})); }},
        {"an unclosed \"{\"", [](auto& l, auto&) { l.detail.items.append(SlipItem::text(QStringLiteral("{code"), {})); }},
        {"a lone \"}\"", [](auto& l, auto&) { l.pageHeader.items.append(SlipItem::text(QStringLiteral("a}"), {})); }},
        {"no text object \"DayText\"", [](auto&, auto& d) { d.texts.insert(QStringLiteral("DayText"), {}); }},
        {"record 2 has 6 values for 7 fields", [](auto&, auto& d) { d.records[1].removeLast(); }},
        {"the name \"code\" is given twice", [](auto& l, auto&) { l.textObjects << QStringLiteral("code"); }},
        {"3 detail cells of 5233 twips do not fit across 10466",
         [](auto& l, auto&) {
             // Three cells of 5233 need 15699 twips, more than the 10466 quoted in the message,
             // which is the width of two.
             l.across = 3;
             l.detailWidth = 5233;
         }},
        {"no detail cell fits between the page header and footer", [](auto& l, auto&) { l.pageFooter.height = 12000; }},
        {"the detail has items but no height", [](auto& l, auto&) { l.detail.height = 0; }},
        {"its detail has no height",
         [](auto& l, auto&) {
             // The case before this one keeps the items and sets only the height to 0. With the
             // items gone too, a different message is expected.
             l.detail.height = 0;
             l.detail.items.clear();
         }},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case, so that one case's fault cannot carry over and be reported
        // in place of the next.
        plat::SlipLayout layout = testslip::exampleSlip();
        plat::SlipData data = testslip::twoSlips();
        c.change(layout, data);
        try {
            SlipDocument doc(layout, data);
            // Reached only when the constructor throws nothing. An exception of another type is
            // not caught below and fails the test through GoogleTest.
            ADD_FAILURE() << "accepted: " << c.fault;
        } catch (const std::logic_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.fault))) << e.what();
            // The layout's name comes first in the message, so a fault can be traced to the layout
            // it lies in.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QLatin1String("ExampleSlip: "))) << e.what();
        }
    }
}

TEST(SlipPages, MalayalamItemsTakeTheSettingsFaceAndScaleWithItsSize)
{
    struct Case {
        const char* family;
        const char* size;
        QString face;
        // A 10-point item is 200 twips. A setting of 11.7 scales it by 11.7 / 9.75 = 1.2 to 240,
        // while an empty or unreadable setting leaves it at 200.
        int pixels; // twips, for a 10-point item
    } const cases[] = {
        {"", "", QStringLiteral("Rachana"), 200},
        {"Meera", "", QStringLiteral("Meera"), 200},
        {"Meera", "11.7", QStringLiteral("Meera"), 240},
        {"", "nonsense", QStringLiteral("Rachana"), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + "/" + c.size);
        // Lives for one pass of the loop, so the settings are cleared again before the next case
        // writes its own.
        MalayalamSettings face(QString::fromLatin1(c.family), QString::fromLatin1(c.size));
        const QFont f = slipFont({.points = 10, .malayalam = true});
        EXPECT_EQ(f.family(), c.face);
        EXPECT_EQ(f.pixelSize(), c.pixels);
        // Checked while the Malayalam settings are in force, which shows that they reach only
        // items marked as malayalam.
        EXPECT_EQ(slipFont({.points = 10}).family(), QStringLiteral("Arial")) << "other items keep their face";
    }
    // In the PDF: the name (16 points) in Meera at 16 x 11.7 / 9.75 = 19.2 points.
    MalayalamSettings face(QStringLiteral("Meera"), QStringLiteral("11.7"));
    const QString path = pdfPath(QStringLiteral("meera.pdf"));
    ASSERT_TRUE(renderSlipsPdf(SlipDocument(testslip::exampleSlip(), testslip::twoSlips()), path));
    const QList<testpdf::Page> pdf = testpdf::readPdf(path);
    ASSERT_EQ(pdf.size(), 1);
    // Without this flag the loop would pass quietly if the name were not drawn at all.
    bool found = false;
    for (const testpdf::DrawnText& t : pdf.at(0).texts)
        if (t.text == QLatin1String("Ravi Varma")) {
            found = true;
            EXPECT_TRUE(t.font.contains(QLatin1String("Meera"))) << qPrintable(t.font);
            // The size reads back in the page's own units, which are twips here: 19.2 * 20 = 384.
            EXPECT_EQ(t.size, 384.0); // twips
        }
    EXPECT_TRUE(found);
}

TEST(SlipPages, APdfThatCannotBeWrittenSaysSo)
{
    QString why;
    // The folder does not exist, so the file cannot be created. The reason handed back has to name
    // the path that was asked for.
    EXPECT_FALSE(renderSlipsPdf(SlipDocument(testslip::exampleSlip(), testslip::twoSlips()),
                                QStringLiteral("/nonexistent-folder/slips.pdf"), &why));
    EXPECT_TRUE(why.contains(QLatin1String("/nonexistent-folder/slips.pdf"))) << qPrintable(why);
}

// ---------------------------------------------------------------------------------
// A report from its query

class SlipReports : public testenv::DbTest {
protected:
    // Two bundles of one agent and one of another, in the order of the field list;
    // `where` narrows them.
    SlipReport report(const QString& where = QStringLiteral("1 = 1")) const
    {
        SlipReport r;
        r.layout = testslip::exampleSlip();
        // The outer query leaves out n, which serves only to order the rows, and lists its columns
        // in the order of the layout's fields. The NULL route and the DECIMAL(18,6) copies are
        // there to test how such values turn into text.
        r.sql = QStringLiteral(
                    "SELECT code, name, place, route, copies, bundle, bundles FROM ("
                    " SELECT 1 AS n, 'A101' AS code, 'Ravi Varma' AS name, 'Kottayam' AS place,"
                    "  NULL AS route, CAST(50 AS DECIMAL(18,6)) AS copies, 1 AS bundle, 2 AS bundles"
                    " UNION ALL SELECT 2, 'A101', 'Ravi Varma', 'Kottayam', NULL, 6, 2, 2"
                    " UNION ALL SELECT 3, 'B202', 'Mini', 'Pala', 'South', 30, 1, 1) AS slips"
                    " WHERE %1 ORDER BY n")
                    .arg(where);
        r.texts = {{QStringLiteral("DateText"), QStringLiteral("18-12-25")}};
        return r;
    }
};

TEST_F(SlipReports, TheQuerysColumnsFillTheFieldsInOrder)
{
    SlipReport r = report(QStringLiteral("code = ?"));
    // Supplies the value for the "?" in the condition, which narrows the rows to the two of A101.
    r.binds = {QStringLiteral("A101")};
    const SlipData data = readSlipData(db(), r);
    // NULL becomes an empty string, and the copies lose the decimals that their SQL type gives
    // them: 50 and 6, not 50.000000 and 6.000000.
    EXPECT_EQ(data.records, (QList<QStringList>{{"A101", "Ravi Varma", "Kottayam", "", "50", "1", "2"},
                                                {"A101", "Ravi Varma", "Kottayam", "", "6", "2", "2"}}));
    EXPECT_EQ(data.texts.value(QStringLiteral("DateText")), QStringLiteral("18-12-25"));

    // Columns are matched to fields by position, so a query with too few of them must be refused,
    // not leave fields unfilled.
    r.sql = QStringLiteral("SELECT 'A101', 'Ravi Varma'");
    EXPECT_THROW(readSlipData(db(), r), std::logic_error) << "two columns for seven fields";
}

TEST_F(SlipReports, NoRowsSaysSoUnderTheCallersCaptionAndOpensNothing)
{
    PrintDialogStandIn printer;
    // Taken before the call, so the later comparison does not depend on windows that may be open
    // already.
    const size_t open = testenv::mainWindow().children.size();
    EXPECT_TRUE(showSlipReport(db(), report(QStringLiteral("code = 'none'")), QStringLiteral("Slip Options"),
                               QStringLiteral("Bundle Slips"))
                    .isNull());
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, QStringLiteral("No records found"));
    EXPECT_EQ(testenv::prompter().shown[0].title, QStringLiteral("Slip Options"));
    EXPECT_EQ(testenv::prompter().shown[0].icon, Icon::Information);
    EXPECT_EQ(testenv::mainWindow().children.size(), open);
    EXPECT_TRUE(printer.pages.empty());
}

TEST_F(SlipReports, EachReportOpensAViewerOfItsOwnAndPrintsOneCopy)
{
    PrintDialogStandIn printer;
    const QString caller = QStringLiteral("Slip Options");
    const QString caption = QStringLiteral("Bundle Slips");
    // A QPointer becomes null when its viewer is deleted, so the checks after Esc can be made
    // whether the viewer was deleted or only hidden.
    const QPointer<SlipViewer> first = showSlipReport(db(), report(QStringLiteral("code = 'A101'")), caller, caption);
    const QPointer<SlipViewer> second = showSlipReport(db(), report(), caller, caption);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible()) << "both stand open";
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Bundle Slips"));
    // The condition gives the first report the two slips of A101, while the second has all three
    // rows. Each viewer must therefore hold its own document.
    EXPECT_EQ(first->document().page(0).texts().count(QStringLiteral("Ravi Varma")), 2);
    EXPECT_EQ(second->document().page(0).texts().count(QStringLiteral("Mini")), 1);
    // One copy each, through the dialog over its viewer.
    EXPECT_EQ(printer.pages, (std::vector<int>{1, 1}));
    EXPECT_EQ(printer.parents, (std::vector<QWidget*>{first.data(), second.data()}));
    EXPECT_TRUE(testenv::prompter().shown.empty());

    // Esc closes the one it is pressed in; Print prints again.
    testenv::pressKey(first, first->view(), Qt::Key_Escape);
    // Closing may delete the viewer or just hide it, and either counts. The pointer is tested
    // first so that a deleted viewer is not asked whether it is visible.
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_TRUE(second->isVisible());
    testenv::click(second->CmPrint);
    EXPECT_EQ(printer.pages.size(), 3u);
    // Deleting a null pointer does nothing, so this holds even if Esc has already deleted the
    // first viewer.
    delete first.data();
    delete second.data();
}

// ---------------------------------------------------------------------------------
// The viewer

namespace {

// The main window's client area, as far as the viewer uses it.
class MdiStandIn : public testenv::FakeMainWindow {
public:
    // Takes the main window's place for the length of the test. The previous one is read before
    // setMainWindow replaces it, and the destructor puts it back.
    MdiStandIn() : before_(mainWindow()) { setMainWindow(this); }
    ~MdiStandIn() override { setMainWindow(before_); }
    QMdiArea area;
    QWidget* showChild(const QString&, const std::function<QWidget*()>& make, bool) override
    {
        QWidget* w = make();
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Closes the frame once its viewer is gone, so no empty subwindow is left. The connection
        // is queued because destroyed is emitted in the middle of the widget's destruction, which
        // is too early to close its parent.
        QObject::connect(w, &QObject::destroyed, sub, &QMdiSubWindow::close, Qt::QueuedConnection);
        sub->show();
        return w;
    }

private:
    MainWindowServices* before_;
};

} // namespace

TEST(SlipViewerWindow, OpensMaximisedInTheMainWindowSeveralAtOnce)
{
    MdiStandIn main;
    main.area.resize(1000, 700);
    main.area.show();
    // Both viewers share this one document, which is const, so neither can change what the other
    // shows.
    const auto doc = std::make_shared<const SlipDocument>(testslip::exampleSlip(), testslip::twoSlips());
    QPointer<SlipViewer> one = openSlipViewer(doc, QStringLiteral("Bundle Slips"));
    QPointer<SlipViewer> two = openSlipViewer(doc, QStringLiteral("Bundle Slips"));
    QApplication::processEvents();
    ASSERT_TRUE(one && two);
    ASSERT_EQ(main.area.subWindowList().size(), 2);
    // The one in front maximised; the other comes forward maximised in its turn.
    auto* front = qobject_cast<QMdiSubWindow*>(two->parentWidget());
    auto* behind = qobject_cast<QMdiSubWindow*>(one->parentWidget());
    ASSERT_TRUE(front && behind);
    EXPECT_EQ(main.area.activeSubWindow(), front);
    EXPECT_TRUE(front->isMaximized());
    EXPECT_EQ(front->size(), main.area.viewport()->size()) << "it fills the client area";
    // Bringing the other window forward and then the first one back checks that the maximised
    // state follows whichever window is active.
    main.area.setActiveSubWindow(behind);
    EXPECT_TRUE(behind->isMaximized());
    main.area.setActiveSubWindow(front);
    EXPECT_GT(two->view()->height(), two->height() * 3 / 4) << "the pages fill the window below its controls";

    // Esc closes its window alone.
    testenv::pressKey(main.area.window(), two->view(), Qt::Key_Escape);
    QApplication::processEvents();
    // Widgets with WA_DeleteOnClose are deleted through a deferred event, which processEvents()
    // need not deliver here. Sending it explicitly makes sure the viewer is gone before its
    // pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(two.isNull());
    EXPECT_EQ(main.area.subWindowList().size(), 1);
    EXPECT_TRUE(one);
}

TEST(SlipViewerWindow, PagesAreCountedAndTurned)
{
    plat::SlipLayout layout = testslip::exampleSlip();
    plat::SlipData data = testslip::twoSlips();
    // Each pass doubles the list, from 2 to 4 and then to 8.
    for (int i = 0; i < 2; ++i) data.records += data.records; // 8 slips
    layout.pageHeader.height = 12000; // one row of two slips to a page: 4 pages
    SlipViewer viewer(std::make_shared<const SlipDocument>(layout, data), QStringLiteral("Bundle Slips"));
    viewer.resize(900, 650);
    viewer.show();
    QApplication::processEvents();
    EXPECT_EQ(viewer.LbPage->text(), QStringLiteral("Page 1 of 4"));
    EXPECT_FALSE(viewer.CmPrevious->isEnabled());
    viewer.CmNext_Click();
    viewer.CmNext_Click();
    EXPECT_EQ(viewer.LbPage->text(), QStringLiteral("Page 3 of 4"));
    // The view counts pages from 0 and the label from 1, so index 2 goes with "Page 3 of 4".
    EXPECT_EQ(viewer.view()->currentPage(), 2);
    // A zoom keeps the page in view.
    viewer.CbZoom->setCurrentText(QStringLiteral("Whole Page"));
    EXPECT_EQ(viewer.view()->currentPage(), 2);
    // Page 0 is measured although the third is in view. The layout gives all its pages one size,
    // so it stands for the others.
    EXPECT_LE(viewer.view()->pageRect(0).height(), viewer.view()->viewport()->height());
    viewer.resize(900, 400); // and keeps fitting as the window changes
    QApplication::processEvents();
    EXPECT_LE(viewer.view()->pageRect(0).height(), viewer.view()->viewport()->height());
    EXPECT_EQ(viewer.view()->currentPage(), 2);
    viewer.CbZoom->setCurrentText(QStringLiteral("200%"));
    EXPECT_DOUBLE_EQ(viewer.view()->zoom(), 2.0);
    EXPECT_EQ(viewer.view()->currentPage(), 2);
    viewer.CmNext_Click();
    EXPECT_EQ(viewer.LbPage->text(), QStringLiteral("Page 4 of 4"));
    // The last page disables Next just as the first disables Previous, so neither button offers a
    // turn past the ends.
    EXPECT_FALSE(viewer.CmNext->isEnabled());
    viewer.CmPrevious_Click();
    EXPECT_EQ(viewer.LbPage->text(), QStringLiteral("Page 3 of 4"));
}
