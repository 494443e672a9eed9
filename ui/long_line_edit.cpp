/*
 * Lets a one-line box hold a long text by switching between two ways of drawing. Up to
 * DrawsItselfAbove characters the toolkit lays out and paints; beyond that the echo is turned off,
 * so that it lays out nothing, and view() lays out just the stretch around the cursor for
 * painting, the mouse and input methods. The validator makes the switch before a new text is laid
 * out. The toolkit keeps the text, cursor and selection either way. Edits made here go through
 * exchange(), which sets the text anew and hands back the reverse edit for undo_ or redo_.
 */
#include "long_line_edit.hpp"

#include "long_line_edit_accessible.hpp"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QValidator>

#include <limits>
#include <new>

namespace ui {

namespace {

// The toolkit hands every new text to its box's validator before it lays the
// text out: the box switches between its two ways of drawing there, so a
// long text set by the program is never laid out whole either.
class LengthWatch final : public QValidator {
public:
    explicit LengthWatch(LongLineEdit *box) : QValidator(box), box_(box) {}

    State validate(QString &text, int &) const override
    {
        box_->followLength(text.size());
        return Acceptable;
    }

private:
    LongLineEdit *box_;
};

// The toolkit's margins around a line edit's text line, in pixels.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// How far around the cursor the part in view is laid out, beyond the
// view's width in pixels: a character is at least half a pixel wide.
constexpr qsizetype LaidOutBeyond = 256;
// How far a character or an input method's surrounding text reaches.
constexpr qsizetype ClusterReach = 1024;

enum class Class { Space, Word, Other };

Class ClassOf(QChar c)
{
    if (c.isSpace())
        return Class::Space;
    // Either half of a surrogate pair is neither letter nor mark here, so both fall to Other and a
    // run does not end inside a pair.
    if (c.isLetterOrNumber() || c.isMark() || c == u'_')
        return Class::Word;
    return Class::Other;
}

// What the toolkit draws for a character: control characters and line
// breaks as spaces.
void ToDisplayed(QString &text)
{
    // One character is swapped for one, so a position in the shown text still matches the same
    // position in the box's text. Tabs stay as they are.
    for (QChar &c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
}

} // namespace

// The input hints are saved before the echo mode is first changed, since changing it alters them;
// setDrawsItself() puts these back.
LongLineEdit::LongLineEdit(QWidget *parent) : QLineEdit(parent), hints_(inputMethodHints())
{
    // Any length of text: the toolkit's default cap of 32767 characters
    // would silently cut a pasted text.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthWatch(this));
    LongLineEditAccessible::Install();
    // For a user's edit the toolkit emits textEdited just before textChanged, for setText only
    // textChanged. The flag carries that difference from the first signal to the second, which
    // clears it.
    connect(this, &QLineEdit::textEdited, this, [this] { userEdit_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        const bool edited = userEdit_;
        userEdit_ = false;
        // While exchange() sets the text it looks after the histories itself; clearing them here
        // would throw away what it is working from.
        if (!ownEdit_)
            textChangedBy(edited);
    });
    const auto redraw = [this] {
        if (drawsItself_)
            update();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, redraw);
    connect(this, &QLineEdit::selectionChanged, this, redraw);
    // The toolkit's cursor blinks on a timer of the control that keeps the
    // text; its ticks blink the cursor drawn here too.
    for (QObject *child : children()) {
        // The class is private to the toolkit, hence the look-up by name. Without the filter no
        // tick would reach eventFilter() and the cursor would stand without blinking.
        if (child->inherits("QWidgetLineControl"))
            child->installEventFilter(this);
    }
}

bool LongLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Timer && drawsItself_ && watched != this) {
        cursorBlinkedOn_ = !cursorBlinkedOn_;
        update(cursorRectangle());
    }
    return QLineEdit::eventFilter(watched, event);
}

void LongLineEdit::showCursor()
{
    cursorBlinkedOn_ = true;
    if (drawsItself_)
        update(cursorRectangle());
}

LongLineEdit::~LongLineEdit() = default;

void LongLineEdit::followLength(qsizetype length)
{
    // At exactly DrawsItselfAbove the toolkit still draws; one character more and this class does.
    const bool longText = length > DrawsItselfAbove;
    if (longText != drawsItself_)
        setDrawsItself(longText);
}

void LongLineEdit::setDrawsItself(bool on)
{
    drawsItself_ = on;
    // -1 stands for no remembered left edge, so the next view() works out its scroll place from
    // the cursor alone.
    leftUnit_ = -1;
    preedit_.clear();
    preeditFormats_.clear();
    // Without echo the control lays out no text; this class draws it. The
    // echo mode's hints for input methods are not this box's.
    setEchoMode(on ? QLineEdit::NoEcho : QLineEdit::Normal);
    setInputMethodHints(hints_);
    update();
}

void LongLineEdit::textChangedBy(bool edited)
{
    // A change that this class did not make: the program's new text ends
    // both histories; the toolkit's own edit ends the redo, and, where the
    // toolkit cannot undo it (a long text), the undo too.
    redo_.clear();
    // A user's short edit leaves undo_ standing: undoEdit() first takes back the toolkit's newer
    // edits, which brings the text to the state these records expect.
    if (!edited || drawsItself_)
        undo_.clear();
}

// ---- Editing ----

bool LongLineEdit::exchange(qsizetype from, qsizetype to, const QString &with, int cursorAfter, Edit &reverse)
{
    // The old text is held by implicit sharing, without a copy, and is what the box returns to
    // when memory runs out.
    const QString before = QLineEdit::text();
    const bool wasDrawn = drawsItself_;
    try {
        // Replacing 3 of 10 characters with 4 gives 10 - 3 + 4 = 11. The sum is checked first, as
        // the toolkit counts positions in int.
        const qsizetype length = before.size() - (to - from) + with.size();
        if (length > std::numeric_limits<int>::max())
            return false;
        // Read before setText moves the cursor and drops the selection. Turning "cde" in "abcdef"
        // into "XY" records from 2, inserted length 2 and removed "cde"; taking it back exchanges
        // 2 to 4 for "cde". A selection start of -1 means there was none.
        reverse = Edit{from,
                       with.size(),
                       before.mid(from, to - from),
                       cursorPosition(),
                       hasSelectedText() ? selectionStart() : -1,
                       selectionLength()};
        QString after;
        if (from == 0 && to == before.size()) {
            after = with;
        } else {
            after.reserve(length);
            after.append(QStringView(before).first(from));
            after.append(with);
            after.append(QStringView(before).sliced(to));
        }
        // Room for one more record is taken in both histories while the text is still the old one.
        // The caller's append after the change then needs no memory, so a changed text is not left
        // without its record.
        undo_.reserve(undo_.size() + 1);
        redo_.reserve(redo_.size() + 1);
        // Into the own drawing before the text arrives, so that the toolkit
        // never lays it out.
        if (length > DrawsItselfAbove && !drawsItself_)
            setDrawsItself(true);
        // setText emits textChanged at once, and without this flag textChangedBy() would clear
        // both histories.
        ownEdit_ = true;
        setText(after);
        // A negative cursorAfter means just behind the new text: 4 characters put in at 2 leave
        // the cursor at 6.
        setCursorPosition(int(cursorAfter >= 0 ? cursorAfter : from + with.size()));
        // setText does not emit textEdited, so listeners to the user's edits are told here. The
        // constructor's own listener sets userEdit_ on it, hence the reset: otherwise the
        // program's next setText would pass for a user's edit.
        emit textEdited(after);
        userEdit_ = false;
        ownEdit_ = false;
        return true;
    } catch (const std::bad_alloc &) {
        ownEdit_ = false;
        userEdit_ = false;
        if (QLineEdit::text().constData() != before.constData())
            setText(before);
        // If memory ran out after the switch of drawing but before the text changed, no setText
        // ran the validator, so the switch is taken back here.
        if (drawsItself_ != wasDrawn)
            followLength(QLineEdit::text().size());
        update();
        return false;
    }
}

// The way in for a new edit: exchange() changes the text and the reverse goes on top of undo_. A
// new edit leaves nothing to redo. When exchange() fails, nothing is recorded and false is
// returned.
bool LongLineEdit::replace(qsizetype from, qsizetype to, const QString &with)
{
    Edit reverse;
    if (!exchange(from, to, with, -1, reverse))
        return false;
    undo_.append(std::move(reverse));
    redo_.clear();
    trimHistory();
    return true;
}

bool LongLineEdit::replaceSelection(const QString &text)
{
    if (hasSelectedText())
        return replace(selectionStart(), selectionEnd(), text);
    return replace(cursorPosition(), cursorPosition(), text);
}

bool LongLineEdit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return false;
    try {
        if (mode == QClipboard::Selection)
            deselect();
        // A paste that brings no text changes nothing, a selection
        // included: the toolkit answers an empty text when the clipboard's
        // owner went away during the transfer, and the box keeps its text.
        const QString clip = QGuiApplication::clipboard()->text(mode);
        if (clip.isEmpty())
            return true;
        // A short result is the toolkit's, with its own undo.
        if (!drawsItself_ && QLineEdit::text().size() - selectionLength() + clip.size() <= DrawsItselfAbove) {
            insert(clip);
            return true;
        }
        return replaceSelection(clip);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// The toolkit copies only from a box with normal echo, so a long text, held without echo, needs
// this copy of its own.
void LongLineEdit::copySelection(QClipboard::Mode mode) const
{
    if (!hasSelectedText())
        return;
    try {
        QGuiApplication::clipboard()->setText(selectedText(), mode);
    } catch (const std::bad_alloc &) {
    }
}

void LongLineEdit::cutSelection()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    copySelection(QClipboard::Clipboard);
    deleteSelection();
}

void LongLineEdit::deleteSelection()
{
    if (hasSelectedText() && !isReadOnly())
        replace(selectionStart(), selectionEnd(), QString());
}

bool LongLineEdit::canUndo() const
{
    return !undo_.isEmpty();
}

bool LongLineEdit::canRedo() const
{
    return !redo_.isEmpty();
}

void LongLineEdit::undoEdit()
{
    // The toolkit's own undo goes first while it has one: its edits are the
    // newer.
    if (!drawsItself_ && isUndoAvailable()) {
        undo();
        return;
    }
    if (!undo_.isEmpty() && !isReadOnly())
        takeBack(undo_, redo_);
}

// No more than one of the two redo histories has entries: a toolkit edit clears redo_ through
// textChangedBy(), and the setText in exchange() clears the toolkit's.
void LongLineEdit::redoEdit()
{
    if (!drawsItself_ && isRedoAvailable()) {
        redo();
        return;
    }
    if (!redo_.isEmpty() && !isReadOnly())
        takeBack(redo_, undo_);
}

void LongLineEdit::takeBack(QList<Edit> &from, QList<Edit> &to)
{
    // A copy, because the record leaves its list before its selection and cursor are restored.
    // Undo and redo are the same step with the lists swapped.
    const Edit edit = from.last();
    Edit reverse;
    if (!exchange(edit.from, edit.from + edit.insertedLength, edit.removed, -1, reverse))
        return;
    from.removeLast();
    to.append(std::move(reverse));
    // exchange() has put the cursor behind the restored text, so the earlier selection, or else
    // the earlier cursor, is set after it.
    if (edit.selectionStart >= 0)
        setSelection(edit.selectionStart, edit.selectionLength);
    else
        setCursorPosition(edit.cursorBefore);
}

void LongLineEdit::trimHistory()
{
    // The histories hold no more than the text itself, or a mebibyte,
    // beside the last edit's own record, which is always kept: a long text
    // deleted whole can be had back.
    const qsizetype limit = qMax<qsizetype>(QLineEdit::text().size(), 1 << 20);
    // Only removed texts are counted; an insertion's record keeps just a length. Say a short text
    // has records of 700000, 600000 and 300000 characters, the last the newest: held comes to
    // 1300000, above 1048576, so the oldest goes and 600000 remain.
    qsizetype held = 0;
    for (const Edit &edit : undo_)
        held += edit.removed.size();
    for (const Edit &edit : redo_)
        held += edit.removed.size();
    if (!undo_.isEmpty())
        held -= undo_.last().removed.size();
    while (held > limit && undo_.size() > 1)
        held -= undo_.takeFirst().removed.size();
    while (held > limit && !redo_.isEmpty())
        held -= redo_.takeFirst().removed.size();
}

// ---- Positions ----

qsizetype LongLineEdit::nextGrapheme(qsizetype pos) const
{
    const QString all = QLineEdit::text();
    if (pos >= all.size())
        return all.size();
    // The search is kept to ClusterReach characters, so a step costs the same however long the
    // text is. If no boundary turns up there, the step ends at the limit.
    const qsizetype end = qMin(all.size(), pos + ClusterReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, all.constData() + pos, end - pos);
    const qsizetype next = finder.toNextBoundary();
    return next <= 0 ? end : pos + next;
}

qsizetype LongLineEdit::previousGrapheme(qsizetype pos) const
{
    const QString all = QLineEdit::text();
    if (pos <= 0)
        return 0;
    qsizetype start = qMax<qsizetype>(0, pos - ClusterReach);
    while (start > 0 && all.at(start).isLowSurrogate())
        --start;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, all.constData() + start, pos - start);
    finder.setPosition(pos - start);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? start : start + previous;
}

// Passes the run under the cursor and then the spaces behind it: in "foo  bar" 0 goes to 5. From a
// space just the spaces are passed, so 3 also goes to 5.
qsizetype LongLineEdit::nextWord(qsizetype pos) const
{
    const QString all = QLineEdit::text();
    const qsizetype n = all.size();
    if (pos < n && ClassOf(all.at(pos)) != Class::Space) {
        const Class run = ClassOf(all.at(pos));
        while (pos < n && ClassOf(all.at(pos)) == run)
            ++pos;
    }
    while (pos < n && ClassOf(all.at(pos)) == Class::Space)
        ++pos;
    return pos;
}

// The mirror of nextWord(): spaces first, then the run before them, so in "foo  bar" 8 goes to 5
// and 5 to 0.
qsizetype LongLineEdit::previousWord(qsizetype pos) const
{
    const QString all = QLineEdit::text();
    while (pos > 0 && ClassOf(all.at(pos - 1)) == Class::Space)
        --pos;
    if (pos > 0) {
        const Class run = ClassOf(all.at(pos - 1));
        while (pos > 0 && ClassOf(all.at(pos - 1)) == run)
            --pos;
    }
    return pos;
}

int LongLineEdit::anchor() const
{
    // The cursor stands at one end of a selection; the anchor is the other, the end that stays put
    // while the selection is extended.
    if (!hasSelectedText())
        return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void LongLineEdit::moveTo(qsizetype pos, bool mark)
{
    if (mark) {
        // A negative length selects backwards with the cursor at the lower end: anchor 5 and pos 2
        // give a length of -3. At length 0 the selection is gone.
        const int from = anchor();
        setSelection(from, int(pos) - from);
    } else {
        setCursorPosition(int(pos));
    }
}

// ---- The part in view ----

LongLineEdit::View LongLineEdit::view() const
{
    // The layout is built anew at each call and covers the stretch from v.start on, so positions
    // in it are text positions less v.start. v.origin is where the layout's own origin falls in
    // the box. Though const, the method keeps the scroll place in leftUnit_ and leftOffset_ for
    // the next call.
    View v;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    v.clip = r;
    const QFontMetrics fm = fontMetrics();
    int top;
    switch (QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        top = r.y() + r.height() - fm.height() - VerticalMargin;
        break;
    case Qt::AlignTop:
        top = r.y() + VerticalMargin;
        break;
    default:
        top = r.y() + (r.height() - fm.height() + 1) / 2;
        break;
    }
    const QRect lineRect(r.x() + HorizontalMargin, top, r.width() - 2 * HorizontalMargin, fm.height());

    const QString all = QLineEdit::text();
    const qsizetype n = all.size();
    const qsizetype cursor = cursorPosition();
    // The cursor stays in view, so what is seen lies within one view's width of it on either side.
    // At half a pixel a character, a view of 200 pixels needs 400, and the reach is 656. The floor
    // of 64 serves boxes with next to no width.
    const qsizetype reach = 2 * qMax(lineRect.width(), 64) + LaidOutBeyond;
    qsizetype start = qMax<qsizetype>(0, cursor - reach);
    qsizetype end = qMin(n, cursor + reach);
    while (start > 0 && all.at(start).isLowSurrogate())
        --start;
    while (end < n && all.at(end).isLowSurrogate())
        ++end;
    v.start = start;
    QString shown = all.mid(start, end - start);
    ToDisplayed(shown);

    v.layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    // Trailing spaces must count in the line's width, or a cursor behind them would lie beyond the
    // end of the text used for scrolling below.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    v.layout->setTextOption(option);
    if (!preedit_.isEmpty()) {
        v.layout->setPreeditArea(int(cursor - start), preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        // The input method counts formats from the start of its pre-edit, the layout from the
        // start of the stretch.
        for (QTextLayout::FormatRange &format : formats)
            format.start += int(cursor - start);
        v.layout->setFormats(formats);
    }
    v.layout->beginLayout();
    // No width is given, so one line takes the whole stretch without wrapping; the callers rely on
    // lineAt(0) being all of it.
    const QTextLine line = v.layout->createLine();
    v.layout->endLayout();

    // The view follows the cursor as the toolkit's does: it scrolls only as
    // far as brings the cursor into view, and shows no space beyond either
    // end of the text.
    const qreal width = lineRect.width();
    const qreal cx = qRound(line.cursorToX(int(cursor - start) + (preedit_.isEmpty() ? 0 : preeditCursor_)));
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    qreal left;
    // The left edge is remembered as a character and an offset from it, since pixel positions
    // change whenever the stretch starts elsewhere. If that character is outside the stretch, the
    // cursor has jumped, and it is shown at the edge it moved towards.
    if (leftUnit_ >= start && leftUnit_ <= end)
        left = line.cursorToX(int(leftUnit_ - start)) + leftOffset_;
    else if ((leftUnit_ < cursor) == leftToRight)
        left = cx - width + 1;
    else
        left = cx;
    // With a width of 200, a cursor at 350 and the left edge at 100, the edge moves to 151 and the
    // cursor stands on the last pixel, 199.
    if (cx - left >= width)
        left = cx - width + 1;
    else if (cx - left < 0)
        left = cx;
    const qreal used = qRound(line.naturalTextWidth()) + 1;
    if ((leftToRight ? end == n : start == 0) && used >= width && used - left < width)
        left = used - width + 1;
    // Runs after the cursor step, which can put the edge before the text: a cursor at 50 in a new
    // view of 200 gives -149, and the line then starts at 0.
    if ((leftToRight ? start == 0 : end == n) && left < 0)
        left = 0;
    left = qRound(left);
    // A pre-edit shifts what follows it, so the place is not recorded while composing and the view
    // comes back to it afterwards.
    if (preedit_.isEmpty()) {
        leftUnit_ = start + line.xToCursor(left);
        leftOffset_ = left - line.cursorToX(int(leftUnit_ - start));
    }
    // Fallback faces can make the line taller than the box's font; lifting the line by the
    // difference in ascent keeps the baseline where the font alone would have it.
    v.origin = QPointF(lineRect.x() - left, lineRect.y() - (qRound(line.ascent()) - fm.ascent()));
    return v;
}

int LongLineEdit::positionAt(const QPoint &point) const
{
    if (!drawsItself_)
        return const_cast<LongLineEdit *>(this)->cursorPositionAt(point); // not const in Qt 6.4
    const View v = view();
    const int at = v.layout->lineAt(0).xToCursor(point.x() - v.origin.x());
    return int(qBound<qsizetype>(0, v.start + at, QLineEdit::text().size()));
}

QRect LongLineEdit::characterRectangle(int offset) const
{
    const QString all = QLineEdit::text();
    if (offset < 0 || offset >= all.size())
        return {};
    const QFontMetrics fm = fontMetrics();
    const int width = fm.horizontalAdvance(all.at(offset));
    if (drawsItself_) {
        const View v = view();
        const qsizetype at = qBound(qsizetype(0), qsizetype(offset) - v.start, v.layout->text().size());
        const int x = qRound(v.layout->lineAt(0).cursorToX(int(at)) + v.origin.x());
        return QRect(x, qRound(v.origin.y()), width, fm.height());
    }
    // The toolkit's layout is its own: measured from the cursor it draws.
    const int cursor = cursorPosition();
    const int centre = cursorRect().center().x();
    // With the cursor at 4, character 7 starts the width of characters 4 to 6 to the right of it;
    // one before the cursor is measured to the left.
    const int x = offset >= cursor ? centre + fm.horizontalAdvance(all.mid(cursor, offset - cursor))
                                   : centre - fm.horizontalAdvance(all.mid(offset, cursor - offset));
    return QRect(x, cursorRect().top(), width, fm.height());
}

QRect LongLineEdit::cursorRectangle() const
{
    const View v = view();
    const QTextLine line = v.layout->lineAt(0);
    const int at = int(cursorPosition() - v.start) + (preedit_.isEmpty() ? 0 : preeditCursor_);
    const int x = qRound(line.cursorToX(at) + v.origin.x());
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    // Wider than the cursor by five pixels before and four behind; showCursor() and the blink
    // redraw just this area, so the cursor must fit in it whole.
    return QRect(x - 5, qRound(v.origin.y()), width + 9, qRound(line.height()) + 1);
}

void LongLineEdit::paintEvent(QPaintEvent *event)
{
    if (!drawsItself_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const View v = view();
    // The stretch laid out can be wider than the view and would otherwise be drawn over the frame.
    p.setClipRect(v.clip);
    const QPalette pal = palette();
    p.setPen(pal.text().color());

    QList<QTextLayout::FormatRange> selections;
    const qsizetype shown = v.layout->text().size();
    if (hasSelectedText()) {
        // The selection is cut to the stretch and counted from its start: 1000 to 5000, with 1312
        // characters shown from 3000, becomes 0 to 1312.
        const qsizetype from = qMax<qsizetype>(selectionStart(), v.start) - v.start;
        const qsizetype to = qMin<qsizetype>(selectionEnd(), v.start + shown) - v.start;
        if (from < to) {
            QTextLayout::FormatRange selected;
            selected.start = int(from);
            selected.length = int(to - from);
            selected.format.setBackground(pal.brush(QPalette::Highlight));
            selected.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections << selected;
        }
    }
    v.layout->draw(&p, v.origin, selections, v.clip);

    const bool cursorShown =
        hasFocus() && !isReadOnly() && preeditCursorShown_ && cursorBlinkedOn_ &&
        (!hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this));
    if (cursorShown) {
        const int at = int(cursorPosition() - v.start) + (preedit_.isEmpty() ? 0 : preeditCursor_);
        v.layout->drawCursor(&p, v.origin, at,
                             style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

// ---- Keys, the mouse, menus, drops and input methods ----

void LongLineEdit::focusInEvent(QFocusEvent *event)
{
    showCursor();
    QLineEdit::focusInEvent(event);
}

void LongLineEdit::keyPressEvent(QKeyEvent *event)
{
    showCursor();
    const bool editable = !isReadOnly();
    // Paste, undo and redo are taken in both ways of drawing: a paste may carry a short text over
    // the limit, and the toolkit knows nothing of undo_ and redo_. They are accepted in a
    // read-only box too, so the toolkit does not handle them.
    if (event->matches(QKeySequence::Paste)) {
        if (editable)
            pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redoEdit();
        event->accept();
        return;
    }
    if (!drawsItself_) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const qsizetype cursor = cursorPosition();
    const int forward = layoutDirection() == Qt::LeftToRight ? 1 : -1;
    const auto step = [&](int direction, bool mark, bool words) {
        if (direction > 0)
            moveTo(words ? nextWord(cursor) : nextGrapheme(cursor), mark);
        else
            moveTo(words ? previousWord(cursor) : previousGrapheme(cursor), mark);
    };
    if (event->matches(QKeySequence::MoveToNextChar)) {
        if (hasSelectedText())
            moveTo(selectionEnd(), false);
        else
            step(forward, false, false);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        if (hasSelectedText())
            moveTo(selectionStart(), false);
        else
            step(-forward, false, false);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        step(forward, true, false);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        step(-forward, true, false);
    } else if (event->matches(QKeySequence::MoveToNextWord)) {
        step(forward, false, true);
    } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
        step(-forward, false, true);
    } else if (event->matches(QKeySequence::SelectNextWord)) {
        step(forward, true, true);
    } else if (event->matches(QKeySequence::SelectPreviousWord)) {
        step(-forward, true, true);
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfBlock) ||
               event->matches(QKeySequence::MoveToStartOfDocument)) {
        moveTo(0, false);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfBlock) ||
               event->matches(QKeySequence::MoveToEndOfDocument)) {
        moveTo(QLineEdit::text().size(), false);
    } else if (event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfBlock) ||
               event->matches(QKeySequence::SelectStartOfDocument)) {
        moveTo(0, true);
    } else if (event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfBlock) ||
               event->matches(QKeySequence::SelectEndOfDocument)) {
        moveTo(QLineEdit::text().size(), true);
    } else if (event->matches(QKeySequence::Copy)) {
        copySelection(QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Cut)) {
        cutSelection();
    } else if (!editable) {
        QLineEdit::keyPressEvent(event);
        return;
    } else if (event->matches(QKeySequence::Delete)) {
        if (hasSelectedText())
            deleteSelection();
        else
            replace(cursor, nextGrapheme(cursor), QString());
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (hasSelectedText()) {
            deleteSelection();
        } else if (cursor > 0) {
            // One code point back, as the toolkit's Backspace takes it.
            const QString all = QLineEdit::text();
            // With a surrogate pair at 3 and 4 and the cursor at 5, both halves go, from 3 to 5.
            qsizetype from = cursor - 1;
            if (from > 0 && all.at(from).isLowSurrogate() && all.at(from - 1).isHighSurrogate())
                --from;
            replace(from, cursor, QString());
        }
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelectedText())
            deleteSelection();
        else
            replace(previousWord(cursor), cursor, QString());
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelectedText())
            deleteSelection();
        else
            replace(cursor, nextWord(cursor), QString());
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        setSelection(int(cursor), int(QLineEdit::text().size() - cursor));
        cutSelection();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        cutSelection();
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        // Each key press of text becomes an undo step of its own, as replace() does not join
        // edits.
        replaceSelection(event->text());
    } else {
        // Enter, Escape and the like: nothing that needs a layout of the
        // text.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LongLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (!drawsItself_ || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    showCursor();
    moveTo(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    // After moveTo() the anchor is the fixed end for a drag: the clicked place, or the old anchor
    // with Shift. Other buttons leave -1, which mouseMoveEvent() takes as no drag.
    dragAnchor_ = event->button() == Qt::LeftButton ? anchor() : -1;
    event->accept();
}

void LongLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!drawsItself_) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && dragAnchor_ >= 0) {
        const int pos = positionAt(event->position().toPoint());
        setSelection(dragAnchor_, pos - dragAnchor_);
    }
    event->accept();
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // A long primary selection is pasted here, not through the
        // toolkit's per-character path.
        const bool small =
            !drawsItself_ &&
            QLineEdit::text().size() + clipboard->text(QClipboard::Selection).size() <= DrawsItselfAbove;
        if (!small) {
            pasteFrom(QClipboard::Selection);
            event->accept();
            return;
        }
    }
    if (!drawsItself_) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && clipboard->supportsSelection())
        copySelection(QClipboard::Selection);
    dragAnchor_ = -1;
    event->accept();
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!drawsItself_ || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    const QString all = QLineEdit::text();
    const qsizetype n = all.size();
    qsizetype at = positionAt(event->position().toPoint());
    // A click behind the text counts for its last character; in an empty box there is none and
    // nothing is selected.
    if (at == n && at > 0)
        --at;
    if (at >= n)
        return;
    const Class run = ClassOf(all.at(at));
    qsizetype start = at;
    qsizetype end = at + 1;
    while (start > 0 && ClassOf(all.at(start - 1)) == run)
        --start;
    while (end < n && ClassOf(all.at(end)) == run)
        ++end;
    setSelection(int(start), int(end - start));
    dragAnchor_ = int(start);
    event->accept();
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    // popup returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Undo, redo and paste are this class's in both ways of drawing; the
    // rest are where it draws the text itself.
    const auto rewire = [this](QAction *action, bool enabled, auto slot) {
        // The toolkit's slot on this box is taken off first, or the command would run twice.
        // Enabling is set anew because the toolkit greys out cut and copy in a box without echo.
        action->disconnect(this);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool editable = !isReadOnly();
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-undo"))
            rewire(action, editable && ((!drawsItself_ && isUndoAvailable()) || canUndo()),
                   [this] { undoEdit(); });
        else if (name == QLatin1String("edit-redo"))
            rewire(action, editable && ((!drawsItself_ && isRedoAvailable()) || canRedo()),
                   [this] { redoEdit(); });
        else if (name == QLatin1String("edit-paste"))
            rewire(action, action->isEnabled(), [this] { pasteFrom(QClipboard::Clipboard); });
        else if (!drawsItself_)
            continue;
        else if (name == QLatin1String("edit-cut"))
            rewire(action, editable && hasSelectedText(), [this] { cutSelection(); });
        else if (name == QLatin1String("edit-copy"))
            rewire(action, hasSelectedText(), [this] { copySelection(QClipboard::Clipboard); });
        else if (name == QLatin1String("edit-delete"))
            rewire(action, editable && hasSelectedText(), [this] { deleteSelection(); });
    }
    menu->popup(event->globalPos());
}

void LongLineEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!drawsItself_) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    if (!isReadOnly() && event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->acceptProposedAction();
        setCursorPosition(positionAt(event->position().toPoint()));
    }
}

void LongLineEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly() ||
        (!drawsItself_ && QLineEdit::text().size() + dropped.size() <= DrawsItselfAbove)) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const int at = drawsItself_ ? positionAt(point) : cursorPositionAt(point);
    event->acceptProposedAction();
    // The text goes in at the pointer and replaces nothing. With the selection gone, the undo
    // record holds a bare cursor position.
    deselect();
    replace(at, at, dropped);
}

void LongLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!drawsItself_) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // An event that only moves the pre-edit's cursor or restyles it must not delete the selected
    // text.
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ ||
                       event->replacementLength() > 0;
    qsizetype from = cursorPosition();
    qsizetype to = from;
    if (input && hasSelectedText()) {
        from = selectionStart();
        to = selectionEnd();
    }
    if (event->replacementLength() > 0) {
        const qsizetype n = QLineEdit::text().size();
        const qsizetype start =
            qBound(qsizetype(0), qsizetype(cursorPosition() + event->replacementStart()), n);
        from = qMin(from, start);
        to = qMax(to, qMin(n, start + event->replacementLength()));
    }
    // A commit is one undoable edit. An empty commit still goes through when a selection or a
    // replaced range has to go, as when composing starts over selected text.
    if (!event->commitString().isEmpty() || from != to)
        replace(from, to, event->commitString());

    // The pre-edit is not part of the text: it lives here, view() lays it out at the cursor, and
    // the next event replaces it.
    preedit_ = event->preeditString();
    preeditFormats_.clear();
    preeditCursor_ = int(preedit_.size());
    preeditCursorShown_ = true;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditCursorShown_ = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                QTextLayout::FormatRange range;
                range.start = attribute.start;
                range.length = attribute.length;
                range.format = format;
                preeditFormats_ << range;
            }
        }
    }
    update();
    event->accept();
}

QVariant LongLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!drawsItself_)
        return QLineEdit::inputMethodQuery(query);
    // An input method is told of the text around the cursor, not all of it.
    const qsizetype cursor = cursorPosition();
    // With the cursor at 5000 the piece starts at 3976, and positions are reported from there: the
    // cursor as 1024, an anchor at 0 as 0. Text and positions must share this start, or the input
    // method would edit the wrong place.
    const qsizetype start = qMax<qsizetype>(0, cursor - ClusterReach);
    const qsizetype end = qMin(QLineEdit::text().size(), cursor + ClusterReach);
    switch (query) {
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return cursorRectangle();
    case Qt::ImSurroundingText:
        return QLineEdit::text().mid(start, end - start);
    case Qt::ImCursorPosition:
        return int(cursor - start);
    case Qt::ImAnchorPosition:
        return int(qBound(start, qsizetype(anchor()), end) - start);
    case Qt::ImCurrentSelection:
        return selectedText().left(ClusterReach);
    default:
        return QLineEdit::inputMethodQuery(query);
    }
}

} // namespace ui
