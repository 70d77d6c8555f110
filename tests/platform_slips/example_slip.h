#pragma once
// A small slip layout for the tests: bundle slips two across an A4 sheet, each with the
// name in the Malayalam face, its place, route, copies and "Bundle n of m"; a page
// header with the two text objects and the page number.
#include "platform/slip_layout.h"

namespace testslip {

inline plat::SlipLayout exampleSlip()
{
    using plat::SlipFont;
    using plat::SlipItem;
    plat::SlipLayout slip;
    slip.name = QStringLiteral("ExampleSlip");
    slip.fields = {QStringLiteral("code"),   QStringLiteral("name"),   QStringLiteral("place"),
                   QStringLiteral("route"),  QStringLiteral("copies"), QStringLiteral("bundle"),
                   QStringLiteral("bundles")};
    slip.textObjects = {QStringLiteral("DateText"), QStringLiteral("VehicleText")};
    slip.pageHeader.height = 900;
    slip.pageHeader.items = {
        SlipItem::label(QStringLiteral("Bundle Slips"), {0, 0, 10466, 400}, {.points = 14, .bold = true},
                        Qt::AlignHCenter),
        SlipItem::text(QStringLiteral("Vehicle: {VehicleText}"), {0, 450, 5000, 300}),
        SlipItem::text(QStringLiteral("Date: {DateText}"), {5000, 450, 2700, 300}),
        SlipItem::text(QStringLiteral("Page {PageNumber} of {PageCount}"), {7700, 450, 2766, 300}, {},
                       Qt::AlignRight),
        SlipItem::line({0, 840}, {10466, 840})};
    slip.across = 2;
    slip.detail.height = 2700;
    slip.detail.items = {
        SlipItem::box({60, 60, 5113, 2580}),
        SlipItem::field(QStringLiteral("name"), {180, 140, 4873, 520}, {.points = 16, .malayalam = true}),
        SlipItem::field(QStringLiteral("place"), {180, 700, 4873, 420}, {.points = 12, .malayalam = true}),
        SlipItem::text(QStringLiteral("Route: {route}"), {180, 1180, 4873, 360}),
        SlipItem::text(QStringLiteral("Copies {copies}"), {180, 1600, 2400, 420}, {.points = 14, .bold = true}),
        SlipItem::text(QStringLiteral("Bundle {bundle} of {bundles}"), {2580, 1600, 2473, 420},
                       {.points = 14, .bold = true}, Qt::AlignRight),
        SlipItem::field(QStringLiteral("code"), {180, 2120, 2400, 360}),
        SlipItem::textObject(QStringLiteral("DateText"), {2580, 2120, 2473, 360}, {}, Qt::AlignRight)};
    return slip;
}

/// Two slips of one agent, bundle 1 and 2 of 2.
inline plat::SlipData twoSlips()
{
    plat::SlipData data;
    data.records = {
        {QStringLiteral("A101"), QStringLiteral("Ravi Varma"), QStringLiteral("Kottayam"), QStringLiteral("North Route"),
         QStringLiteral("50"), QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("A101"), QStringLiteral("Ravi Varma"), QStringLiteral("Kottayam"), QStringLiteral("North Route"),
         QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("2")}};
    data.texts = {{QStringLiteral("DateText"), QStringLiteral("18-12-25")},
                  {QStringLiteral("VehicleText"), QStringLiteral("KL-05 Van")}};
    return data;
}

} // namespace testslip
