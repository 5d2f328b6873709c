#include "app/DataFolder.h"
#include "app/ProductInfo.h"
#include "app/SettingsStore.h"
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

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

    const Quorvane::DataFolder dataFolder = Quorvane::DataFolder::fromArguments(QApplication::arguments());
    Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
    const bool quitAfterStart = hasArgument(argc, argv, "--quit-after-start");

    // The password key comes from the desktop's keyring (or the key file) before the window exists,
    // so every later use of it is plain synchronous code.
    std::unique_ptr<Quorvane::MainWindow> window;
    auto *keyLoader = new Quorvane::PasswordKeyLoader(Quorvane::PasswordKeyLoader::defaultService(),
                                                      Quorvane::PasswordKeyFile::defaultPath(), &app);
    QObject::connect(keyLoader, &Quorvane::PasswordKeyLoader::finished, &app,
                     [&](const Quorvane::PasswordKeyResult &result) {
                         window = std::make_unique<Quorvane::MainWindow>(store, dataFolder, result.protector);
                         QObject::connect(window.get(), &Quorvane::MainWindow::shutdownFinished, &app,
                                          &QApplication::quit, Qt::QueuedConnection);
                         window->show();
                         if (!result.message.isEmpty())
                             Quorvane::showInformation(window.get(), result.message);
                         // --quit-after-start: start up, then run the normal shutdown at once.
                         if (quitAfterStart)
                             QTimer::singleShot(0, window.get(), &QWidget::close);
                     });
    keyLoader->start();
    return app.exec();
}
