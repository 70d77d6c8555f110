#pragma once
// The domain's fixed codes, named once: products, scheme combinations with a fixed role,
// account heads with a role of their own, the kinds of row the reports write and the
// ways money is paid. Code uses
// these names, never the text; a query binds them as values (`?`), never writes them in.
#include <QString>

namespace codes {

// Products.
inline const QString kDaily = QStringLiteral("DLY");
inline const QString kVesper = QStringLiteral("VSP");
inline const QString kSecondDaily = QStringLiteral("VDLY");
inline const QString kCalendar = QStringLiteral("CLNDR");
inline const QString kWeekly = QStringLiteral("WKLY");
inline const QString kPanchangam = QStringLiteral("PNGM");
inline const QString kOnam = QStringLiteral("ONM");
inline const QString kZepro = QStringLiteral("ZEPRO");
inline const QString kBrva = QStringLiteral("BRVA");
/// The daily's Sunday copies: a product of their own on the ledger lines (bill_pdt_code).
inline const QString kSunday = QStringLiteral("SUN");

// Scheme combinations of the daily.
inline const QString kDailySale = QStringLiteral("CMB00004");
inline const QString kDailyFree = QStringLiteral("CMB00005");
inline const QString kDailyScheme = QStringLiteral("CMB00006");
inline const QString kDailyBillableFree = QStringLiteral("CMB00016");
inline const QString kDailySponsored = QStringLiteral("CMB00021");
// Of the Vesper paper.
inline const QString kVesperSale = QStringLiteral("CMB00001");
inline const QString kVesperFree = QStringLiteral("CMB00002");
inline const QString kVesperScheme = QStringLiteral("CMB00003");
// Of the weekly.
inline const QString kWeeklySale = QStringLiteral("CMB00008");
inline const QString kWeeklyFree = QStringLiteral("CMB00007");
inline const QString kWeeklyScheme = QStringLiteral("CMB00009");
// Of the Panchangam, Onam, calendar and the smaller products.
inline const QString kPanchangamSale = QStringLiteral("CMB00010");
inline const QString kPanchangamFree = QStringLiteral("CMB00011");
inline const QString kPanchangamScheme = QStringLiteral("CMB00012");
inline const QString kOnamSale = QStringLiteral("CMB00014");
inline const QString kCalendarSale = QStringLiteral("CMB00017");
inline const QString kZeproSale = QStringLiteral("CMB00022");
inline const QString kBrvaSale = QStringLiteral("CMB00024");
// Of the second daily.
inline const QString kSecondDailySale = QStringLiteral("CMB00026");
inline const QString kSecondDailyFree = QStringLiteral("CMB00027");
inline const QString kSecondDailyScheme = QStringLiteral("CMB00028");

// Account heads (journal codes) with a role of their own.
inline const QString kHeadFromSecurity = QStringLiteral("JE00004");
inline const QString kHeadToSecurity = QStringLiteral("JE00005");
inline const QString kHeadDishonoured = QStringLiteral("JE00011");
inline const QString kHeadBillRun = QStringLiteral("JE00016");

// Kinds of ledger line (bill_ac_code of the bill details).
inline const QString kLineOpening = QStringLiteral("OPBAL");          ///< the balance brought forward
inline const QString kLineSale = QStringLiteral("BILL");              ///< copies sold
inline const QString kLineReturn = QStringLiteral("RTN");             ///< copies returned (weekly bills)
inline const QString kLineContribution = QStringLiteral("SC");        ///< security contribution
inline const QString kLineReceipt = QStringLiteral("RCPT");           ///< a sales receipt
inline const QString kLineSecurityReceipt = QStringLiteral("SRCPT");  ///< a security deposit received
inline const QString kLineJournal = QStringLiteral("JOUR");           ///< a journal
inline const QString kLineToSecurity = QStringLiteral("TTS");         ///< moved to security
inline const QString kLineFromSecurity = QStringLiteral("TFS");       ///< moved from security
inline const QString kLineInterest = QStringLiteral("INSEC");         ///< interest on security
inline const QString kLineSecurityOpening = QStringLiteral("SOPBAL"); ///< the security balance brought forward

// How money was paid (rec_pay_type of a receipt, pdc_pay_type of a post-dated cheque,
// grec_pay_type of a general receipt); also the position of the choice in the entry
// screens' pay-type box.
inline constexpr int kPayCash = 0;
inline constexpr int kPayCheque = 1;
inline constexpr int kPayDraft = 2;  ///< a demand draft
// Where a report parts cash from cheques, a draft counts with one of the two, as that
// report's own rule says: with the cash (only a cheque is a cheque) or with the cheques
// (only cash is cash). Each place that parts them names its rule.

} // namespace codes
