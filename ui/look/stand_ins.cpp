#include "look/stand_ins.hpp"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

#include <vector>

#include <sys/stat.h>

#include "stand_in_faces.hpp"

namespace ui {

namespace {

// The stand-ins registered.
const std::vector<const StandInFace *> &RegisteredStandIns()
{
    static const std::vector<const StandInFace *> registered = [] {
        std::vector<const StandInFace *> faces;
        for (const StandInFace &face : StandInFaces) {
            // A file of the same size is taken for the same face (a stat,
            // not a read, at start-up).
            struct stat file = {};
            if (stat(face.cutFrom, &file) != 0 || file.st_size != face.cutFromSize)
                continue;
            // Carried uncompressed, so that the face is read where it lies.
            const QResource resource(QString::fromLatin1(face.resource));
            if (resource.compressionAlgorithm() != QResource::NoCompression)
                continue;
            const QByteArray data =
                QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
            if (QFontDatabase::addApplicationFontFromData(data) != -1)
                faces.push_back(&face);
        }
        return faces;
    }();
    return registered;
}

} // namespace

void RegisterStandIns()
{
    RegisteredStandIns();
}

QString StandInForFace(const QString &face)
{
    for (const StandInFace *standIn : RegisteredStandIns()) {
        if (face == QLatin1String(standIn->standsFor))
            return QString::fromLatin1(standIn->family);
    }
    return {};
}

QString FaceOfStandIn(const QString &family)
{
    for (const StandInFace *standIn : RegisteredStandIns()) {
        if (family == QLatin1String(standIn->family))
            return QString::fromLatin1(standIn->standsFor);
    }
    return {};
}

} // namespace ui
