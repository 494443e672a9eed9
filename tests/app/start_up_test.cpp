// The program's start: the toolkit's fatal errors while it starts are the
// program's one line and status 1; once it has started they abort, as the
// toolkit's do; and the messages its threads give meanwhile are all kept
// and handed on. Each case runs in a process of its own, as the program
// does, since the toolkit starts once in a process.
#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "start_up.hpp"

namespace {

int argc = 1;
char name[] = "start_up_test";
char *argv[] = {name, nullptr};

// The toolkit started as the program starts it, on the offscreen platform.
void StartToolkit(bool started = true)
{
    app::BeforeToolkit(argc, argv);
    static QApplication application(argc, argv);
    if (started)
        app::ToolkitStarted();
}

void NoCore()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartUpTest, AFatalErrorWhileStartingIsOneLineAndStatusOne)
{
    EXPECT_EXIT(
        {
            StartToolkit(false);
            qFatal("broken while starting\nwith more to say");
        },
        ::testing::ExitedWithCode(1), "^profile-vellix: broken while starting\n$");
    // From another thread of the toolkit's, before the application is made.
    EXPECT_EXIT(
        {
            app::BeforeToolkit(argc, argv);
            std::thread([] { qFatal("broken on a thread"); }).join();
        },
        ::testing::ExitedWithCode(1), "^profile-vellix: broken on a thread\n$");
}

// As the toolkit's own: its message, and an abort, which may leave a core
// (not here: the test leaves none behind).
TEST_F(StartUpTest, AFatalErrorOnceStartedAborts)
{
    EXPECT_EXIT(
        {
            NoCore();
            StartToolkit();
            qFatal("broken once started");
        },
        ::testing::KilledBySignal(SIGABRT), "broken once started");
    EXPECT_EXIT(
        {
            NoCore();
            StartToolkit();
            std::thread([] { qFatal("broken on a thread once started"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "broken on a thread once started");
}

// Threads that give messages while the application is made: once it has
// started, the toolkit's handler has had each of them, once and in each
// thread's order.
TEST_F(StartUpTest, MessagesFromThreadsWhileStartingAreAllHandedOn)
{
    EXPECT_EXIT(
        {
            constexpr int Threads = 8;
            constexpr int Messages = 500;
            static std::mutex lock;
            static std::vector<std::vector<int>> seen(Threads);
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
                const QStringList words = message.split(QLatin1Char(' '));
                if (words.size() == 3 && words[0] == QLatin1String("thread")) {
                    const std::lock_guard guard(lock);
                    seen.at(words[1].toUInt()).push_back(words[2].toInt());
                }
            });
            app::BeforeToolkit(argc, argv);
            std::vector<std::thread> threads;
            for (int t = 0; t < Threads; ++t)
                threads.emplace_back([t] {
                    for (int m = 0; m < Messages; ++m)
                        qWarning("thread %d %d", t, m);
                });
            QApplication application(argc, argv);
            for (std::thread &thread : threads)
                thread.join();
            app::ToolkitStarted();
            for (const std::vector<int> &messages : seen) {
                if (messages.size() != Messages)
                    std::_Exit(2);
                for (int m = 0; m < Messages; ++m)
                    if (messages[m] != m)
                        std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
