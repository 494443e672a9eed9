// A box that holds any length of text and stays responsive.
//
// Up to DrawsItselfAbove code units it is a plain QLineEdit: the toolkit
// lays out, draws and edits the text, pixel for pixel as ever. The toolkit
// lays out and shapes the whole line on every change, though, and keeps an
// undo record per character, which at tens of megabytes takes seconds per
// key and gigabytes. So beyond that length the control keeps the text (its
// text(), selection and cursor stay the toolkit's own) but lays none of it
// out, and this class draws the part in view and does what needs a layout:
// moving by characters and words, clicks, copying, and every edit, with an
// undo of its own. Pastes, drops and input-method commits that make a long
// text are its own too, so they never pass through the toolkit's per-
// character path. Its cursor blinks on the toolkit's own timer, and a
// screen reader reads it through LongLineEditAccessible.
//
// An edit that cannot get the memory it needs leaves the box as it was.
// An edit replaces the text whole, so a key in a long text costs a copy of
// it (a third of a second at 200 MB).
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace ui {

class LongLineEdit : public QLineEdit {
    Q_OBJECT

public:
    // The longest text the toolkit draws itself.
    static constexpr qsizetype DrawsItselfAbove = 1 << 16;

    explicit LongLineEdit(QWidget *parent = nullptr);
    ~LongLineEdit() override;

    // Whether this class draws the text (it is longer than the toolkit's
    // share).
    bool drawsItself() const { return drawsItself_; }

    // Called with the length of every new text before the toolkit lays it
    // out.
    void followLength(qsizetype length);

    // The position nearest a point of the box, and where a character of
    // the text is drawn, in the box's coordinates.
    int positionAt(const QPoint &point) const;
    QRect characterRectangle(int offset) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // One edit of this class's own, as its undo (or redo) needs it: the
    // text that stood at from before, how long its replacement is, and the
    // selection or cursor before.
    struct Edit {
        qsizetype from = 0;
        qsizetype insertedLength = 0;
        QString removed;
        int cursorBefore = 0;
        int selectionStart = -1; // -1 for none
        int selectionLength = 0;
    };

    // The part of the text in view, laid out, and where it is drawn.
    struct View {
        qsizetype start = 0; // the first code unit laid out
        std::unique_ptr<QTextLayout> layout;
        QPointF origin; // where the layout's line is drawn
        QRect clip;
    };

    void setDrawsItself(bool on);
    void showCursor();

    // Replaces [from, to) by text as one edit of the user's, kept for
    // undo; false, and the box as it was, where memory ran out.
    bool replace(qsizetype from, qsizetype to, const QString &text);
    // The same without the history; reverse is the edit that undoes it.
    bool exchange(qsizetype from, qsizetype to, const QString &text, int cursorAfter, Edit &reverse);
    // Undoes the last edit of from and keeps its reverse in to.
    void takeBack(QList<Edit> &from, QList<Edit> &to);
    bool replaceSelection(const QString &text);
    bool pasteFrom(QClipboard::Mode mode);
    void copySelection(QClipboard::Mode mode) const;
    void cutSelection();
    void deleteSelection();
    void undoEdit();
    void redoEdit();
    bool canUndo() const;
    bool canRedo() const;
    void trimHistory();
    void textChangedBy(bool edited);

    // Positions within the whole text.
    qsizetype nextGrapheme(qsizetype pos) const;
    qsizetype previousGrapheme(qsizetype pos) const;
    qsizetype nextWord(qsizetype pos) const;
    qsizetype previousWord(qsizetype pos) const;
    void moveTo(qsizetype pos, bool mark);
    int anchor() const;

    View view() const;
    QRect cursorRectangle() const;

    bool drawsItself_ = false;
    bool ownEdit_ = false;
    bool userEdit_ = false;
    Qt::InputMethodHints hints_;
    QList<Edit> undo_;
    QList<Edit> redo_;
    // The view's left edge: a code unit of the text and how far right of
    // its left side the edge lies; -1 before the first view.
    mutable qsizetype leftUnit_ = -1;
    mutable qreal leftOffset_ = 0;
    int dragAnchor_ = -1;
    QString preedit_;
    QList<QTextLayout::FormatRange> preeditFormats_;
    int preeditCursor_ = 0;
    bool preeditCursorShown_ = true;
    bool cursorBlinkedOn_ = true;
};

} // namespace ui
