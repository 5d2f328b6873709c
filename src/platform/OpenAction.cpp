/*
 * Opens a URL or local file through a replaceable opener function, QDesktopServices by default,
 * and hands back its result.
 */
#include "OpenAction.h"

#include <QDesktopServices>

namespace Quorvane {

OpenAction::Opener OpenAction::desktopOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

OpenAction::OpenAction(Opener opener)
    : m_opener(std::move(opener))
{
}

bool OpenAction::openUrl(const QUrl &url) const
{
    // With an empty opener or an invalid URL this gives false without calling anything.
    return m_opener && url.isValid() && m_opener(url);
}

bool OpenAction::openFile(const QString &path) const
{
    return openUrl(QUrl::fromLocalFile(path));
}

} // namespace Quorvane
