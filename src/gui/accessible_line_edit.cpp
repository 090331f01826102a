#include "accessible_line_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace quil::ui {

namespace {

// A line edit. Qt 6.4's own interface gives each attribute run as the one offset asked
// (start == end), and Orca joins the runs into a line one character short: "habl-ar" is
// read "habl-a". Qt's interface is private API and cannot be reached through the factory
// to wrap, so this is the same interface on public API, with one run over the whole text
// (the boxes have no formatting of their own).
class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TLineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QLatin1String("textChanged(const QString&)"));
        addControllingSignal(QLatin1String("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value) {
            str = Shown();
        }
        if (str.isEmpty()) {
            str = QAccessibleWidget::text(t);
        }
        if (str.isEmpty() && t == QAccessible::Description) {
            str = Edit()->placeholderText();
        }
        return str;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Edit()->isReadOnly()) {
            Edit()->setText(text);
        } else if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Edit()->isReadOnly()) {
            s.readOnly = true;
        } else {
            s.editable = true;
        }
        if (Edit()->echoMode() != QLineEdit::Normal) {
            s.passwordEdit = true;
        }
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Text.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return {};
        }
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    // What is shown is what may be told: a password box tells no words.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

    // A character's box on the screen, for flat review. The edit's scrolled place is not
    // public: it is taken from the cursor's box, which is, and the advance of the text
    // between the cursor and the character.
    QRect characterRect(int offset) const override {
        const QString shown = Edit()->displayText();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics fm(Edit()->font());
        const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursorAt = Edit()->cursorPosition();
        // The cursor's box stands a few pixels either side of the cursor itself.
        const int x = cursor.center().x() + fm.horizontalAdvance(shown.left(offset)) -
                      fm.horizontalAdvance(shown.left(cursorAt));
        const QRect r(x, cursor.y(), fm.horizontalAdvance(shown.mid(offset, 1)), fm.height());
        return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        (void)startIndex;
        Edit()->setCursorPosition(endIndex);
    }

    // Editable text, as the learner may type it.
    void deleteText(int startOffset, int endOffset) override {
        if (!Edit()->isReadOnly() && startOffset < endOffset) {
            Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
        }
    }
    void insertText(int offset, const QString& text) override {
        if (!Edit()->isReadOnly()) {
            Edit()->setText(Edit()->text().insert(offset, text));
        }
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!Edit()->isReadOnly() && startOffset <= endOffset) {
            Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // The text as a reader may have it: stars for a password, nothing for a hidden one.
    QString Shown() const {
        switch (Edit()->echoMode()) {
        case QLineEdit::Normal:
            return Edit()->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            return QString(Edit()->text().size(), QLatin1Char('*'));
        }
    }
};

} // namespace

QAccessibleInterface* LineEditInterface(QLineEdit* edit) {
    return new TLineEditAccessible(edit);
}

} // namespace quil::ui
