// SPDX-License-Identifier: MIT
#include "wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tandrel {

// Paints a push button in two passes: the style's button without its text, then the caption,
// word-wrapped and centred in the style's contents rectangle.
WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent)
{
}

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the bevel and the focus mark; the caption is drawn here, wrapped.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The caption of a pressed or checked button moves by the style's shift, so that it follows
    // the bevel.
    if (isDown() || isChecked())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // Where the style hides access key underlines, the "&" is still taken out but no line is
    // drawn.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(area, flags, palette(), isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace tandrel
