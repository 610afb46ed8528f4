// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace tandrel {

// What a font dialog holds: its stored settings before anything is accepted in it (no
// face, 8 points), then the last font accepted.
struct FontSettings {
    QString name;
    bool bold = false;
    bool italic = false;
    double size = 8;
    // The face's own name of the style accepted ("Bold", "Oblique", "Condensed Bold"),
    // so that the dialog opens on that style again; empty before anything is accepted.
    QString style;
};

// `font` with the settings' face, bold, italic and size, each on its own: bold and
// italic are set on or off as they stand, and a face or size that no font can take (no
// name, no points) leaves the font's own. The style's name is not carried over.
QFont withFontSettings(QFont font, const FontSettings& settings);

// How showing a font dialog went.
enum class FontDialogResult {
    // Shown, and a font accepted in it.
    Accepted,
    // Shown, and closed without a choice.
    Cancelled,
    // The system has no fonts to offer.
    NoFonts,
    // No widgets can be made: the program has no GUI application.
    Unavailable,
};

// The modal font dialog. It starts from `settings` and writes an accepted font back
// into them; a cancel leaves them as they were.
class FontDialog {
public:
    virtual ~FontDialog() = default;
    virtual FontDialogResult show(FontSettings& settings) = 0;
};

class QtFontDialog final : public FontDialog {
public:
    FontDialogResult show(FontSettings& settings) override;
};

}  // namespace tandrel
