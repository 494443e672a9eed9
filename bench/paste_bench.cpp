// A long paste into the Name box, as a user makes it: Ctrl+V, a key typed
// after it, and Ctrl+A, Ctrl+C to copy it all back, at 1, 20 and 200 MB of
// one line. Each step runs until the box has painted, which is what the user
// waits for.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>

#include "bench.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

namespace bench {

namespace {

void Key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The window with the text pasted into its Name box, or not yet.
struct Pasted {
    ui::MainWindow window;
    QLineEdit *box = nullptr;
    QString text;

    explicit Pasted(qsizetype megabytes) : text(megabytes * 1'000'000, u'x')
    {
        box = window.findChild<QLineEdit *>(NameBox);
        window.show();
        box->setFocus();
        QGuiApplication::clipboard()->setText(text);
    }
    void paste()
    {
        Key(box, Qt::Key_V, Qt::ControlModifier);
        box->repaint();
    }
};

void PasteStep(benchmark::State &state)
{
    Pasted pasted(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        pasted.box->clear();
        state.ResumeTiming();
        pasted.paste();
    }
    if (pasted.box->text().size() != pasted.text.size())
        state.SkipWithError("the paste did not arrive whole");
}

void KeyStep(benchmark::State &state)
{
    Pasted pasted(state.range(0));
    pasted.paste();
    for (auto _ : state) {
        Key(pasted.box, Qt::Key_K, {}, QStringLiteral("k"));
        pasted.box->repaint();
    }
}

void CopyBackStep(benchmark::State &state)
{
    Pasted pasted(state.range(0));
    pasted.paste();
    Key(pasted.box, Qt::Key_K, {}, QStringLiteral("k"));
    for (auto _ : state) {
        Key(pasted.box, Qt::Key_A, Qt::ControlModifier);
        Key(pasted.box, Qt::Key_C, Qt::ControlModifier);
        pasted.box->repaint();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
    }
    if (QGuiApplication::clipboard()->text().size() != pasted.text.size() + 1)
        state.SkipWithError("the copy did not come back whole");
}

} // namespace

void RegisterPaste()
{
    for (const int megabytes : {1, 20, 200}) {
        benchmark::RegisterBenchmark("Paste/Paste", PasteStep)->Arg(megabytes)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Paste/Key", KeyStep)->Arg(megabytes)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Paste/CopyBack", CopyBackStep)
            ->Arg(megabytes)
            ->Unit(benchmark::kMillisecond);
    }
}

void PrintPasteTimes(const Runs &runs)
{
    std::printf("\nA paste into the Name box (seconds; target: under a second each)\n");
    std::printf("  %8s %10s %10s %10s\n", "MB", "paste", "key", "copy back");
    for (const char *megabytes : {"1", "20", "200"}) {
        const auto seconds = [&](const char *step) {
            const auto run = runs.find(std::string("Paste/") + step + "/" + megabytes);
            return run == runs.end() ? -1.0 : Seconds(run->second);
        };
        std::printf("  %8s %10.3f %10.3f %10.3f\n", megabytes, seconds("Paste"), seconds("Key"),
                    seconds("CopyBack"));
    }
}

} // namespace bench
