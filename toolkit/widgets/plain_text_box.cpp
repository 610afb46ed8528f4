// SPDX-License-Identifier: MIT
#include "plain_text_box.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextCursor>

#include "toolkit/widgets/accessible_interface.h"

namespace tandrel {

namespace {

// Gives a plain text box its Tab handling and an accessible interface that reads and edits it
// through text cursors. Offsets are document positions: a call sets them on a copy of the box's
// cursor, and the user's caret or selection is set only when such a copy is handed back with
// setTextCursor. Text read as a value or by range passes through asRead, which swaps characters
// one for one, so that offsets into the result still match the document.
QString asRead(QString text)
{
    // A NUL would cut the text short for a receiver that takes it as a zero-terminated string.
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    // A line break between two paragraphs, as the toolkit reads it.
    text.replace(QChar(QChar::ParagraphSeparator), u'\n');
    return text;
}

// What the toolkit says of a plain text box, with the text as read.
class PlainTextBoxAccessible final : public QAccessibleWidget,
                                     public QAccessibleTextInterface,
                                     public QAccessibleEditableTextInterface {
public:
    explicit PlainTextBoxAccessible(PlainTextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The interfaces are separate bases at different addresses, and the caller gets a bare
        // void pointer, so the cast must be to the very base asked for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.readOnly = box().isReadOnly();
        state.editable = !box().isReadOnly();
        return state;
    }

    // The text is read through the text interface: the box's viewport and scroll bars
    // are the pointer's, and a reader meets none of them.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? asRead(box().toPlainText()) : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        // Setting the value replaces the whole document, and setPlainText drops the undo history
        // with it.
        if (kind != QAccessible::Value)
            QAccessibleWidget::setText(kind, text);
        else if (!box().isReadOnly())
            box().setPlainText(text);
    }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        // selectedText marks the breaks between paragraphs with U+2029, which asRead turns into
        // line feeds.
        return asRead(range(startOffset, endOffset).selectedText());
    }

    int characterCount() const override
    {
        // The last position is the length, with one for each paragraph break: "ab" and "cd" on two
        // lines give 5.
        QTextCursor cursor = box().textCursor();
        cursor.movePosition(QTextCursor::End);
        return cursor.position();
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(offset);
        // The position just before the unit around the offset lies in the unit before it, whose
        // bounds are then taken. By characters, offset 3 has the unit 3 to 4, so the cursor goes
        // to 2 and the answer is 2 to 3.
        cursor.setPosition(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary).first - 1);
        return textIn(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(offset);
        // The unit around the offset ends where the next one begins. By characters, offset 3 has
        // the unit 3 to 4, so the cursor goes to 4 and, in a longer text, the answer is 4 to 5.
        cursor.setPosition(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary).second);
        return textIn(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(offset);
        return textIn(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary), startOffset, endOffset);
    }

    // The caret and the selection.
    int cursorPosition() const override { return box().textCursor().position(); }

    void setCursorPosition(int position) override
    {
        QTextCursor cursor = box().textCursor();
        // Without KeepAnchor the anchor moves too, so placing the caret also drops a selection.
        cursor.setPosition(position);
        box().setTextCursor(cursor);
    }

    int selectionCount() const override { return box().textCursor().hasSelection() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = box().textCursor();
        // An index other than 0, or no selection, is answered with 0 to 0.
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }

    // The box holds a single selection, so adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = box().textCursor();
        // The anchor comes to the caret, which stays where it was.
        cursor.clearSelection();
        box().setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The caret lands on endOffset, so an end below the start puts it in front of the selected
        // text.
        if (selectionIndex == 0)
            box().setTextCursor(range(startOffset, endOffset));
    }

    // Where the characters are on the screen.
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(offset);
        // This is the thin caret rectangle, in viewport coordinates. A character's own width
        // replaces the caret's below, except at the end of the text, where there is no character
        // to measure.
        QRect place = box().cursorRect(cursor);
        if (offset < characterCount())
            place.setWidth(
                QFontMetrics(box().font()).horizontalAdvance(box().document()->characterAt(offset)));
        place.moveTo(box().viewport()->mapToGlobal(place.topLeft()));
        return place;
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inBox = box().viewport()->mapFromGlobal(point);
        // cursorForPosition answers with the nearest position even for a point outside, so the
        // viewport is tested first.
        return box().viewport()->rect().contains(inBox) ? box().cursorForPosition(inBox).position() : -1;
    }

    // As the toolkit's own plain text box: it scrolls with its caret, not on request.
    void scrollToSubstring(int, int) override {}

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One font for the whole text.
        *startOffset = 0;
        *endOffset = characterCount();
        // Offsets below -2 or past the end get -1 for both bounds and no attributes. The others,
        // -2 and -1 included, need no resolving, as the answer is the same for the whole text.
        if (offset < -2 || offset > *endOffset) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QFont& font = box().font();
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-style:%3;font-weight:%4;")
            .arg(font.family())
            .arg(font.pointSize())
            .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
            .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
    }

    // Changes.
    void deleteText(int startOffset, int endOffset) override
    {
        // Equal offsets select nothing, and so nothing is deleted.
        range(startOffset, endOffset).removeSelectedText();
    }

    void insertText(int offset, const QString& text) override
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(offset);
        cursor.insertText(text);
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // insertText removes the cursor's selection before it inserts; with equal offsets it is a
        // plain insertion.
        range(startOffset, endOffset).insertText(text);
    }

private:
    // The cast holds because the factory makes this interface only for a PlainTextBox.
    PlainTextBox& box() const { return *static_cast<PlainTextBox*>(widget()); }

    QTextCursor range(int startOffset, int endOffset) const
    {
        QTextCursor cursor = box().textCursor();
        // Sets anchor and position together; the next call moves the position alone, so 2 and 5
        // select the characters 2, 3 and 4.
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        return cursor;
    }

    // Both bounds are written without a test, so the pointers must not be null.
    QString textIn(std::pair<int, int> piece, int* startOffset, int* endOffset) const
    {
        *startOffset = piece.first;
        *endOffset = piece.second;
        return text(piece.first, piece.second);
    }
};

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // As in the multi-line boxes of the classic desktop, Tab and Shift+Tab go on to the
    // next control and back, and never put a tab into the text.
    setTabChangesFocus(true);
    readAccessiblyThrough<PlainTextBox, PlainTextBoxAccessible>();
}

void PlainTextBox::keyPressEvent(QKeyEvent* event)
{
    // Shift+Tab may come as Backtab or as Tab with the Shift modifier; both count here, and both
    // go back.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Qt changes the focus by itself only for a Tab without Ctrl. With Ctrl the key arrives here,
    // and is made to move the focus too.
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        focusNextPrevChild(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace tandrel
