// What the safe file writes cost: a settings save through SettingsStore (private copy, check, atomic
// write) next to a plain QSettings save of the same entry, and a whole-file write through
// AtomicFile next to QSaveFile. Prints figures; not a test.

#include "app/AtomicFile.h"
#include "app/SettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** Milliseconds per call of @p work, over @p rounds calls. */
double perCall(int rounds, const std::function<void(int)> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work(i);
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

/** A settings file of a user with @p servers servers (four entries each). */
void fillSettings(QSettings &settings, int servers)
{
    settings.setValue(u"options/Format"_s, u"AllGroups"_s);
    for (int i = 0; i < servers; ++i) {
        const QString section = u"news%1.example.com/"_s.arg(i);
        settings.setValue(section + u"User"_s, u"someone"_s);
        settings.setValue(section + u"Password"_s, u"enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_s);
        settings.setValue(section + u"Security"_s, u"STARTTLS"_s);
        settings.setValue(section + u"TrustedCertificate"_s, QString(64, u'f'));
    }
    settings.sync();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int Rounds = 200;
    std::printf("Settings save (one entry changed, file written; %d saves each):\n", Rounds);
    for (int servers : {1, 20, 200}) {
        const QString plainPath = dir.filePath(u"plain-%1.conf"_s.arg(servers));
        const QString storePath = dir.filePath(u"store-%1.conf"_s.arg(servers));
        {
            QSettings plain(plainPath, QSettings::IniFormat);
            fillSettings(plain, servers);
            QSettings seed(storePath, QSettings::IniFormat);
            fillSettings(seed, servers);
        }
        QSettings plain(plainPath, QSettings::IniFormat);
        const double plainMs = perCall(Rounds, [&](int i) {
            plain.setValue(u"options/Post-Seconds"_s, QString::number(3 + i % 50));
            plain.sync();
        });
        SettingsStore store(storePath);
        const double storeMs =
            perCall(Rounds, [&](int i) { store.save(u"options"_s, u"Post-Seconds"_s, QString::number(3 + i % 50)); });
        std::printf("  %3d servers (%6lld bytes): QSettings %.2f ms, SettingsStore %.2f ms\n", servers,
                    qlonglong(QFileInfo(storePath).size()), plainMs, storeMs);
    }

    std::printf("\nWhole-file write (%d writes each):\n", Rounds);
    for (qsizetype size : {qsizetype(100), qsizetype(64 * 1024), qsizetype(4 * 1024 * 1024)}) {
        const QByteArray data(size, 'x');
        const int rounds = size > 1024 * 1024 ? 20 : Rounds;
        const double saveFileMs = perCall(rounds, [&](int) {
            QSaveFile file(dir.filePath(u"qsavefile.txt"_s));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(data);
                file.commit();
            }
        });
        const double atomicMs =
            perCall(rounds, [&](int) { (void)writeWholeFile(dir.filePath(u"atomic.txt"_s), data); });
        std::printf("  %8lld bytes: QSaveFile %.2f ms, AtomicFile %.2f ms\n", qlonglong(size), saveFileMs, atomicMs);
    }
    return 0;
}
