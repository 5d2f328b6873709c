#pragma once

#include "nntp/NntpSession.h"

#include <QObject>
#include <QString>

namespace Quorvane {

/** Everything the enabled and visible state of the window's controls depends on. */
struct ControlInputs
{
    /** Where the session's conversation stands. */
    NntpSession::State session = NntpSession::State::Closed;
    /** The socket's state as the status monitor saw it at its last tick. */
    NntpSession::LinkStatus observedLink = NntpSession::LinkStatus::Closed;
    /** The server said it is ready for commands (logon accepted, or none needed). */
    bool loginAccepted = false;
    bool downloadRunning = false;
    /**
     * A posting run (or a withdrawal or correction of one) goes on: it holds the connection and
     * works through the group list, so nothing else may change either.
     */
    bool runRunning = false;
    /** The group list holds at least one group. */
    bool listLoaded = false;
    /** The last connection ended as done (after a download) and Post may make it again by itself. */
    bool reconnectable = false;
};

/** The tooltip of a greyed control that needs a connection while none is in place. */
QString notConnectedReason();
/** The tooltip of a control greyed because a posting run holds the connection and the list. */
QString runGoingReason();

/** Which of the two readiness lights shows, if any. */
enum class ReadinessLight { None, Ready, NotReady };

/** The enabled and visible state of every control that follows the connection. */
struct ControlStates
{
    bool connect = true;
    bool disconnect = false;
    /** The server box, the port and the security choice: fixed while a connection stands. */
    bool serverChoice = true;
    bool addServer = true;
    bool deleteServer = true;
    bool getGroups = false;
    bool post = false;
    /** Why Download News Groups is greyed, for its tooltip; empty while it is enabled. */
    QString getGroupsWhy = notConnectedReason();
    /** Why Post is greyed, for its tooltip; empty while it is enabled. */
    QString postWhy = notConnectedReason();
    /**
     * Whether the group list may be changed: Open List, Filter Groups, Delete (the pop-up menu's and
     * the Delete key) and Undo (when there is something to undo).
     */
    bool listChanges = true;
    /** Why the list cannot be changed, for the tooltips; empty while it can. */
    QString listWhy;
    bool connectedLight = false;
    ReadinessLight readiness = ReadinessLight::None;
    bool readyTextVisible = false;

    bool operator==(const ControlStates &) const = default;
};

/**
 * The one rule from the program's state to its controls. A connection in place (the session is
 * not Closed) fixes the server choice and offers Disconnect instead of Connect; the link the status
 * monitor last saw standing lights the connected light and offers Download and Post (Post also
 * while no connection is in place but the last one may be made again by itself); an accepted
 * logon offers Download at once. A running download takes Download away. A running posting run
 * takes away everything that would change its connection or its list: Download, Post (Stop ends the
 * run), Open List, Filter Groups, Delete and Undo, and, while it connects again after a loss, Connect
 * and the server choice (Disconnect stays: it ends the run). A greyed Download, Post or list control carries
 * the reason, in words that say what to do.
 */
ControlStates controlStates(const ControlInputs &inputs);

/**
 * @short Holds the current ControlInputs and announces the resulting ControlStates on every change.
 *
 * Each part of the program reports its own piece (the session its state, the status monitor the
 * link it saw, the download and the run whether they go on); every change recomputes the states
 * through controlStates() and emits them, so the pages apply one answer.
 */
class ControlStateKeeper : public QObject
{
    Q_OBJECT

public:
    explicit ControlStateKeeper(QObject *parent = nullptr);

    const ControlInputs &inputs() const { return m_inputs; }
    ControlStates states() const { return controlStates(m_inputs); }

    void setSessionState(Quorvane::NntpSession::State state);
    void setObservedLink(Quorvane::NntpSession::LinkStatus link);
    void setLoginAccepted(bool accepted);
    void setDownloadRunning(bool running);
    void setRunRunning(bool running);
    void setListLoaded(bool loaded);
    void setReconnectable(bool reconnectable);

    /** Emits the current states again (after start-up, or when a control was set by hand). */
    void refresh();

signals:
    void statesChanged(const Quorvane::ControlStates &states);

private:
    template <class T> void update(T ControlInputs::*field, T value);

    ControlInputs m_inputs;
};

} // namespace Quorvane
