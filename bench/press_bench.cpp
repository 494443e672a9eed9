// A Generate Code! press, beside a bare setText. A line edit lays its text
// out when it paints, so both sides run until the box has painted the new
// text: what the user waits for. Both alternate between two kinds, so that
// every press really changes the Code box.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <limits>
#include <string>

#include "bench.hpp"
#include "design/bounded_text_box.hpp"
#include "design/text_bridge.hpp"
#include "look/fonts.hpp"
#include "snippets/code_generator.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

namespace bench {

namespace {

constexpr const char16_t *PressKinds[] = {u"Font Face", u"Font Size"};

// In bytes of UTF-16: the box's bound less the longer wrapper's 17 code
// units ("< font . ptsize=" and ">").
constexpr int LongInput = 2 * (ui::BoundedTextBox::Capacity - 17);

void PressGenerateCode(benchmark::State &state)
{
    ui::MainWindow window;
    auto *kind = window.findChild<QComboBox *>(SelectCodeList);
    window.findChild<QComboBox *>(SelectVariableList)
        ->setEditText(ui::ToQString(Input(std::size_t(state.range(0)))));
    auto *button = window.findChild<QPushButton *>(GenerateCodeButton);
    auto *code = window.findChild<QLineEdit *>(CodeBox);
    const QString kinds[] = {QString::fromUtf16(PressKinds[0]), QString::fromUtf16(PressKinds[1])};
    window.show();
    std::size_t i = 0;
    for (auto _ : state) {
        kind->setEditText(kinds[i++ % 2]);
        button->click();
        code->repaint();
    }
}

void PressBareSetText(benchmark::State &state)
{
    // A line edit where the Code box stands, in a window of the same size.
    QWidget window;
    window.setFixedSize(673, 443);
    window.setFont(ui::DefaultWindowFont());
    QLineEdit edit(&window);
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setGeometry(40, 104, 177, 27);
    const Text value = Input(std::size_t(state.range(0)));
    const QString results[] = {ui::ToQString(*snippets::GenerateCode(PressKinds[0], value)),
                               ui::ToQString(*snippets::GenerateCode(PressKinds[1], value))};
    window.show();
    std::size_t i = 0;
    for (auto _ : state) {
        edit.setText(results[i++ % 2]);
        edit.repaint();
    }
}

} // namespace

void RegisterPress()
{
    // 1 KiB, and the longest input whose result the Code box holds.
    for (const int bytes : {1024, LongInput}) {
        benchmark::RegisterBenchmark("Press/GenerateCode", PressGenerateCode)
            ->Arg(bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Press/BareSetText", PressBareSetText)
            ->Arg(bytes)
            ->Unit(benchmark::kMicrosecond);
    }
}

void PrintPressRatios(const Runs &runs)
{
    for (const std::string &size : {std::string("1024"), std::to_string(LongInput)}) {
        std::printf(
            "  %-28s %6.2fx a bare setText            [<= 1.2]\n",
            (std::string("Generate Code! press, ") + (size == "1024" ? "1 KiB" : "the longest")).c_str(),
            Ratio(runs, std::string("Press/GenerateCode/") + size, std::string("Press/BareSetText/") + size));
    }
}

} // namespace bench
