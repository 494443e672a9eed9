/*
 * Answers requests for a LongLineEdit's text, selection, cursor and geometry, and carries out
 * edits, by asking the box afresh on each call, so no copy of its state can go stale here. Install
 * registers Factory, through which Qt obtains the adapter for a box. The three boundary queries
 * meet in around, which gives Qt's default rules the whole of a short text but only a Stretch of a
 * long one, then shifts the answer back. Offsets are UTF-16 code units of the whole text; points
 * and rectangles are converted between screen and box.
 */
#include "long_line_edit_accessible.hpp"

#include <QFontMetrics>

#include "long_line_edit.hpp"

namespace ui {

namespace {

// How far around an offset a long text's boundaries are looked for.
constexpr int BoundaryReach = 4096;

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // The class name is what makes the static_cast in box() valid, so it must be matched before an
    // adapter is built.
    if (className == QLatin1String(LongLineEdit::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new LongLineEditAccessible(static_cast<QWidget *>(object));
    // Null tells Qt to go on to its other factories.
    return nullptr;
}

// A stretch of a long text, for the toolkit's boundary rules, which read
// the whole text they are given.
class Stretch final : public QAccessibleTextInterface {
public:
    // The cursor is counted from the start of the stretch, not of the whole text.
    Stretch(QString text, int cursor) : text_(std::move(text)), cursor_(cursor) {}

    // The boundary rules need just the text, its length and the cursor; the members about
    // selection and geometry answer with nothing.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return cursor_; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return text_.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString text_;
    int cursor_;
};

} // namespace

LongLineEditAccessible::LongLineEditAccessible(QWidget *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void LongLineEditAccessible::Install()
{
    // The static's initializer runs once, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

LongLineEdit *LongLineEditAccessible::box() const
{
    return static_cast<LongLineEdit *>(widget());
}

QString LongLineEditAccessible::text(QAccessible::Text t) const
{
    QString str;
    if (t == QAccessible::Value)
        str = box()->text();
    // An empty box falls through as well, so its value is then whatever QAccessibleWidget answers.
    if (str.isEmpty())
        str = QAccessibleWidget::text(t);
    return str;
}

void LongLineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    box()->setText(text);
}

QAccessible::State LongLineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

void *LongLineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The caller casts the void pointer straight back to the interface it asked for, so it must
    // point at that very base; a plain this could have a different address.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LongLineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // There is at most one selection, at index 0; any other index gives the empty range 0, 0.
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int LongLineEditAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void LongLineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LongLineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void LongLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a length, not an end: 3 to 8 becomes start 3, length 5. An end before the
    // start gives a negative length, which selects backwards.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int LongLineEditAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void LongLineEditAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString LongLineEditAccessible::text(int startOffset, int endOffset) const
{
    // Without this check, 5 to 4 would ask mid for length -1, which means everything to the end.
    if (startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

QString LongLineEditAccessible::around(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset, Side side) const
{
    // -2 stands for the cursor, and is resolved first so that the stretch is cut around the real
    // position.
    if (offset == -2)
        offset = cursorPosition();
    // The qualified names call Qt's default rules without virtual dispatch. A virtual call on this
    // object would come back into around and never end.
    const auto ask = [&](const QAccessibleTextInterface &in, int at) {
        switch (side) {
        case Side::Before:
            return in.QAccessibleTextInterface::textBeforeOffset(at, boundaryType, startOffset, endOffset);
        case Side::After:
            return in.QAccessibleTextInterface::textAfterOffset(at, boundaryType, startOffset, endOffset);
        case Side::At:
            break;
        }
        return in.QAccessibleTextInterface::textAtOffset(at, boundaryType, startOffset, endOffset);
    };
    if (!box()->drawsItself())
        return ask(*this, offset);
    // A long text: the stretch around the offset stands for it.
    const QString all = box()->text();
    const int n = int(all.size());
    int from = qMax(0, offset - BoundaryReach);
    int to = qMin(n, offset + BoundaryReach);
    // Neither edge may split a surrogate pair: the start moves back and the end moves on to take
    // in the whole character.
    while (from > 0 && all.at(from).isLowSurrogate())
        --from;
    while (to < n && all.at(to).isLowSurrogate())
        ++to;
    // With offset 10000 in a long enough text the stretch is 5904 to 14096. A cursor outside it is
    // held to the nearer edge, and a word or line reaching past it comes back cut there.
    const Stretch stretch(all.mid(from, to - from), qBound(0, cursorPosition() - from, to - from));
    const QString found = ask(stretch, offset < 0 ? offset : offset - from);
    // For that stretch, a word found at 4090 to 4100 becomes 9994 to 10004. Negative results mean
    // nothing was found and must stay negative.
    if (*startOffset >= 0)
        *startOffset += from;
    if (*endOffset >= 0)
        *endOffset += from;
    return found;
}

QString LongLineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int *startOffset, int *endOffset) const
{
    return around(offset, boundaryType, startOffset, endOffset, Side::Before);
}

QString LongLineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    return around(offset, boundaryType, startOffset, endOffset, Side::After);
}

QString LongLineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return around(offset, boundaryType, startOffset, endOffset, Side::At);
}

int LongLineEditAccessible::characterCount() const
{
    // Counts code units, so a character outside the basic plane counts as two, in step with the
    // offsets used elsewhere.
    return int(box()->text().size());
}

QRect LongLineEditAccessible::characterRect(int offset) const
{
    // At or past the end there is no character, hence an empty rectangle.
    const QString ch = text(offset, offset + 1);
    if (ch.isEmpty())
        return {};
    QRect r = box()->characterRectangle(offset);
    r.moveTo(box()->mapToGlobal(r.topLeft()));
    return r;
}

int LongLineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return box()->positionAt(box()->mapFromGlobal(point));
}

void LongLineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor is what scrolls, so this also moves the cursor and drops the selection.
    // The start goes last, so that it is the end left in view.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString LongLineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A line edit's text has no attributes.
    *startOffset = *endOffset = offset;
    return {};
}

void LongLineEditAccessible::deleteText(int startOffset, int endOffset)
{
    // The end is exclusive: 2 to 5 removes three code units. Like the two edits below, this sets
    // the whole text anew, so QLineEdit puts the cursor at the end and emits textChanged but not
    // textEdited.
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void LongLineEditAccessible::insertText(int offset, const QString &text)
{
    box()->setText(box()->text().insert(offset, text));
}

void LongLineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace ui
