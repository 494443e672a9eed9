// The About window: names the program and leads back to the main window.
#pragma once

#include <QWidget>

namespace ui {

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);

signals:
    // The window has gone away, by its Close button or its frame.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void dismiss();
};

} // namespace ui
