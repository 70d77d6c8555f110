/*
 * Makes a named line edit, owned by its parent, with its width limit converted from twips to
 * pixels.
 */
#include "mis/collection/collection_request_screen.h"

namespace mis {

QLineEdit* CollectionTextBox(QWidget* parent, const QString& name, int widthTwips, bool readOnly)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(plat::twipsToPx(widthTwips));
    box->setReadOnly(readOnly);
    return box;
}

} // namespace mis
