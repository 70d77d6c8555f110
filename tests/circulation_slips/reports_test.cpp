// The six slip reports and the routewise screen's two: their rows and text values on
// the small unit, and slips and a trip sheet drawn into PDFs and read back.
#include <QDir>

#include "circulation/slip_reports.h"
#include "platform/slip_render.h"
#include "tests/circulation_slips/slip_fixture.h"
#include "tests/platform_slips/pdf_text.h"

namespace {

using namespace circulation;
using sliptest::S;

// Generates the slips of all four products before each test, because the reports read the stored
// slips and do not make them. The tests then compare each report's rows and texts as data, and
// draw two of the reports into PDFs.
class SlipReportTest : public sliptest::SlipTest {
protected:
    // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no report
    // is compared against half-made slips.
    void SetUp() override
    {
        SlipTest::SetUp();
        for (const char* p : {"DLY", "WKLY", "VSP", "VDLY"}) ASSERT_TRUE(generate(QString::fromLatin1(p)).succeeded());
    }

    // Fills a choice for unit HQO with the fixed date 18 December 2025, on which the expected date
    // texts rest. The product code also serves as the last member, so the product text of a slip
    // reads "DLY" here.
    static SlipChoice choice(const QString& product, const QString& vehicle, const QString& vehicleName = {})
    {
        return {S("HQO"), product, vehicle, vehicleName, QDate(2025, 12, 18), product};
    }

    // Runs the report's query and joins the fields of each record with a bar. Comparing the lists
    // therefore checks the columns, their order and the order of the rows together.
    QStringList records(const plat::SlipReport& report) const
    {
        QStringList out;
        for (const QStringList& r : plat::readSlipData(db(), report).records) out << r.join(QLatin1Char('|'));
        return out;
    }
};

// Each case builds one report and lists its complete rows, so a row too many fails just as a
// missing one does. An empty list means that the report must run and give nothing.
TEST_F(SlipReportTest, EachReportsRowsAndTexts)
{
    // These prefixes hold the agent, name, place and dropping point. What follows differs by
    // report: the Malayalam slips go on with the route's code (R2), the blank ones with its name
    // (South). In "R1|50|120|1|3" the bundle has 50 of the agent's 120 copies and is the first of
    // three.
    const QString a2 = S("A2|m:Ravi|m:Kottayam|കവല|");
    const QString a3 = S("A3|m:Mini|m:Thrissur|ചന്ത|");
    const struct {
        const char* what;
        plat::SlipReport report;
        QStringList rows;
    } cases[] = {
        // The Malayalam slips of a vehicle: the route's code found by its name (the
        // lowest code of "North"); the English agent A1 left out.
        {"Malayalam, DLY, VH1",
         MalayalamSlips(choice(S("DLY"), S("VH1"), S("Van One"))),
         {a2 + S("R2|24|24|1|1"), a3 + S("R1|50|120|1|3"), a3 + S("R1|50|120|2|3"), a3 + S("R1|20|120|3|3")}},
        {"Malayalam, DLY, VH2 (English only)", MalayalamSlips(choice(S("DLY"), S("VH2"))), {}},
        {"Malayalam, VDLY: every slip of the vehicle",
         MalayalamSlips(choice(S("VDLY"), S("VHD"))),
         {S("E1|m:Deepa|m:X|സന്ധ്യ|D1|52|52|1|1")}},
        {"Malayalam, CLNDR: none", MalayalamSlips(choice(S("CLNDR"), S("VH1"))), {}},
        {"English, DLY, VH1",
         EnglishSlips(choice(S("DLY"), S("VH1"))),
         {S("A1|Anil|Kannur|Market|North|50|57|1|2"), S("A1|Anil|Kannur|Market|North|7|57|2|2")}},
        {"English, no vehicle", EnglishSlips(choice(S("DLY"), {})), {}},
        // The weekly's slips of a vehicle through the daily's routes.
        {"English, WKLY, VH1",
         EnglishSlips(choice(S("WKLY"), S("VH1"))),
         {S("W1|Anil|Kannur|Market|Weekly Run|7|7|1|1")}},
        {"Blank, no vehicle: the unit's Malayalam slips",
         BlankSlips(choice(S("DLY"), {})),
         {a2 + S("South|24|24|1|1"), a3 + S("North|50|120|1|3"), a3 + S("North|50|120|2|3"),
          a3 + S("North|20|120|3|3")}},
        {"Blank, VH2", BlankSlips(choice(S("DLY"), S("VH2"))), {}},
        {"Vesper, VHV: by the dropping points' priority",
         VesperSlips(choice(S("VSP"), S("VHV"))),
         {S("V2|m:Vasu|m:X|രണ്ട്|Vesper Two|50|50|1|1"), S("V1|m:Vinu|m:X|വെസ്പർ|Vesper Run|52|52|1|1")}},
        {"Vesper, no vehicle: slip order",
         VesperSlips(choice(S("VSP"), S("  "))),
         {S("V1|m:Vinu|m:X|വെസ്പർ|Vesper Run|52|52|1|1"), S("V2|m:Vasu|m:X|രണ്ട്|Vesper Two|50|50|1|1")}},
        {"Blank Vesper, VHV",
         BlankVesperSlips(choice(S("VSP"), S("VHV"))),
         {S("V2|m:Vasu|m:X|രണ്ട്|Vesper Two|50|50|1|1"), S("V1|m:Vinu|m:X|വെസ്പർ|Vesper Run|52|52|1|1")}},
        // The trip sheet: one line per agent of the vehicle in Malayalam, name and place joined.
        {"Trip sheet, DLY, VH1",
         TripSheet(choice(S("DLY"), S("VH1"))),
         {S("A2|m:Ravi, m:Kottayam|m:Kottayam|1|P2|കവല|Junction|VH1|R2|Van One|South|1"),
          S("A3|m:Mini, m:Thrissur|m:Thrissur|3|P1|ചന്ത|Market|VH1|R1|Van One|North|2")}},
        {"Trip sheet, WKLY, VH1 (English agent)", TripSheet(choice(S("WKLY"), S("VH1"))), {}},
        // The routewise screen: every agent of the vehicle, the name alone, and the language.
        {"Routewise trip sheet, VH1",
         RoutewiseTripSheet(S("HQO"), S("DLY"), S("VH1")),
         {S("A2|m:Ravi|m:Kottayam|1|P2|കവല|Junction|VH1|R2|Van One|South|1|1"),
          S("A1|Anil|Kannur|2|P1|ചന്ത|Market|VH1|R1|Van One|North|2|0"),
          S("A3|m:Mini|m:Thrissur|3|P1|ചന്ത|Market|VH1|R1|Van One|North|2|1")}},
        {"Routewise slips, WKLY", RoutewiseSlips(S("HQO"), S("WKLY")), {S("W1|Anil|Kannur|Market|Weekly Run|7|7|1|1|0")}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since all cases share the one comparison below.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(records(c.report), c.rows);
    }
    // Without a vehicle to narrow them, all daily slips come: one each for A2 and A9, two for A1
    // (50 + 7) and three for A3 (50 + 50 + 20).
    EXPECT_EQ(records(RoutewiseSlips(S("HQO"), S("DLY"))).size(), 7);
}

// Compares whole maps, so a text that a report should not set fails the test as well as a wrong
// value.
TEST_F(SlipReportTest, TextValues)
{
    using Texts = QMap<QString, QString>;
    // Of the reports checked here, only the Malayalam slips also carry the vehicle and product as
    // texts. The vehicle text is the name passed in the choice, not its code VH1.
    EXPECT_EQ(MalayalamSlips(choice(S("DLY"), S("VH1"), S("Van One"))).texts,
              (Texts{{S("SlipDateText"), S("18-12-25")},
                     {S("SlipVehicleText"), S("Van One")},
                     {S("SlipProductText"), S("DLY")}}));
    for (const plat::SlipReport& r :
         {BlankSlips(choice(S("DLY"), {})), EnglishSlips(choice(S("DLY"), S("VH1"))),
          VesperSlips(choice(S("VSP"), {})), VesperSlips(choice(S("VSP"), S("VHV"))),
          BlankVesperSlips(choice(S("VSP"), {}))})
        EXPECT_EQ(r.texts, (Texts{{S("SlipDateText"), S("18-12-25")}})) << r.layout.name.toStdString();
    // The trip sheet writes the month as letters and the year in full, unlike the slips' 18-12-25.
    EXPECT_EQ(TripSheet(choice(S("DLY"), S("VH1"))).texts, (Texts{{S("SlipDateText"), S("18-Dec-2025")}}));
    // The routewise reports are built from plain codes without a date, so they have no texts to
    // set.
    EXPECT_TRUE(RoutewiseSlips(S("HQO"), S("DLY")).texts.isEmpty());
    EXPECT_TRUE(RoutewiseTripSheet(S("HQO"), S("DLY"), S("VH1")).texts.isEmpty());

    const struct {
        plat::SlipLayout layout;
        const char* name;
    } layouts[] = {{DailySlipLayout(), "frmRptDaily"},         {EnglishSlipLayout(), "frmRptDailyEng"},
                   {BlankSlipLayout(), "frmRptBlankDaily"},    {VesperSlipLayout(), "frmRptVesper"},
                   {BlankVesperSlipLayout(), "frmRptBlankVesper"}, {TripSheetLayout(), "vesroutewise"}};
    // The layout names are fixed strings, so renaming a layout has to be matched here.
    for (const auto& l : layouts) EXPECT_EQ(l.layout.name, QString::fromLatin1(l.name));
}

// Gives a path in a "slips" folder under the test's temporary folder and creates that folder if
// needed; calling it again for an existing folder does no harm.
QString pdfPath(const QString& name)
{
    const QString dir = testenv::tempFolder() + S("/slips");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Follows the reports to the end: read the records, lay them out, write a PDF and read its text
// and fonts back. The order of rows is left to the test above; here it matters that the values
// reach the page.
TEST_F(SlipReportTest, TwoSlipsAndATripSheetDrawnAndReadBack)
{
    // Two slips of A3 side by side on one sheet.
    plat::SlipReport slips = MalayalamSlips(choice(S("DLY"), S("VH1"), S("Van One")));
    plat::SlipData data = plat::readSlipData(db(), slips);
    // The four records are A2 and then A3's bundles of 50, 50 and 20. Taking two from index 1
    // keeps the bundles 1/3 and 2/3, so both slips read "Copies 50 of 120" and A3 appears twice.
    data.records = data.records.mid(1, 2);
    const QString slipPdf = pdfPath(S("slips.pdf"));
    ASSERT_TRUE(plat::renderSlipsPdf(plat::SlipDocument(slips.layout, data), slipPdf));
    const QList<testpdf::Page> slipPages = testpdf::readPdf(slipPdf);
    ASSERT_EQ(slipPages.size(), 1);
    const QStringList texts = slipPages[0].strings();
    for (const char* t : {"A3", "1/3", "2/3", "m:Mini", "m:Thrissur", "R1", "Copies 50 of 120", "18-12-25",
                          "Van One", "DLY"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join(S(" / ")).toStdString();
    EXPECT_EQ(texts.count(S("A3")), 2);
    // The name in the Malayalam face, the code in the plain one.
    QString nameFace, codeFace;
    for (const testpdf::DrawnText& t : slipPages[0].texts) {
        if (t.text == S("m:Mini")) nameFace = t.font;
        if (t.text == S("A3")) codeFace = t.font;
    }
    // Looks for the face within the font name, because an embedded font's name in a PDF can carry
    // a subset prefix or a style suffix.
    EXPECT_TRUE(nameFace.contains(S("Rachana"))) << nameFace.toStdString();
    EXPECT_FALSE(codeFace.contains(S("Rachana"))) << codeFace.toStdString();

    // The trip sheet of the vehicle: its heading, two agents and the page.
    const plat::SlipReport trip = TripSheet(choice(S("DLY"), S("VH1")));
    // The choice for this sheet has no vehicle name, so the "Van One" in the heading comes from
    // the records, while the date comes from the report's text.
    const QString tripPdf = pdfPath(S("trip.pdf"));
    ASSERT_TRUE(plat::renderSlipsPdf(plat::SlipDocument(trip.layout, plat::readSlipData(db(), trip)), tripPdf));
    const QList<testpdf::Page> tripPages = testpdf::readPdf(tripPdf);
    ASSERT_EQ(tripPages.size(), 1);
    const QStringList lines = tripPages[0].strings();
    // The lone "3" is A3's number of bundles.
    for (const char* t : {"Trip Sheet", "Vehicle: Van One", "Date: 18-Dec-2025", "Page 1/1", "A2", "m:Ravi, m:Kottayam",
                          "Junction", "South", "A3", "3"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(t))) << t << " in " << lines.join(S(" / ")).toStdString();

    // Eleven slips take two sheets of ten.
    data.records.clear();
    // Repeats the first record eleven times and keeps the rest of the data read above. At ten
    // slips to a sheet, the eleventh opens a second one. The page count is asked of the document
    // itself, so nothing is rendered.
    for (int i = 0; i < 11; ++i) data.records << plat::readSlipData(db(), slips).records.first();
    EXPECT_EQ(plat::SlipDocument(slips.layout, data).pageCount(), 2);
}

} // namespace
