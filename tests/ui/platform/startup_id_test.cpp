// The launcher's start-up token, handed on to the toolkit's Wayland client
// in the variable it reads, and only where the launcher gave no token of
// that kind itself.
#include <QTest>

#include <optional>

#include "platform/platform.hpp"
#include "test_support.hpp"

namespace {

using Value = std::optional<QByteArray>;

// qgetenv gives an empty array both for an unset variable and for one set to nothing; asking first
// keeps the two apart, which the rows on empty values depend on.
Value Read(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

// No value removes the variable, so each row starts from its own state whatever the process was
// started with.
void Put(const char *name, const Value &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

Q_DECLARE_METATYPE(Value)

class StartupIdTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each row, failed ones included, as the environment belongs to the whole process
    // and would carry over.
    void cleanup()
    {
        qunsetenv("DESKTOP_STARTUP_ID");
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }

    void handOn_data()
    {
        QTest::addColumn<Value>("startupId");
        QTest::addColumn<Value>("token");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<Value>("startupIdAfter");
        QTest::addColumn<Value>("tokenAfter");
        const Value none;
        const Value id = QByteArray("gtk-launch/profile-vellix/4242-0-host_TIME12345");
        // Here the id moves: the token variable takes it whole and the start-up variable is unset,
        // not left empty.
        QTest::newRow("the start-up id alone (gtk-launch)") << id << none << true << none << id;
        // A token already there wins: nothing is moved and both variables keep their values.
        QTest::newRow("both (GLib 2.84, Debian 13)")
            << id << Value("shell-token") << false << id << Value("shell-token");
        QTest::newRow("the token alone (KDE's launchers)")
            << none << Value("kwin-token") << false << none << Value("kwin-token");
        QTest::newRow("an empty token stands for none") << id << Value(QByteArray()) << true << none << id;
        // There is nothing to hand on, and the variable stays set and empty instead of being
        // removed.
        QTest::newRow("an empty start-up id is none")
            << Value(QByteArray()) << none << false << Value(QByteArray()) << none;
        QTest::newRow("neither (started from a terminal)") << none << none << false << none << none;
    }
    void handOn()
    {
        QFETCH(Value, startupId);
        QFETCH(Value, token);
        QFETCH(bool, handedOn);
        QFETCH(Value, startupIdAfter);
        QFETCH(Value, tokenAfter);
        Put("DESKTOP_STARTUP_ID", startupId);
        Put("XDG_ACTIVATION_TOKEN", token);
        QCOMPARE(ui::platform::HandOnStartupId(), handedOn);
        QCOMPARE(Read("DESKTOP_STARTUP_ID"), startupIdAfter);
        QCOMPARE(Read("XDG_ACTIVATION_TOKEN"), tokenAfter);
    }
};

REGISTER_UI_TEST(StartupIdTest);

#include "startup_id_test.moc"
