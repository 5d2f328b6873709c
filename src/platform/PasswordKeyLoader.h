#pragma once

#include "PasswordProtector.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace QKeychain {
class Job;
}

namespace Quorvane {

/** Where the password key came from. */
enum class PasswordKeySource {
    None,     ///< no key: protected passwords cannot be read or written (see message)
    Keychain, ///< the desktop's secret service
    KeyFile,  ///< the per-user key file
};

/** The outcome of PasswordKeyLoader: the protector to use, where its key is, and a notice. */
struct PasswordKeyResult
{
    PasswordProtector protector;
    PasswordKeySource source = PasswordKeySource::None;
    /** Empty, or one line for the user (a refused key file, no key at all). */
    QString message;
    /** Why the secret service was not used (empty when it was); for diagnostics, never shown. */
    QString keychainProblem;
};

/**
 * @short Fetches the per-user password key once, at start-up, without blocking the event loop.
 *
 * start() asks the desktop's secret service (QtKeychain, never with the insecure fallback) for the
 * key; when it holds none, a new key is stored there (an existing key file's key is taken over, so
 * passwords stored earlier stay readable). When no secret service answers, or it does not answer
 * within the time limit, the key file is used (created on first use). Every path ends in exactly one
 * finished() signal; a late answer of the secret service after the time limit is ignored.
 *
 * The program shows its main window only after finished(), so every later use of the protector is
 * plain synchronous code with the key at hand.
 */
class PasswordKeyLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultTimeoutMs = 30000;

    /** @p service names the entry in the secret service; @p keyFilePath is the fallback file. */
    PasswordKeyLoader(const QString &service, const QString &keyFilePath, QObject *parent = nullptr);

    /** "Quorvane", the program's entry in the secret service. */
    static QString defaultService();

    void setTimeout(int ms);
    void start();

signals:
    void finished(const Quorvane::PasswordKeyResult &result);

private:
    void readFinished(QKeychain::Job *job);
    void writeFinished(QKeychain::Job *job, const QByteArray &key);
    void useKeyFile(const QString &why);
    void finish(PasswordKeyResult result);
    void startJob(QKeychain::Job *job);

    QString m_service;
    QString m_keyFilePath;
    QTimer m_timer;
    QPointer<QKeychain::Job> m_job;
    bool m_done = false;
};

} // namespace Quorvane

Q_DECLARE_METATYPE(Quorvane::PasswordKeyResult)
