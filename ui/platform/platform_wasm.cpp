// The web page (Qt for WebAssembly): the style, the icon and the faces the
// program carries, as the browser has none of the Linux set-up's. Each
// window is a window inside the page's screen element, framed by the
// toolkit's own title bar; the browser window around it is the user's.
#include "platform/platform.hpp"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

namespace ui::platform {

namespace {

// The toolkit's web platform makes a window active as it creates it, while
// its controls are not shown yet; the toolkit then passes the focus on
// from the control that holds it to the next one, as from a control that
// went away. So the control that holds a window's focus as it is shown (as
// it is first polished, or as it was hidden) is given the focus again once
// the window is active and shown, as on the desktops.
class FocusKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(object);
        if (!window || !window->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Hide:
            if (QWidget *control = window->focusWidget())
                held_.insert(window, control);
            break;
        case QEvent::WindowActivate:
        case QEvent::Show:
            // Once the window is active and its controls shown, whichever
            // comes last.
            if (const QPointer<QWidget> control = held_.value(window);
                control && control->isVisible() && window->isActiveWindow()) {
                held_.remove(window);
                control->setFocus(Qt::ActiveWindowFocusReason);
            }
            break;
        case QEvent::Destroy:
            held_.remove(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QHash<QObject *, QPointer<QWidget>> held_;
};

} // namespace

void SetUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->installEventFilter(new FocusKeeper(qApp));
}

QIcon ProgramIcon()
{
    // No SVG plug-in in the page: the sizes drawn from the SVG at build
    // time.
    QIcon icon;
    for (const QString &size : QDir(QStringLiteral(":/icons/png")).entryList(QDir::Files))
        icon.addFile(QStringLiteral(":/icons/png/") + size);
    return icon;
}

void RegisterCarriedFaces()
{
    static const bool registered = [] {
        // Beside DejaVu Sans, which the toolkit's platform carries.
        for (const QString &face : QDir(QStringLiteral(":/faces")).entryList(QDir::Files))
            QFontDatabase::addApplicationFont(QStringLiteral(":/faces/") + face);
        return true;
    }();
    (void)registered;
}

QFont::HintingPreference Hinting()
{
    // FreeType draws the faces as on Linux, without fontconfig to choose
    // its hinting: the slight, vertical-only hinting Debian's fontconfig
    // gives.
    return QFont::PreferVerticalHinting;
}

bool CondensedIsAStretch()
{
    // The carried condensed face registers as the condensed stretch of
    // DejaVu Sans.
    return true;
}

bool FrameMayBeLeftToTheWindow()
{
    return false;
}

bool SizesAreOnlyOffered()
{
    return false;
}

bool WindowsFitTheScreen()
{
    return true;
}

bool HidingWaitsForTheFrame()
{
    return false;
}

} // namespace ui::platform
