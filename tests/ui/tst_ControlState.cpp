/*
 * Checks controlStates, the rule that turns the session state, the link the monitor last observed,
 * logon acceptance, a running download or posting run and a loaded list into enabled flags, lights
 * and reasons for greyed controls. The data-driven test feeds one ControlInputs per row, compares
 * every field one by one and then the whole struct, and also checks that each reason is empty
 * exactly when its control is enabled. A second test drives ControlStateKeeper through its setters
 * and checks that statesChanged fires once for each real change, carrying the newly computed
 * states.
 */
#include "ui/ControlState.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using State = NntpSession::State;
using Link = NntpSession::LinkStatus;

// Both structs travel as row data through QTest::addColumn and QFETCH, which needs them registered
// as metatypes.
Q_DECLARE_METATYPE(Quorvane::ControlInputs)
Q_DECLARE_METATYPE(Quorvane::ControlStates)

namespace {

// The run and list flags stay at ControlInputs' defaults; rows that need them set those fields
// afterwards.
ControlInputs inputs(State session, Link link, bool loginAccepted = false, bool downloadRunning = false)
{
    ControlInputs in;
    in.session = session;
    in.observedLink = link;
    in.loginAccepted = loginAccepted;
    in.downloadRunning = downloadRunning;
    return in;
}

const QString NotConnected = u"Not connected: choose a server on the News Server page and press Connect."_s;
// Every control a run holds carries this exact reason, so its wording must match controlStates
// word for word.
const QString RunGoing = u"A posting run is using the connection and the group list: press Stop on the Post "
                         u"Message page first."_s;
const QString StillConnecting =
    u"Still connecting to the server: wait until it says \u201cYou may now proceed\u201d."_s;

/** The states with no connection: connect and choose a server, nothing else. */
ControlStates unconnected()
{
    // A default-constructed ControlStates is the baseline for no connection; the keeper test
    // compares the Closed announcement against it too.
    return ControlStates{};
}

/** A connection in place that the monitor has not yet seen standing. */
ControlStates underWay()
{
    // Server editing and Connect are off while Disconnect is on; Download and Post stay greyed
    // with the still-connecting reason, and the lights keep their defaults.
    ControlStates s;
    s.connect = false;
    s.disconnect = true;
    s.serverChoice = false;
    s.addServer = false;
    s.deleteServer = false;
    s.getGroupsWhy = StillConnecting;
    s.postWhy = StillConnecting;
    return s;
}

// Once the monitor has seen the link stand, Download, Post, the connected light and the ready text
// come on. The reasons are cleared so the empty-when-enabled check in rule holds. Readiness keeps
// its default; rows that need a readiness set it themselves.
ControlStates standing()
{
    ControlStates s = underWay();
    s.getGroups = true;
    s.post = true;
    s.connectedLight = true;
    s.readyTextVisible = true;
    s.getGroupsWhy.clear();
    s.postWhy.clear();
    return s;
}

} // namespace

class TestControlState : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void keeperAnnouncesEveryChangeOnce();
};

void TestControlState::rule_data()
{
    QTest::addColumn<ControlInputs>("in");
    QTest::addColumn<ControlStates>("expected");

    QTest::newRow("closed") << inputs(State::Closed, Link::Closed) << unconnected();
    // A link the monitor saw earlier counts for nothing once the session has closed.
    QTest::newRow("closed, stale link") << inputs(State::Closed, Link::Connected) << unconnected();
    // With either Closed or Connecting as the observed link, Connecting gives underWay: only an
    // observed Connected opens Download and Post.
    QTest::newRow("connecting") << inputs(State::Connecting, Link::Closed) << underWay();
    QTest::newRow("connecting, monitor saw it") << inputs(State::Connecting, Link::Connecting) << underWay();
    // Greeting already counts as standing once the monitor has seen Connected.
    QTest::newRow("greeting, monitor saw the link") << inputs(State::Greeting, Link::Connected) << standing();

    // Logon and compression steps show the NotReady light while the controls stay as they are when
    // standing.
    ControlStates authenticating = standing();
    authenticating.readiness = ReadinessLight::NotReady;
    QTest::newRow("authenticating") << inputs(State::Authenticating, Link::Connected) << authenticating;
    QTest::newRow("compressing") << inputs(State::Compressing, Link::Connected) << authenticating;

    // The logon accepted offers Download before the monitor's next tick; Post waits for the tick.
    ControlStates readyUnseen = underWay();
    // Building on underWay keeps Post greyed with the still-connecting reason and the connected
    // light off; only Download opens.
    readyUnseen.getGroups = true;
    readyUnseen.getGroupsWhy.clear();
    readyUnseen.readiness = ReadinessLight::Ready;
    QTest::newRow("ready before the tick") << inputs(State::Ready, Link::Connecting, true) << readyUnseen;

    ControlStates ready = standing();
    ready.readiness = ReadinessLight::Ready;
    QTest::newRow("ready") << inputs(State::Ready, Link::Connected, true) << ready;

    // A running download greys only Download, with a reason of its own; Post stays available.
    ControlStates downloading = ready;
    downloading.getGroups = false;
    downloading.getGroupsWhy = u"The group list is being downloaded."_s;
    QTest::newRow("download running") << inputs(State::Ready, Link::Connected, true, true) << downloading;

    // Quitting keeps the Ready light because the logon was accepted.
    ControlStates quitting = standing();
    quitting.readiness = ReadinessLight::Ready;
    QTest::newRow("quitting") << inputs(State::Quitting, Link::Connected, true) << quitting;

    // A run holds the connection and the list: nothing else may change either.
    const auto runGoing = [](ControlInputs in) {
        // Both flags are set because a run implies a loaded list.
        in.runRunning = true;
        in.listLoaded = true;
        return in;
    };
    // Laid over any base, this keeps Disconnect, the lights and readiness from the base and holds
    // every control that would disturb the run.
    const auto heldByTheRun = [](ControlStates s) {
        s.getGroups = false;
        s.post = false;
        s.getGroupsWhy = RunGoing;
        s.postWhy = RunGoing;
        s.listChanges = false;
        s.listWhy = RunGoing;
        s.connect = false;
        s.serverChoice = false;
        s.addServer = false;
        s.deleteServer = false;
        return s;
    };
    QTest::newRow("run going: Post, Download and the list's changes wait")
        << runGoing(inputs(State::Ready, Link::Connected, true)) << heldByTheRun(ready);
    // Without a logon the readiness stays at standing's default, while the held controls are the
    // same as with one.
    QTest::newRow("run going without a logon")
        << runGoing(inputs(State::Ready, Link::Connected)) << heldByTheRun(standing());
    // After a loss the run connects again by itself: Connect and the server choice wait too.
    QTest::newRow("run going, its connection lost")
        << runGoing(inputs(State::Closed, Link::Closed)) << heldByTheRun(unconnected());
    QTest::newRow("run going, connecting again")
        << runGoing(inputs(State::Connecting, Link::Connecting)) << heldByTheRun(underWay());
    // A loaded list alone changes nothing: listChanges keeps the unconnected default with an empty
    // reason.
    ControlInputs listOnly = inputs(State::Closed, Link::Closed);
    listOnly.listLoaded = true;
    QTest::newRow("a list and no run: every change allowed") << listOnly << unconnected();
}

void TestControlState::rule()
{
    QFETCH(ControlInputs, in);
    QFETCH(ControlStates, expected);
    const ControlStates got = controlStates(in);
    // Comparing field by field names the first field that differs before the whole-struct
    // comparison at the end.
    QCOMPARE(got.connect, expected.connect);
    QCOMPARE(got.disconnect, expected.disconnect);
    QCOMPARE(got.serverChoice, expected.serverChoice);
    QCOMPARE(got.addServer, expected.addServer);
    QCOMPARE(got.deleteServer, expected.deleteServer);
    QCOMPARE(got.getGroups, expected.getGroups);
    QCOMPARE(got.post, expected.post);
    QCOMPARE(got.connectedLight, expected.connectedLight);
    QCOMPARE(int(got.readiness), int(expected.readiness));
    QCOMPARE(got.readyTextVisible, expected.readyTextVisible);
    // A greyed button says why; an enabled one has nothing to explain.
    QCOMPARE(got.getGroupsWhy, expected.getGroupsWhy);
    QCOMPARE(got.postWhy, expected.postWhy);
    QCOMPARE(got.listChanges, expected.listChanges);
    QCOMPARE(got.listWhy, expected.listWhy);
    // For example, the download-running row has getGroups false and a non-empty getGroupsWhy, so
    // both sides are false.
    QCOMPARE(got.getGroupsWhy.isEmpty(), got.getGroups);
    QCOMPARE(got.postWhy.isEmpty(), got.post);
    QCOMPARE(got.listWhy.isEmpty(), got.listChanges);
    QVERIFY(got == expected); // and nothing else differs
}

void TestControlState::keeperAnnouncesEveryChangeOnce()
{
    ControlStateKeeper keeper;
    QList<ControlStates> seen;
    // The lambda captures seen by reference, so each announcement is recorded in order.
    connect(&keeper, &ControlStateKeeper::statesChanged, this, [&seen](const ControlStates &s) { seen.append(s); });
    // Trace: Connecting gives announcement 1 (underWay). The repeat gives none. The observed
    // Connected gives 2 (Post opens). The accepted logon gives 3 (readiness Ready).
    keeper.setSessionState(State::Connecting);
    keeper.setSessionState(State::Connecting); // no change, no announcement
    keeper.setObservedLink(Link::Connected);
    keeper.setLoginAccepted(true);
    QCOMPARE(seen.size(), 3);
    QVERIFY(!seen.at(0).connect);
    QVERIFY(!seen.at(0).post);
    QVERIFY(seen.at(1).post);
    QCOMPARE(int(seen.at(2).readiness), int(ReadinessLight::Ready));
    // Closed brings back the empty ControlStates even though the link and logon stay set, as in
    // the stale-link row.
    keeper.setSessionState(State::Closed);
    QCOMPARE(seen.size(), 4);
    QVERIFY(seen.at(3) == ControlStates{});
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestControlState)
#include "tst_ControlState.moc"
