// Windows and the web page: nothing to prepare, hold back or limit, and
// the end as usual.
#include "process.hpp"

namespace app::process {

void PrepareEnvironment() {}

bool QuietMessage(const QString &)
{
    return false;
}

QString DisplayNotOpened(const QString &plugin, const QString &)
{
    return QStringLiteral("the platform \"%1\" could not start").arg(plugin);
}

std::optional<std::uint64_t> MemoryLimit()
{
    return std::nullopt;
}

int EndProgram(int status)
{
    return status;
}

} // namespace app::process
