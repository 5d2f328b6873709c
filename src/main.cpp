#include "app/DataFolder.h"
#include "app/ProductInfo.h"
#include "app/SettingsStore.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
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
    QGuiApplication::setDesktopFileName(u"org.quorvane.Quorvane"_s);

    const Quorvane::DataFolder dataFolder = Quorvane::DataFolder::fromArguments(QApplication::arguments());
    Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
    Quorvane::MainWindow window(store, dataFolder);
    QObject::connect(&window, &Quorvane::MainWindow::shutdownFinished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    // --quit-after-start: start up, then run the normal shutdown at once (install checks, smoke tests).
    if (hasArgument(argc, argv, "--quit-after-start"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
