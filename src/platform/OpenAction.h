#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace Quorvane {

/**
 * @short The platform's "open" action for a web address or a file.
 *
 * Hands the address to the application the desktop has registered for it (QDesktopServices by
 * default; a test passes its own opener). The result is handed back; callers that do not care
 * may ignore it.
 */
class OpenAction
{
public:
    using Opener = std::function<bool(const QUrl &)>;

    /** QDesktopServices::openUrl. */
    static Opener desktopOpener();

    explicit OpenAction(Opener opener = desktopOpener());

    bool openUrl(const QUrl &url) const;
    /** Opens the local file @p path (as a file: URL, so no character of the name is taken as syntax). */
    bool openFile(const QString &path) const;

private:
    Opener m_opener;
};

} // namespace Quorvane
