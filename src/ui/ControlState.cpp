#include "ControlState.h"

namespace Quorvane {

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
    out.post = linkUp;
    out.connectedLight = linkUp;
    out.readyTextVisible = linkUp;
    if (inPlace && in.loginAccepted)
        out.readiness = ReadinessLight::Ready;
    else if (in.session == State::Authenticating)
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

void ControlStateKeeper::refresh()
{
    emit statesChanged(controlStates(m_inputs));
}

} // namespace Quorvane
