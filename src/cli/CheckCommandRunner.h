#pragma once

#include "app/DataFolder.h"
#include "nntp/ConnectionSettings.h"
#include "posting/RunArticle.h"

#include <QObject>
#include <QString>

namespace Quorvane {
class NntpSession;
class RunCheck;
class SessionArticleSender;
} // namespace Quorvane

namespace Quorvane::Cli {

class Console;
class ServerConnector;

/**
 * @short "quorvane check": asks a server, article by article (STAT), whether a run's articles are there.
 *
 * Connects, looks up each article and prints one line per article ("present …", "gone …", or the
 * server's answer), then a summary on standard error, and notes the check in the run history.
 * Changes nothing on the server. Emits finished() once: 0 when every article is present, 1 when
 * some are not (gone, or another answer), 3 when no connection could be made or it was lost.
 */
class CheckCommandRunner : public QObject
{
    Q_OBJECT

public:
    CheckCommandRunner(NntpSession *session, ServerConnector *connector, Console &console, const DataFolder &dataFolder,
                       QObject *parent = nullptr);

    /** Checks the articles @p articles of the run @p runId on the server of @p settings. */
    void start(const ConnectionSettings &settings, const QString &runId, const QList<EarlierArticle> &articles);

signals:
    void finished(int exitStatus);

private:
    void onChecked();
    void finish(int exitStatus);

    NntpSession *m_session;
    ServerConnector *m_connector;
    Console &m_console;
    DataFolder m_dataFolder;
    SessionArticleSender *m_sender;
    RunCheck *m_check;
    QString m_runId;
    QString m_host;
    QList<EarlierArticle> m_articles;
    bool m_done = false;
};

} // namespace Quorvane::Cli
