/*
 * Builds a fixed-size window of stock Qt widgets from the ui tables of controls and lines. The
 * constructor makes one child widget for each control row, then fills the two combo boxes;
 * paintEvent draws the line rows afresh at each repaint. Both pass positions through ui::Px, so
 * lines and controls stay aligned. The window is the parent of its widgets and deletes them.
 */
#include "plain_window.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <span>
#include <utility>
#include <vector>

#include "design/text_bridge.hpp"
#include "snippets/pick_lists.hpp"
#include "windows/main_window.hpp"
#include "windows/program_title.hpp"

namespace bench {

PlainWindow::PlainWindow()
{
    setWindowTitle(ui::ProgramTitle());
    setFixedSize(ui::MainWindowClientSize());
    // Kept in table order: the first List row gets the SelectCodeItems below and the second the
    // SelectVariableItems, so swapping those rows would swap their entries.
    std::vector<QComboBox *> lists;
    for (const ui::ControlRow &row : ui::MainWindowControls()) {
        const QString text = ui::ToQString(row.text);
        // Each kind in the table needs a case below, since control would otherwise still be null
        // at setGeometry.
        QWidget *control = nullptr;
        switch (row.kind) {
        case ui::Kind::TextBox:
            control = new QLineEdit(text, this);
            break;
        case ui::Kind::List: {
            auto *list = new QComboBox(this);
            list->setEditable(true);
            control = list;
            lists.push_back(list);
            break;
        }
        case ui::Kind::Button:
            control = new QPushButton(text, this);
            break;
        case ui::Kind::Label:
            control = new QLabel(text, this);
            break;
        }
        control->setGeometry(ui::Px(row.left), ui::Px(row.top), ui::Px(row.width), ui::Px(row.height));
    }
    // The lists hold their entries, with nothing chosen, as the program's do.
    for (const auto &[list, entries] :
         {std::pair{lists.at(0), std::span<const snippets::TextView>(snippets::SelectCodeItems)},
          std::pair{lists.at(1), std::span<const snippets::TextView>(snippets::SelectVariableItems)}}) {
        for (const snippets::TextView entry : entries)
            list->addItem(ui::ToQString(entry));
        // Must follow the filling: Qt selects the first entry added to an empty combo box.
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
}

void PlainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const ui::LineRow &line : ui::MainWindowLines()) {
        // The pen is set for each line because widths differ by row; the width is used as given,
        // without ui::Px.
        painter.setPen(QPen(palette().color(QPalette::WindowText), line.width));
        painter.drawLine(ui::Px(line.x1), ui::Px(line.y1), ui::Px(line.x2), ui::Px(line.y2));
    }
}

} // namespace bench
