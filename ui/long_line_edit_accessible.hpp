// What a screen reader reads of a LongLineEdit: the toolkit's own line edit
// interface says nothing of a text that the control does not lay out (it
// takes the box for a password box then), so the boxes have one of their
// own that reads the text itself, at any length. At ordinary length it
// answers as the toolkit's does; at great length the boundaries of words,
// sentences and lines are found around the offset asked about, not in the
// whole text.
#pragma once

#include <QAccessibleWidget>

namespace ui {

class LongLineEdit;

class LongLineEditAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit LongLineEditAccessible(QWidget *box);

    // Has the toolkit ask this class for every LongLineEdit; once is enough.
    static void Install();

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    LongLineEdit *box() const;
    enum class Side { Before, After, At };
    QString around(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset,
                   Side side) const;
};

} // namespace ui
