// SPDX-License-Identifier: MIT
#include "font_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace tandrel {

QFont withFontSettings(QFont font, const FontSettings& settings)
{
    if (!settings.name.isEmpty())
        font.setFamily(settings.name);
    font.setBold(settings.bold);
    font.setItalic(settings.italic);
    if (settings.size > 0)
        font.setPointSizeF(settings.size);
    return font;
}

FontDialogResult QtFontDialog::show(FontSettings& settings)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return FontDialogResult::Unavailable;
    if (QFontDatabase::families().isEmpty())
        return FontDialogResult::NoFonts;
    QFont initial = withFontSettings(QApplication::font(), settings);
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
        return FontDialogResult::Cancelled;
    settings = {chosen.family(), chosen.bold(), chosen.italic(), chosen.pointSizeF(), chosen.styleName()};
    return FontDialogResult::Accepted;
}

}  // namespace tandrel
