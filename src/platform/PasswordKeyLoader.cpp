#include "PasswordKeyLoader.h"

#include "PasswordKeyFile.h"

#include <qt6keychain/keychain.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

const QString keychainEntry = u"password-key"_s;

} // namespace

PasswordKeyLoader::PasswordKeyLoader(const QString &service, const QString &keyFilePath, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_keyFilePath(keyFilePath)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { useKeyFile(u"the secret service did not answer in time"_s); });
}

QString PasswordKeyLoader::defaultService()
{
    return u"Quorvane"_s;
}

void PasswordKeyLoader::setTimeout(int ms)
{
    m_timer.setInterval(ms);
}

void PasswordKeyLoader::start()
{
    m_done = false;
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setKey(keychainEntry);
    connect(job, &QKeychain::Job::finished, this, &PasswordKeyLoader::readFinished);
    m_timer.start();
    startJob(job);
}

void PasswordKeyLoader::startJob(QKeychain::Job *job)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // the secret must never land in a plain settings file
    m_job = job;
    job->start();
}

void PasswordKeyLoader::readFinished(QKeychain::Job *job)
{
    if (m_done)
        return;
    if (job->error() == QKeychain::EntryNotFound) {
        // First start with this secret service: take over the key file's key when there is one, so
        // passwords protected while no secret service was running stay readable.
        const KeyFileResult fromFile = PasswordKeyFile(m_keyFilePath).read();
        const QByteArray key = fromFile.ok() ? fromFile.key : PasswordProtector::newKey();
        auto *write = new QKeychain::WritePasswordJob(m_service, this);
        write->setKey(keychainEntry);
        write->setTextData(QString::fromLatin1(key.toBase64()));
        connect(write, &QKeychain::Job::finished, this,
                [this, key](QKeychain::Job *done) { writeFinished(done, key); });
        startJob(write);
        return;
    }
    if (job->error() != QKeychain::NoError) {
        useKeyFile(job->errorString());
        return;
    }
    const QByteArray key =
        QByteArray::fromBase64(static_cast<QKeychain::ReadPasswordJob *>(job)->textData().toLatin1());
    if (key.size() != PasswordProtector::keySize) {
        useKeyFile(u"the key in the secret service is damaged"_s);
        return;
    }
    // A key file left from a time without a secret service still opens what it protected then.
    const KeyFileResult fromFile = PasswordKeyFile(m_keyFilePath).read();
    QList<QByteArray> further;
    if (fromFile.ok())
        further.append(fromFile.key);
    finish({PasswordProtector(key, further), PasswordKeySource::Keychain, {}, {}});
}

void PasswordKeyLoader::writeFinished(QKeychain::Job *job, const QByteArray &key)
{
    if (m_done)
        return;
    if (job->error() != QKeychain::NoError) {
        useKeyFile(job->errorString());
        return;
    }
    finish({PasswordProtector(key), PasswordKeySource::Keychain, {}, {}});
}

void PasswordKeyLoader::useKeyFile(const QString &why)
{
    // The secret service is optional: its absence is no news for the user.
    const KeyFileResult fromFile = PasswordKeyFile(m_keyFilePath).readOrCreate();
    if (!fromFile.ok()) {
        finish({PasswordProtector(), PasswordKeySource::None,
                fromFile.error + u" Stored passwords cannot be read or stored."_s, why});
        return;
    }
    finish({PasswordProtector(fromFile.key), PasswordKeySource::KeyFile, {}, why});
}

void PasswordKeyLoader::finish(PasswordKeyResult result)
{
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    if (m_job)
        disconnect(m_job, nullptr, this, nullptr); // a late answer changes nothing
    emit finished(result);
}

} // namespace Quorvane
