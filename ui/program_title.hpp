// The program's name as its windows and its About window give it.
#pragma once

#include <QString>

#include "build_config.hpp"

namespace ui {

inline QString ProgramTitle()
{
    return QStringLiteral("Dovrik's Profile Vellix v. ") + QString::fromLatin1(Version);
}

} // namespace ui
