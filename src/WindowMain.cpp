#include "app/DataFolder.h"
#include "app/ProductInfo.h"
#include "app/SettingsStore.h"
#include "app/Translations.h"
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"
#include "platform/TerminationSignals.h"
#include "program/ProgramCore.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool hasArgument(int argc, char *argv[], const char *wanted)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], wanted) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!hasDisplay()) {
        std::fputs("quorvane: no display found (DISPLAY is not set). Run it on a desktop, or without one as: "
                   "xvfb-run -a quorvane\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(Quorvane::Product::applicationTitle());
    QGuiApplication::setDesktopFileName(u"org.example.Quorvane"_s);
    Quorvane::Translations::install(app);

    const Quorvane::DataFolder dataFolder = Quorvane::DataFolder::fromArguments(QApplication::arguments());
    Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
    Quorvane::ProgramCore program(store, dataFolder);
    program.startUp();
    const bool quitAfterStart = hasArgument(argc, argv, "--quit-after-start");

    // The window shows at once; the password key comes from the desktop's keyring (or the key
    // file) in the background, and only the actions that read or store a password wait for it.
    Quorvane::MainWindow window(program);
    QObject::connect(&window, &Quorvane::MainWindow::shutdownFinished, &app, &QApplication::quit, Qt::QueuedConnection);
    window.awaitPasswordKey();
    window.show();
    // SIGTERM, SIGHUP and SIGINT end the program the way a confirmed Exit does, without asking: the
    // shutdown steps run, and an article waiting for its verdict gets a few seconds for it.
    Quorvane::TerminationSignals terminations;
    QObject::connect(&terminations, &Quorvane::TerminationSignals::received, &window,
                     &Quorvane::MainWindow::closeWithoutAsking);
    // --quit-after-start: start up, then run the normal shutdown at once.
    if (quitAfterStart)
        QTimer::singleShot(0, &window, &QWidget::close);

    auto *keyLoader = new Quorvane::PasswordKeyLoader(Quorvane::PasswordKeyLoader::defaultService(),
                                                      Quorvane::PasswordKeyFile::defaultPath(), &app);
    QObject::connect(keyLoader, &Quorvane::PasswordKeyLoader::finished, &window,
                     [&window](const Quorvane::PasswordKeyResult &result) {
                         window.setPasswordKey(result.protector);
                         if (!result.message.isEmpty())
                             Quorvane::showInformation(&window, result.message);
                     });
    keyLoader->start();
    return app.exec();
}
