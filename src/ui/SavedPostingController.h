#pragma once

#include "app/Result.h"
#include "posting/SavedPosting.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace Quorvane {

class ConnectionController;
class GroupListModel;
class PostingJob;
struct RunState;
class MessagePage;
class PostPage;
class PostingController;
class ServerPageController;
class UserPage;

/**
 * @short "Save Posting…" and "Open Posting…": everything a run needs, kept under a name.
 *
 * Save takes the chosen server, the group list (its names), the mode and batch size, the interval,
 * the sender, subject, body and Followup-To from the pages. Open puts a saved posting back on them
 * (and chooses its server when it is in the server list and no connection is up; a connection to
 * another server is said). Opening while a run
 * goes on is refused: the run's article and list stay as they are. The names are asked for in a
 * dialog opened without a nested event loop. Once a run of a saved posting has posted anything, the
 * posting records the run's id when the run ends (also after refusals or a stop).
 */
class SavedPostingController : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        ServerPageController &servers;
        UserPage &user;
        MessagePage &message;
        PostPage &post;
        PostingController &posting;
        ConnectionController &connection;
        GroupListModel *groups;
    };

    SavedPostingController(Parts parts, const QString &dataFolder, QWidget &window, QObject *parent = nullptr);

    /** What the pages hold now, as a saved posting. */
    SavedPosting current() const;
    /** Saves the pages as @p name (a posting saved again keeps the run its next copy replaces). */
    Result<void> save(const QString &name);
    /** Puts the saved posting @p name on the pages; refused while a run goes on. */
    Result<void> open(const QString &name);
    /** The name of the posting last saved or opened; empty for none. */
    QString currentName() const { return m_name; }

    /** The Cancel-Lock secret (for the Cancel-Keys of a replacement) and whether articles carry a lock. */
    void setSecretSource(std::function<Result<QByteArray>()> secret, std::function<bool()> lockWanted);
    /**
     * The posting controller's run setup (PostingController::setRunSetup()): a run of the open saved
     * posting with "Replace the previous copy" ticked supersedes the copies of its last run; a run
     * taken over from a journal goes on with the plan the journal keeps; any other run posts plainly.
     * Refused while the posting's last run has not finished.
     */
    Result<void> prepareRun(PostingJob &job, const RunState *resumed);

    /** "Save Posting…": asks for a name (the saved ones offered), then saves. */
    void askToSave();
    /** "Open Posting…": offers the saved ones, then opens the one chosen; refused while a run goes on. */
    void askToOpen();

signals:
    /** A posting was saved or opened under @p name. */
    void currentNameChanged(const QString &name);

private:
    void say(const QString &text);

    Parts m_parts;
    SavedPostings m_postings;
    QWidget &m_window;
    QString m_dataFolder;
    QString m_name;
    std::function<Result<QByteArray>()> m_secret;
    std::function<bool()> m_lockWanted;
    QString m_recordIn; ///< the posting whose run goes on now: it records the run's id
    QString m_runId;
};

} // namespace Quorvane
