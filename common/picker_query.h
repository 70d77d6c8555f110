#pragma once
// A statement with `?` placeholders and the values bound to them: what a picker lists
// (frmListView.h), and what a list of rows handed on to another statement or a picker
// carries (the user's units, unit_access.h). No widget in sight.
#include <QString>
#include <QVariantList>

/// A query with `?` placeholders and the values bound to them.
struct PickerQuery {
    QString sql = {};
    QVariantList binds = {};
};
