#include "ControlState.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString notConnectedReason()
{
    return QCoreApplication::translate("ControlState",
                                       "Not connected: choose a server on the News Server page and press Connect.");
}

QString runGoingReason()
{
    return QCoreApplication::translate(
        "ControlState", "A posting run is using the connection and the group list: press Stop on the Post Message page "
                        "first.");
}

namespace {

/** Why a control that needs a standing connection is greyed; empty when the link is up. */
QString connectionWhy(bool inPlace, bool linkUp)
{
    if (!inPlace)
        return notConnectedReason();
    if (!linkUp)
        return QCoreApplication::translate("ControlState",
                                           "Still connecting to the server: wait until it says “You may now proceed”.");
    return {};
}

} // namespace

ControlStates controlStates(const ControlInputs &in)
{
    using State = NntpSession::State;
    using Link = NntpSession::LinkStatus;
    ControlStates out;
    const bool inPlace = in.session != State::Closed;
    const bool linkUp = inPlace && in.observedLink == Link::Connected;

    out.connect = !inPlace;
    out.disconnect = inPlace;
    out.serverChoice = !inPlace;
    out.addServer = !inPlace;
    out.deleteServer = !inPlace;
    out.getGroups = (linkUp || (inPlace && in.loginAccepted)) && !in.downloadRunning;
    // After a download the connection has ended as done: Post makes it again before the run.
    const bool again = !inPlace && in.reconnectable;
    out.post = linkUp || again;
    const bool ready = linkUp || (inPlace && in.loginAccepted);
    if (!ready)
        out.getGroupsWhy = connectionWhy(inPlace, false);
    else
        out.getGroupsWhy = in.downloadRunning
                               ? QCoreApplication::translate("ControlState", "The group list is being downloaded.")
                               : QString();
    out.postWhy = again ? QString() : connectionWhy(inPlace, linkUp);
    if (in.runRunning) {
        // The run holds the connection and the list: a second Post, a download or a change to the
        // list would post twice, hang up the run's connection or bring back groups it has done.
        out.getGroups = false;
        out.post = false;
        out.getGroupsWhy = runGoingReason();
        out.postWhy = runGoingReason();
        out.listChanges = false;
        out.listWhy = runGoingReason();
        // While the run connects again after a loss, no other connection may take its place.
        out.connect = false;
        out.serverChoice = false;
        out.addServer = false;
        out.deleteServer = false;
    }
    out.connectedLight = linkUp;
    out.readyTextVisible = linkUp;
    if (inPlace && in.loginAccepted)
        out.readiness = ReadinessLight::Ready;
    else if (in.session == State::Authenticating || in.session == State::Compressing)
        out.readiness = ReadinessLight::NotReady;
    return out;
}

ControlStateKeeper::ControlStateKeeper(QObject *parent)
    : QObject(parent)
{
}

template <class T> void ControlStateKeeper::update(T ControlInputs::*field, T value)
{
    if (m_inputs.*field == value)
        return;
    m_inputs.*field = value;
    refresh();
}

void ControlStateKeeper::setSessionState(NntpSession::State state)
{
    update(&ControlInputs::session, state);
}

void ControlStateKeeper::setObservedLink(NntpSession::LinkStatus link)
{
    update(&ControlInputs::observedLink, link);
}

void ControlStateKeeper::setLoginAccepted(bool accepted)
{
    update(&ControlInputs::loginAccepted, accepted);
}

void ControlStateKeeper::setDownloadRunning(bool running)
{
    update(&ControlInputs::downloadRunning, running);
}

void ControlStateKeeper::setRunRunning(bool running)
{
    update(&ControlInputs::runRunning, running);
}

void ControlStateKeeper::setListLoaded(bool loaded)
{
    update(&ControlInputs::listLoaded, loaded);
}

void ControlStateKeeper::setReconnectable(bool reconnectable)
{
    update(&ControlInputs::reconnectable, reconnectable);
}

void ControlStateKeeper::refresh()
{
    emit statesChanged(controlStates(m_inputs));
}

} // namespace Quorvane
