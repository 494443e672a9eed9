// The boxes at their bound (ui/design/bounded_text_box.hpp): a key in a full Name
// box, and a paste of 1, 20 and 200 MB of one line that the box refuses,
// from Ctrl+V to the notice. Each step runs until the box has painted,
// which is what the user waits for.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <cstdio>

#include "bench.hpp"
#include "design/bounded_text_box.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

namespace bench {

namespace {

constexpr int Capacity = ui::BoundedTextBox::Capacity;

void Key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A profile's text in several scripts, with emoji: harder to lay out than
// plain Latin.
QString Mixed(qsizetype length)
{
    const QString pattern =
        QString::fromUtf16(u"<b>profile</b> \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 "
                           u"\u65E5\u672C\u8A9E \U0001F600 caf\u00E9 ");
    QString text;
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    return text;
}

struct Window {
    ui::MainWindow window;
    QLineEdit *box = nullptr;

    Window()
    {
        box = window.findChild<QLineEdit *>(NameBox);
        window.show();
        box->setFocus();
    }
};

// Typing a key and taking it back in turn, in a box one short of full: the
// toolkit lays the whole line out again for each.
void KeyInAFullBox(benchmark::State &state)
{
    Window w;
    w.box->setText(Mixed(Capacity - 1));
    w.box->repaint();
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            Key(w.box, Qt::Key_Backspace);
        else
            Key(w.box, Qt::Key_K, {}, QStringLiteral("k"));
        typed = !typed;
        w.box->repaint();
    }
    if (w.box->text().size() < Capacity - 1)
        state.SkipWithError("the box lost its text");
}

// A paste beyond the box, refused: from Ctrl+V to the notice painted.
void RefusedPaste(benchmark::State &state)
{
    Window w;
    w.box->setText(QStringLiteral("kept"));
    QGuiApplication::clipboard()->setText(QString(state.range(0) * 1'000'000, u'x'));
    for (auto _ : state) {
        QToolTip::hideText();
        Key(w.box, Qt::Key_V, Qt::ControlModifier);
        w.box->repaint();
        QApplication::processEvents();
    }
    if (w.box->text() != QLatin1String("kept") || !QToolTip::isVisible())
        state.SkipWithError("the paste was not refused with its notice");
    QGuiApplication::clipboard()->clear();
}

} // namespace

void RegisterPaste()
{
    benchmark::RegisterBenchmark("Box/KeyInAFullBox", KeyInAFullBox)->Unit(benchmark::kMillisecond);
    for (const int megabytes : {1, 20, 200})
        benchmark::RegisterBenchmark("Box/RefusedPaste", RefusedPaste)
            ->Arg(megabytes)
            ->Unit(benchmark::kMillisecond);
}

void PrintPasteTimes(const Runs &runs)
{
    const auto milliseconds = [&](const std::string &name) {
        const auto run = runs.find(name);
        return run == runs.end() ? -1.0 : Seconds(run->second) * 1000;
    };
    std::printf("\nThe boxes, holding at most %d code units\n", Capacity);
    std::printf("  a key in a full box          %8.1f ms                 [< 50]\n",
                milliseconds("Box/KeyInAFullBox"));
    for (const char *megabytes : {"1", "20", "200"})
        std::printf("  a %3s MB paste, refused      %8.1f ms to the notice   [< 1000]\n", megabytes,
                    milliseconds(std::string("Box/RefusedPaste/") + megabytes));
}

} // namespace bench
