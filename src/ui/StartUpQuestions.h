#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace Quorvane {

class DataFolder;
class PageNavigator;
class PostingController;
class LogonStore;
class ServerList;
class ServerPageController;
struct RunState;

/**
 * @short The questions once the window is up: a data folder that others can write is said first,
 * then each run that a crash or a kill cut short is offered, one after another, to resume or to give up.
 */
class StartUpQuestions : public QObject
{
    Q_OBJECT

public:
    /** What the questions use; not owned. */
    struct Parts
    {
        QWidget &window;
        const DataFolder &dataFolder;
        const ServerList &servers;
        const LogonStore &logons;
        PostingController &posting;
        ServerPageController &serverPage;
        PageNavigator &pages;
    };

    explicit StartUpQuestions(Parts parts, QObject *parent = nullptr);

    /** Asks the questions, once the event loop runs. */
    void askSoon();

private:
    /** Says that others can write the data folder, then goes on to offerUnfinishedRuns(). */
    void warnAboutOpenDataFolder();
    /** Asks, one after another, whether to resume each run its journal says did not finish. */
    void offerUnfinishedRuns();
    void offerRun(const QList<RunState> &runs, qsizetype index);

    Parts m_parts;
};

} // namespace Quorvane
