#include "platform.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStyleFactory>

#ifndef Q_OS_WIN
#include <QResource>

#include <vector>

#include <sys/stat.h>

#include "prerendered_icon.hpp"
#include "stand_in_faces.hpp"
#endif

namespace ui::platform {

#ifdef Q_OS_WIN

void SetUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/app-icon.ico"));
}

void RegisterCarriedFaces()
{
    // The static's initialiser runs once per process, so repeated calls do not register the faces
    // again.
    static const bool registered = [] {
        for (const QString &face : QDir(QStringLiteral(":/fonts")).entryList(QDir::Files))
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + face);
        return true;
    }();
    (void)registered;
}

QString StandInFor(const QString &)
{
    return {};
}

QString StoodInFor(const QString &)
{
    return {};
}

QFont::HintingPreference Hinting()
{
    return QFont::PreferVerticalHinting;
}

bool CondensedIsAStretch()
{
    return true;
}

#else

void SetUpApplication() {}

QIcon ProgramIcon()
{
    return PrerenderedIcon(QStringLiteral(":/icons/app-icon.svg"));
}

namespace {

// The stand-ins registered, by the family each stands in for.
const std::vector<const StandInFace *> &RegisteredStandIns()
{
    static const std::vector<const StandInFace *> registered = [] {
        std::vector<const StandInFace *> faces;
        for (const StandInFace &face : StandInFaces) {
            // A file of the same size is taken for the same face (a stat,
            // not a read, at start-up).
            struct stat file = {};
            // A failed stat, as when the file is absent, also rules the face out.
            if (stat(face.cutFrom, &file) != 0 || file.st_size != face.cutFromSize)
                continue;
            // Carried uncompressed, so that the face is read where it lies.
            const QResource resource(QString::fromLatin1(face.resource));
            // data() hands out the stored bytes as they are, so a compressed face would not be
            // readable as a font.
            if (resource.compressionAlgorithm() != QResource::NoCompression)
                continue;
            // fromRawData copies nothing: the resource's bytes must stay in place while the font
            // is in use.
            const QByteArray data =
                QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
            // Only a face that the font database accepted is listed, so a lookup cannot name one
            // that failed to load.
            if (QFontDatabase::addApplicationFontFromData(data) != -1)
                faces.push_back(&face);
        }
        return faces;
    }();
    return registered;
}

} // namespace

void RegisterCarriedFaces()
{
    RegisteredStandIns();
}

QString StandInFor(const QString &family)
{
    for (const StandInFace *face : RegisteredStandIns()) {
        if (family == QLatin1String(face->standsFor))
            return QString::fromLatin1(face->family);
    }
    return {};
}

QString StoodInFor(const QString &standIn)
{
    for (const StandInFace *face : RegisteredStandIns()) {
        if (standIn == QLatin1String(face->family))
            return QString::fromLatin1(face->standsFor);
    }
    return {};
}

QFont::HintingPreference Hinting()
{
    return QFont::PreferDefaultHinting;
}

bool CondensedIsAStretch()
{
    return false;
}

#endif

} // namespace ui::platform
