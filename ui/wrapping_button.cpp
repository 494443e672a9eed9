/*
 * Paints the button in two steps: the style draws it with an empty caption, then the caption goes
 * on top, centred and wrapped between words.
 */
#include "wrapping_button.hpp"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    option.text = caption;
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Drawn apart from the button, the caption needs the style's pressed shift added here, or it
    // would stay still.
    if (isDown()) {
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
}

} // namespace ui
