// The stand-ins the program carries for the faces of the windows' fixed
// texts: the printable ASCII of each installed face, which is all that
// those texts use, cut from it at build time (ui/CMakeLists.txt). Each is
// made known only while the face file it was cut from is installed
// unchanged, so that it draws exactly as the face would. The Windows build
// carries none.
#pragma once

#include <QString>

namespace ui {

// Makes the stand-ins known, once; before the first font.
void RegisterStandIns();

// The stand-in's family for a face's family, where one is registered;
// otherwise empty.
QString StandInForFace(const QString &face);

// The face's family that a stand-in draws for, where family is a
// registered stand-in; otherwise empty.
QString FaceOfStandIn(const QString &family);

} // namespace ui
