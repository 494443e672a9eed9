#include "design/bounded_text_box.hpp"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

#include <array>

namespace ui {

namespace {

// Each kind of refused text: what the notice says was not done, and what
// came.
struct NoticeRow {
    Refused what;
    const char *notDone;
    const char *came;
};

constexpr std::array<NoticeRow, 4> Notices = {{
    {Refused::Paste, "Not pasted", "the text"},
    {Refused::Drop, "Not dropped", "the text"},
    {Refused::Typing, "Not typed", "the text"},
    {Refused::Result, "Not made", "the result"},
}};

// Whether the toolkit takes a key for typing, as its line edit does: a
// printable character (or a format or private-use one, or a surrogate
// pair), without Ctrl unless with Alt too (AltGr).
bool Types(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

QString RefusalNotice(Refused what, qsizetype length, qsizetype room, qsizetype capacity)
{
    const NoticeRow *row = &Notices.front();
    for (const NoticeRow &notice : Notices)
        if (notice.what == what)
            row = &notice;
    const QLocale locale;
    const QString start =
        QStringLiteral("%1: %2 is %3 characters long, and this box ")
            .arg(QLatin1String(row->notDone), QLatin1String(row->came), locale.toString(qlonglong(length)));
    if (room >= capacity)
        return start + QStringLiteral("holds at most %1.").arg(locale.toString(qlonglong(capacity)));
    return start + QStringLiteral("has room for %1 more (it holds at most %2).")
                       .arg(locale.toString(qlonglong(qMax<qsizetype>(room, 0))),
                            locale.toString(qlonglong(capacity)));
}

void ShowRefusal(QLineEdit *box, Refused what, qsizetype length, qsizetype room)
{
    const QString notice = RefusalNotice(what, length, room, box->maxLength());
    // A tool tip at the box, which a screen reader reads as it shows; Qt
    // 6.8 can also have it read out where the focus is elsewhere (on the
    // button that made a result).
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), notice, box);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(box, notice);
    QAccessible::updateAccessibility(&event);
#endif
}

bool PutWhole(QLineEdit *box, const QString &text)
{
    if (text.size() > box->maxLength()) {
        ShowRefusal(box, Refused::Result, text.size(), box->maxLength());
        return false;
    }
    box->setText(text);
    return true;
}

BoundedTextBox::BoundedTextBox(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(Capacity);
}

bool BoundedTextBox::mayPaste(QClipboard::Mode mode, bool replacesSelection, qsizetype &length)
{
    // The clipboard's text is read once here, which for a text beyond the
    // box costs what its transfer costs, and is then let go.
    const QString clip = QGuiApplication::clipboard()->text(mode);
    length = clip.size();
    if (clip.isEmpty())
        return false;
    const qsizetype room = maxLength() - text().size() + (replacesSelection ? selectionLength() : 0);
    if (length <= room)
        return true;
    ShowRefusal(this, Refused::Paste, length, room);
    return false;
}

template <typename Paste>
void BoundedTextBox::pasteChecked(QClipboard::Mode mode, bool replacesSelection, Paste paste)
{
    qsizetype length = 0;
    if (!mayPaste(mode, replacesSelection, length))
        return;
    const QString before = text();
    const qsizetype expected = before.size() - (replacesSelection ? selectionLength() : 0) + length;
    paste();
    // The toolkit read another text than the one measured (its owner went
    // away, or a new one came, which the toolkit would cut short): its
    // paste, a step of its own in the undo history, is taken back.
    if (text().size() != expected && text() != before)
        undo();
}

void BoundedTextBox::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert pastes the primary selection where there is
            // one, as in the toolkit.
            const bool primary = event->key() == Qt::Key_Insert &&
                                 event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                 QGuiApplication::clipboard()->supportsSelection();
            pasteChecked(primary ? QClipboard::Selection : QClipboard::Clipboard, true,
                         [&] { QLineEdit::keyPressEvent(event); });
            event->accept();
            return;
        }
        if (Types(event)) {
            const qsizetype room = maxLength() - text().size() + selectionLength();
            if (event->text().size() > room) {
                ShowRefusal(this, Refused::Typing, event->text().size(), room);
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void BoundedTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // The toolkit's middle-button paste inserts at the cursor.
        pasteChecked(QClipboard::Selection, false, [&] { QLineEdit::mouseReleaseEvent(event); });
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void BoundedTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is the toolkit's, measured first. It is found by its
    // connection, since its action has no name in Qt 6.4 (which connects
    // it by the slot's name; later releases by the function).
    for (QAction *action : menu->actions()) {
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
            disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this,
                    [this] { pasteChecked(QClipboard::Clipboard, true, [this] { paste(); }); });
    }
    menu->popup(event->globalPos());
}

void BoundedTextBox::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag over the box moves its cursor; a refused drop puts the
    // selection back.
    dragCursor_ = cursorPosition();
    dragAnchor_ = !hasSelectedText()                ? dragCursor_
                  : dragCursor_ == selectionStart() ? selectionEnd()
                                                    : selectionStart();
    QLineEdit::dragEnterEvent(event);
}

void BoundedTextBox::dropEvent(QDropEvent *event)
{
    if (!isReadOnly()) {
        const QString dropped = event->mimeData()->text();
        // A move within the box leaves its length as it is.
        const bool within = event->source() == this && event->dropAction() == Qt::MoveAction;
        const qsizetype room = maxLength() - text().size();
        if (!dropped.isNull() && !within && dropped.size() > room) {
            QDragLeaveEvent leave;
            QLineEdit::dragLeaveEvent(&leave);
            if (dragCursor_ >= 0 && dragCursor_ <= text().size() && dragAnchor_ <= text().size())
                setSelection(dragAnchor_, dragCursor_ - dragAnchor_);
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            ShowRefusal(this, Refused::Drop, dropped.size(), room);
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

void BoundedTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!isReadOnly() && !commit.isEmpty()) {
        const qsizetype room = maxLength() - text().size() + selectionLength() + event->replacementLength();
        if (commit.size() > room) {
            ShowRefusal(this, Refused::Typing, commit.size(), room);
            // The pre-edit follows the input method still; the commit alone
            // is refused.
            QList<QInputMethodEvent::Attribute> attributes;
            for (const QInputMethodEvent::Attribute &attribute : event->attributes())
                if (attribute.type != QInputMethodEvent::Selection)
                    attributes << attribute;
            QInputMethodEvent rest(event->preeditString(), attributes);
            QLineEdit::inputMethodEvent(&rest);
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace ui
