#include "design/control_table.hpp"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "design/bounded_text_box.hpp"
#include "design/text_bridge.hpp"

namespace ui {

namespace {

// placeholder: an empty completer that every list's field is given while
// the list takes it (made here once).
QWidget *Create(const ControlRow &row, QWidget *client, QCompleter *&placeholder)
{
    const QString text = ToQString(row.text);
    switch (row.kind) {
    case Kind::TextBox: {
        auto *box = new BoundedTextBox(client);
        // A box starts empty: only a text of its own is set (each setText
        // lays the line out again).
        if (!text.isEmpty())
            box->setText(text);
        return box;
    }
    case Kind::List: {
        // What stands in the field is exactly what the user typed or chose:
        // no completion, no entry added on Enter, nothing chosen by itself.
        // Its field is a box like the others, with the same bound.
        // Giving it its field makes it editable (as setEditable would, but
        // without making a field of the toolkit's first, only to replace it).
        auto *list = new QComboBox(client);
        auto *field = new BoundedTextBox(list);
        field->setPalette(list->palette());
        // A field that has a completer keeps it: given an empty one, the
        // list makes none over its entries, only for it to be taken off
        // below (0.7 M instructions each at start-up).
        if (!placeholder)
            placeholder = new QCompleter(client);
        field->setCompleter(placeholder);
        list->setLineEdit(field);
        Q_ASSERT(list->isEditable());
        list->setCompleter(nullptr);
        list->setInsertPolicy(QComboBox::NoInsert);
        return list;
    }
    case Kind::Button:
        return new QPushButton(text, client);
    case Kind::Label: {
        // Captions stand at the top left of their rectangle unless a font
        // row says otherwise.
        auto *label = new QLabel(text, client);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    }
    return nullptr;
}

} // namespace

QHash<QString, QWidget *> BuildControls(QWidget *client, std::span<const ControlRow> rows)
{
    QHash<QString, QWidget *> controls;
    QList<QWidget *> labels;
    QWidget *previousFocusable = nullptr;
    QCompleter *placeholder = nullptr;
    for (const ControlRow &row : rows) {
        QWidget *control = Create(row, client, placeholder);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
        if (control->focusPolicy() != Qt::NoFocus) {
            if (previousFocusable)
                QWidget::setTabOrder(previousFocusable, control);
            previousFocusable = control;
        }
        controls.insert(control->objectName(), control);
        if (row.kind == Kind::Label)
            labels << control;
    }
    delete placeholder;
    // Labels lie beneath the boxes, lists and buttons, in the table's order
    // among themselves, which is the order a screen reader reads them in.
    for (auto label = labels.crbegin(); label != labels.crend(); ++label)
        (*label)->lower();
    return controls;
}

void ApplyAccessibility(std::span<const AccessibleRow> rows, const QHash<QString, QWidget *> &controls)
{
    for (const AccessibleRow &row : rows) {
        QWidget *control = controls.value(QString::fromLatin1(row.control));
        Q_ASSERT(control);
        control->setAccessibleName(QString::fromLatin1(row.name));
        if (row.description)
            control->setAccessibleDescription(QString::fromLatin1(row.description));
        if (row.label) {
            auto *label = qobject_cast<QLabel *>(controls.value(QString::fromLatin1(row.label)));
            Q_ASSERT(label);
            label->setBuddy(control);
            // A screen reader speaks the tied label for the box.
            label->setAccessibleName(control->accessibleName());
        }
    }
}

QLineEdit *FieldOf(QWidget *control)
{
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

} // namespace ui
