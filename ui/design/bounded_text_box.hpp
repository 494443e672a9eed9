// A box or a list's field: Qt's own line edit, holding at most Capacity
// UTF-16 code units.
//
// Everything a user does in it is the toolkit's: typing, moves, selection,
// undo, drawing, input methods and what a screen reader reads. What this
// class adds is where a text comes in whole:
// - a paste (the keys, the menu, the middle button), a drop, an input
//   method's commit or a typed key that would make the text longer than
//   Capacity is refused whole: the box keeps its text, its selection and
//   its undo history, and a notice at the box (read by screen readers)
//   names the size of what came and the room there is. The toolkit itself
//   would cut such a text short at its maximum length;
// - a paste that brings no text changes nothing, a selection included: the
//   toolkit answers an empty text when the clipboard's owner went away
//   during the transfer.
// A button's result goes in through PutWhole, which refuses the same way.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

namespace ui {

class BoundedTextBox : public QLineEdit {
    Q_OBJECT

public:
    // 64 Ki code units: many times what a profile's entry holds, and small
    // enough that a key in a full box, which has the toolkit lay the whole
    // line out again, stays quick (docs/accessibility.md says how quick).
    static constexpr int Capacity = 1 << 16;

    explicit BoundedTextBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Whether the clipboard's text may be pasted by the toolkit (which
    // reads it again): false where it is empty or does not fit, said so.
    bool mayPaste(QClipboard::Mode mode, bool replacesSelection, qsizetype &length);
    // Runs the toolkit's own paste, and takes it back should the clipboard
    // have changed since it was read.
    template <typename Paste>
    void pasteChecked(QClipboard::Mode mode, bool replacesSelection, Paste paste);

    // The selection (or cursor) as it was before a drag moved the cursor.
    int dragCursor_ = -1;
    int dragAnchor_ = -1;
};

// What a refused text came as: each has its own notice.
enum class Refused { Paste, Drop, Typing, Result };

// Tells the user at once, at the box, that a text of length code units
// was refused because the box has room for only room of its capacity.
void ShowRefusal(QLineEdit *box, Refused what, qsizetype length, qsizetype room);

// The notice's words.
QString RefusalNotice(Refused what, qsizetype length, qsizetype room, qsizetype capacity);

// Replaces a box's whole text by a button's result; where the result is
// longer than the box holds, the box is left as it was, the notice shows
// and the answer is false.
bool PutWhole(QLineEdit *box, const QString &text);

} // namespace ui
