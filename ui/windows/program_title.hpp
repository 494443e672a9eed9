// The program's name as its windows and its About window give it. It is
// the design's own text, "v. 1.1" included, and stays so whatever the
// release's version (build_config.hpp's Version): the packages, the
// metainfo and the installer carry that.
#pragma once

#include <QString>

namespace ui {

inline QString ProgramTitle()
{
    return QStringLiteral("Dovrik's Profile Vellix v. 1.1");
}

} // namespace ui
