#include "platform/MachineName.h"

#include <QFile>
#include <QList>
#include <QSysInfo>

#include <algorithm>

namespace Quorvane {

namespace {

/** The blank-separated words of each line of @p text, comments ("#" to the line's end) left out. */
QList<QList<QByteArray>> lineWords(QByteArrayView text)
{
    QList<QList<QByteArray>> lines;
    for (const QByteArray &line : text.toByteArray().split('\n')) {
        const qsizetype hash = line.indexOf('#');
        const QByteArray content = (hash < 0 ? line : line.left(hash)).simplified();
        if (!content.isEmpty())
            lines.append(content.split(' '));
    }
    return lines;
}

/** The first name with a dot that the hosts file gives @p host, or empty. */
QString hostsFileName(const QString &host, QByteArrayView hostsFile)
{
    const QByteArray wanted = host.toUtf8().toLower();
    const QByteArray prefix = wanted + '.';
    for (const QList<QByteArray> &words : lineWords(hostsFile)) {
        const QList<QByteArray> names = words.mid(1); // the address comes first
        const bool forHost = std::any_of(names.cbegin(), names.cend(), [&](const QByteArray &name) {
            const QByteArray lower = name.toLower();
            return lower == wanted || lower.startsWith(prefix);
        });
        if (!forHost)
            continue;
        if (names.constFirst().contains('.'))
            return QString::fromUtf8(names.constFirst());
        for (const QByteArray &name : names) {
            if (name.toLower().startsWith(prefix))
                return QString::fromUtf8(name);
        }
    }
    return {};
}

/** The resolver's domain: "domain", else the first "search" entry; empty when neither is given. */
QString resolverDomain(QByteArrayView resolverFile)
{
    QString search;
    for (const QList<QByteArray> &words : lineWords(resolverFile)) {
        if (words.size() < 2)
            continue;
        if (words.constFirst() == "domain")
            return QString::fromUtf8(words.at(1));
        if (words.constFirst() == "search" && search.isEmpty())
            search = QString::fromUtf8(words.at(1));
    }
    return search;
}

QByteArray fileText(const QString &path)
{
    QFile file(path);
    // The two files are small; a larger one is not what it should be.
    constexpr qint64 MaxBytes = 1024 * 1024;
    return file.open(QIODevice::ReadOnly) ? file.read(MaxBytes) : QByteArray();
}

} // namespace

QString MachineName::fullyQualified()
{
    static const QString name = fullyQualified(QSysInfo::machineHostName(), fileText(QStringLiteral("/etc/hosts")),
                                               fileText(QStringLiteral("/etc/resolv.conf")));
    return name;
}

QString MachineName::fullyQualified(const QString &hostName, QByteArrayView hostsFile, QByteArrayView resolverFile)
{
    const QString host = hostName.trimmed();
    if (host.isEmpty() || host.contains(u'.'))
        return host;
    if (const QString name = hostsFileName(host, hostsFile); !name.isEmpty())
        return name;
    const QString domain = resolverDomain(resolverFile);
    if (domain.isEmpty() || domain == QStringLiteral("."))
        return {};
    return host + u'.' + domain;
}

} // namespace Quorvane
