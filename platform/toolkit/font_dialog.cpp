// SPDX-License-Identifier: MIT
#include "font_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace tandrel {

int QtFontDialog::show(FontSettings& settings)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return FontDialogUnavailable;
    if (QFontDatabase::families().isEmpty())
        return FontDialogNoFonts;
    QFont initial = QApplication::font();
    if (!settings.name.isEmpty())
        initial.setFamily(settings.name);
    initial.setBold(settings.bold);
    initial.setItalic(settings.italic);
    initial.setPointSizeF(settings.size);
    // The face drawn for it, so that the dialog's list starts on a face it has rather
    // than on the first one when the name is a substituted one.
    initial.setFamily(QFontInfo(initial).family());
    // The dialog finds its style by name, and without one it makes the name up from
    // the weight and slant in the program's language ("Negrita"), which no face has:
    // it would open on the face's first style instead.
    initial.setStyleName(settings.style);
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, initial, QApplication::activeWindow());
    if (!accepted)
        return FontDialogShown;
    settings = {chosen.family(), chosen.bold(), chosen.italic(), chosen.pointSizeF(), chosen.styleName()};
    return FontDialogShown;
}

}  // namespace tandrel
