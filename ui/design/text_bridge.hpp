// Carries texts between the toolkit's strings and the snippet core without
// any conversion: both are UTF-16, so every code unit survives the trip,
// a leading byte order mark and unpaired surrogates included.
#pragma once

#include <QString>

#include "snippets/pick_lists.hpp"

namespace ui {

inline snippets::TextView View(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString ToQString(snippets::TextView text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
}

} // namespace ui
