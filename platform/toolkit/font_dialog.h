// SPDX-License-Identifier: MIT
#pragma once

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

// How showing a font dialog went.
enum FontDialogResult : int {
    FontDialogShown = 0,
    FontDialogNoFonts = 24574,  // the system has no fonts to offer
    FontDialogUnavailable = -1,  // no widgets can be made: the program has no GUI application
};

// The modal font dialog. It starts from `settings` and writes an accepted font back
// into them; a cancel leaves them as they were.
class FontDialog {
public:
    virtual ~FontDialog() = default;
    // FontDialogShown when the dialog was shown, accepted or cancelled; otherwise the
    // failure.
    virtual int show(FontSettings& settings) = 0;
};

class QtFontDialog final : public FontDialog {
public:
    int show(FontSettings& settings) override;
};

}  // namespace tandrel
