// Everything the program does differently on Windows and on Linux, in one
// place. The rest of the program asks these questions and never tests the
// platform itself.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

namespace ui::platform {

// Sets up what the whole application shares before its first window is
// made: on Windows the style that Linux desktops give by default, whose
// buttons leave the room for their captions that the layout is drawn for.
void SetUpApplication();

// The program's icon as the windows carry it: the SVG on Linux, with the
// sizes the window system asks for drawn from it at build time; the .ico
// drawn from it on Windows, which has no SVG plug-in here.
QIcon ProgramIcon();

// Makes the faces the program carries known, once; before the first font.
// Windows has none of the faces of the Linux set-up, so the program carries
// them there. On Linux it carries stand-ins: the printable ASCII of the
// installed faces, which is all that the windows' fixed texts use, cut from
// them at build time; each is made known only while the face file it was
// cut from is installed unchanged.
void RegisterCarriedFaces();

// The stand-in family for a family's text in printable ASCII, where one is
// registered; otherwise empty.
QString StandInFor(const QString &family);

// Whether a family is a stand-in, and the family it stands in for.
QString StoodInFor(const QString &standIn);

// How the windows' text is hinted: the system's way on Linux; vertically
// only on Windows, whose full hinting widens the faces at these sizes so
// that the longest captions no longer fit.
QFont::HintingPreference Hinting();

// Whether the condensed look-alike is reached as the condensed stretch of
// its family rather than by a family name of its own (as the carried face
// registers on Windows).
bool CondensedIsAStretch();

} // namespace ui::platform
