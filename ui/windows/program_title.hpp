// The program's name as its windows and its About window give it. It is
// the design's own text, "v. 1.1" included (build_config.hpp's Title, which
// the web page's title shares), and stays so whatever the release's version
// (build_config.hpp's Version): the packages, the metainfo and the
// installer carry that.
#pragma once

#include <QString>

#include "build_config.hpp"

namespace ui {

inline QString ProgramTitle()
{
    return QString::fromLatin1(Title);
}

} // namespace ui
