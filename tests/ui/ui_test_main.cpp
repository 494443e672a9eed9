// Runs one test class of the windows, named by the first argument; the
// remaining arguments go to Qt Test as usual.
#include <QApplication>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "test_support.hpp"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The windows are tested as the program shows them.
    ui::platform::SetUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_test TestClass [Qt Test options]\n");
        return 2;
    }
    const auto &registry = test_support::Registry();
    const auto found = registry.find(argv[1]);
    if (found == registry.end()) {
        std::fprintf(stderr, "ui_test: no test class %s\n", argv[1]);
        return 2;
    }
    // The watchdog reads its limit when the run starts; one set by the
    // caller stands.
    if (found->second.watchdog == test_support::Watchdog::Off &&
        !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "2000000000");
    std::unique_ptr<QObject> test = found->second.factory();
    // Qt Test sees the program name and the options after the class name.
    argv[1] = argv[0];
    return QTest::qExec(test.get(), argc - 1, argv + 1);
}
