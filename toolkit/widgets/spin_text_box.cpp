// SPDX-License-Identifier: MIT
#include "spin_text_box.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "runtime/text_to_number.h"
#include "toolkit/widgets/accessible_interface.h"
#include "toolkit/widgets/up_down_arrows.h"

namespace tandrel {
namespace {

// Presents a text box and the arrows bound to it to assistive technology as one spin button. Reads
// go to the box, which looks for its arrows among its siblings and takes its value from the typed
// number, or else from them. Value changes and steps go through the arrows, which clamp to their
// range, while text edits meet in write(), which honours the read-only flag and the validator.
// Whichever path changes the text, textChanged then raises a value change event.
class SpinTextBoxAccessible final : public QAccessibleWidget,
                                    public QAccessibleValueInterface,
                                    public QAccessibleTextInterface,
                                    public QAccessibleEditableTextInterface {
public:
    explicit SpinTextBoxAccessible(SpinTextBox* box) : QAccessibleWidget(box, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Each interface is a separate base with its own address inside the object, so the cast to
        // the exact base must come before the pointer turns into void*; a plain this would be read
        // as the wrong type.
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box().isReadOnly();
        state.readOnly = box().isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box().text() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            write(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // The arrows' steps.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The steps go in front of the inherited actions, under the same conditions that
        // doAction() tests, so no step is offered that would not be carried out.
        if (box().arrows() != nullptr && box().isEnabled())
            names = QStringList{increaseAction(), decreaseAction()} + names;
        return names;
    }

    void doAction(const QString& name) override
    {
        UpDownArrows* arrows = box().arrows();
        if (arrows != nullptr && box().isEnabled() && name == increaseAction())
            arrows->stepUp();
        else if (arrows != nullptr && box().isEnabled() && name == decreaseAction())
            arrows->stepDown();
        else
            QAccessibleWidget::doAction(name);
    }

    // The value.
    QVariant currentValue() const override { return box().value(); }

    void setCurrentValue(const QVariant& value) override
    {
        // UpDownArrows::setValue() writes into the box without asking whether it is read-only, so
        // that is checked here. It also clamps: with a range of 0 to 100, a request for 250 writes
        // 100.
        if (UpDownArrows* arrows = box().arrows(); arrows != nullptr && !box().isReadOnly())
            arrows->setValue(value.toDouble());
    }

    QVariant maximumValue() const override { return box().arrows() ? box().arrows()->maximum() : 0; }
    QVariant minimumValue() const override { return box().arrows() ? box().arrows()->minimum() : 0; }
    QVariant minimumStepSize() const override { return box().arrows() ? box().arrows()->increment() : 1; }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        return box().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box().text().size()); }
    int cursorPosition() const override { return box().cursorPosition(); }
    void setCursorPosition(int position) override { box().setCursorPosition(position); }

    int selectionCount() const override { return box().hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        // A line edit holds one selection at most, so only index 0 can name it; other indexes get
        // an empty range at 0.
        const bool selected = selectionIndex == 0 && box().hasSelectedText();
        *startOffset = selected ? box().selectionStart() : 0;
        *endOffset = selected ? box().selectionEnd() : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box().deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box().setSelection(startOffset, endOffset - startOffset);
    }

    QRect characterRect(int offset) const override { return box().characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point comes in screen coordinates; one outside the box has no offset and gives -1.
        const QPoint inBox = box().mapFromGlobal(point);
        return box().rect().contains(inBox) ? box().cursorPositionAt(inBox) : -1;
    }
    // A one-line box shows its caret's part of the text by itself.
    void scrollToSubstring(int, int) override {}

    // One font for the whole text, the box's own.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Changes, as typed: what the box's validator refuses is left out.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // The whole resulting text is built first, so that the validator judges the result and not
        // the fragment. In "120", replacing 1 to 2 with "5" joins "1", "5" and "0" into "150".
        write(box().text().left(startOffset) + text + box().text().mid(endOffset));
    }

private:
    SpinTextBox& box() const { return *static_cast<SpinTextBox*>(widget()); }

    // Takes a copy because validate() may rewrite its argument, and the rewritten text is what
    // reaches the box. Only Invalid is refused; Intermediate passes, as it does for half-typed
    // input. Both checks are made here because setText() enforces neither.
    void write(QString text)
    {
        if (box().isReadOnly())
            return;
        int position = 0;
        if (const QValidator* validator = box().validator();
            validator != nullptr && validator->validate(text, position) == QValidator::Invalid)
            return;
        box().setText(text);
    }
};

}  // namespace

SpinTextBox::SpinTextBox(QWidget* parent) : QLineEdit(parent)
{
    readAccessiblyThrough<SpinTextBox, SpinTextBoxAccessible>();
    // A reader hears the value change with the text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent changed(this, value());
        QAccessible::updateAccessibility(&changed);
    });
}

UpDownArrows* SpinTextBox::arrows() const
{
    if (parentWidget() == nullptr)
        return nullptr;
    // Searched anew on each call, so a rebinding is seen at once; arrows under another parent than
    // the box's are not found.
    for (QObject* sibling : parentWidget()->children())
        if (auto* arrows = qobject_cast<UpDownArrows*>(sibling); arrows && arrows->buddy() == this)
            return arrows;
    return nullptr;
}

double SpinTextBox::value() const
{
    // A typed number is returned as it stands, even a fraction or one beyond the arrows' range.
    if (const std::optional<double> typed = textToNumber(text().toStdString()))
        return *typed;
    return arrows() ? arrows()->value() : 0;
}

QRect SpinTextBox::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // The text's place in the box's frame, as its alignment puts it when it fits.
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    // Text margins set on the box are not part of the style's rectangle, so they come off here.
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    int left = contents.left();
    if (alignment() & Qt::AlignRight)
        left = contents.right() - width;
    else if (alignment() & Qt::AlignHCenter)
        left = contents.left() + (contents.width() - width) / 2;
    // The character starts after the width of the text before it: with contents from 4, 100 wide,
    // and centred text 40 wide, left is 34, and 10 pixels of preceding text put it at 44.
    const QRect character(left + metrics.horizontalAdvance(shown.left(offset)),
                          contents.top() + (contents.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return character.translated(mapToGlobal(QPoint(0, 0)));
}

}  // namespace tandrel
