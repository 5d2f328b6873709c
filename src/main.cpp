#include "app/Translations.h"
#include "cli/CommandLine.h"
#include "cli/CommandLineProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

/** The window program, beside this one. */
constexpr const char *kWindowProgram = "quorvane-window";

/**
 * Replaces this process with the window program found beside it, with the same arguments (argv[0]
 * too, so the window keeps this program's name and window class). No PATH search and no shell:
 * the path is absolute. Returns only when the exec failed.
 */
int runWindow(char *argv[])
{
    const QByteArray path =
        QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kWindowProgram)));
    ::execv(path.constData(), argv);
    std::fprintf(stderr, "quorvane: cannot start the window program %s: %s\n", path.constData(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    if (!Quorvane::Cli::isCommandLine(QCoreApplication::arguments()))
        return runWindow(argv);
    Quorvane::Translations::install(app);
    return Quorvane::Cli::runCommandLine(QCoreApplication::arguments());
}
