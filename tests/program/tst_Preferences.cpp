// The typed preferences over the settings file, and the connection settings made from a stored
// server and the preferences.
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "program/ConnectionSetup.h"
#include "program/Preferences.h"

#include "TestFolder.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** One option: how to read it as text and how to write a value given as text. */
struct Option
{
    // Key of the stored entry. settingAddress turns it into the address where reads save raw text
    // and where writes are checked.
    Setting setting;
    // Renders the typed value as the text the rows compare: numbers in decimal, switches as on or
    // off, and the posting mode as crosspost or separately.
    std::function<QString(const Preferences &)> read;
    // Turns row text into a setter call. Numbers go through toInt, so text that is no number
    // reaches the setter as 0.
    std::function<void(Preferences &, const QString &)> write;
};

// Shared by the three switch options, so their reads compare against the same two words.
QString switchText(bool on)
{
    return on ? u"on"_s : u"off"_s;
}

// Picks the option by its row name. Any name not matched below, such as "sender address" in the
// rows, falls through to the sender email option at the end.
Option optionNamed(const QString &name)
{
    if (name == u"interval")
        return {Setting::PostSeconds, [](const Preferences &p) { return QString::number(p.postInterval()); },
                [](Preferences &p, const QString &v) { p.setPostInterval(v.toInt()); }};
    // Read gives the timeout's count, and write divides by 1000 before making seconds. The rows
    // expect a stored 5 to read as 5000 and a written 9000 to store 9, so the text is in
    // milliseconds and anything below a whole second is dropped.
    if (name == u"reply timeout")
        return {Setting::ReplyTimeout, [](const Preferences &p) { return QString::number(p.replyTimeout().count()); },
                [](Preferences &p, const QString &v) { p.setReplyTimeout(std::chrono::seconds(v.toInt() / 1000)); }};
    // Only the exact text "on" turns a switch on when written; "off" or any other text turns it
    // off.
    if (name == u"compress")
        return {Setting::CompressConnection, [](const Preferences &p) { return switchText(p.compressConnection()); },
                [](Preferences &p, const QString &v) { p.setCompressConnection(v == u"on"); }};
    if (name == u"descriptions")
        return {Setting::DownloadDescriptions,
                [](const Preferences &p) { return switchText(p.downloadDescriptions()); },
                [](Preferences &p, const QString &v) { p.setDownloadDescriptions(v == u"on"); }};
    if (name == u"ask before a run")
        return {Setting::AskBeforeRun, [](const Preferences &p) { return switchText(p.askBeforeRun()); },
                [](Preferences &p, const QString &v) { p.setAskBeforeRun(v == u"on"); }};
    // Write treats every text but "crosspost" as separately, which matches what read prints for
    // the other mode.
    if (name == u"posting mode")
        return {Setting::PostingMode,
                [](const Preferences &p) {
                    return p.postingMode() == PostingMode::Crosspost ? u"crosspost"_s : u"separately"_s;
                },
                [](Preferences &p, const QString &v) {
                    p.setPostingMode(v == u"crosspost" ? PostingMode::Crosspost : PostingMode::Separately);
                }};
    if (name == u"groups per article")
        return {Setting::GroupsPerArticle, [](const Preferences &p) { return QString::number(p.groupsPerArticle()); },
                [](Preferences &p, const QString &v) { p.setGroupsPerArticle(v.toInt()); }};
    if (name == u"sender name")
        return {Setting::SenderName, [](const Preferences &p) { return p.senderName(); },
                [](Preferences &p, const QString &v) { p.setSenderName(v); }};
    // Fallback for every unmatched name, not only the sender email.
    return {Setting::SenderEmail, [](const Preferences &p) { return p.senderEmail(); },
            [](Preferences &p, const QString &v) { p.setSenderEmail(v); }};
}

} // namespace

// Each data function feeds the slot of the same name one row at a time, and every row builds its
// own folder and settings file.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void fillsMissingEntries();
    void switchesAreTheirOptions();
    void connectionSettings_data();
    void connectionSettings();
};

// Columns are the option's row name, the raw text saved before reading, and the text the option's
// read must give. For the interval, blanks are trimmed, 1 reads as 3, 600 reads as 60, and text
// that is no number reads as the 3 used when nothing is stored.
void TestPreferences::reads_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<QString>("value");

    QTest::newRow("interval: none stored") << u"interval"_s << QString() << u"3"_s;
    QTest::newRow("interval: in range") << u"interval"_s << u" 12 "_s << u"12"_s;
    QTest::newRow("interval: too short") << u"interval"_s << u"1"_s << u"3"_s;
    QTest::newRow("interval: too long") << u"interval"_s << u"600"_s << u"60"_s;
    QTest::newRow("interval: no number") << u"interval"_s << u"soon"_s << u"3"_s;
    QTest::newRow("reply timeout: none stored") << u"reply timeout"_s << QString() << u"60000"_s;
    QTest::newRow("reply timeout: stored") << u"reply timeout"_s << u"5"_s << u"5000"_s;
    // A stored zero is not taken as a timeout; it reads as the 60000 of a missing entry.
    QTest::newRow("reply timeout: zero") << u"reply timeout"_s << u"0"_s << u"60000"_s;
    QTest::newRow("reply timeout: no number") << u"reply timeout"_s << u"x"_s << u"60000"_s;
    // For all three switches, only a stored 0 (blanks allowed) reads as off. A "1", a missing
    // entry and any other text such as "no" read as on.
    for (const QString &name : {u"compress"_s, u"descriptions"_s, u"ask before a run"_s}) {
        QTest::addRow("%s: none stored", qPrintable(name)) << name << QString() << u"on"_s;
        QTest::addRow("%s: 1", qPrintable(name)) << name << u"1"_s << u"on"_s;
        QTest::addRow("%s: 0", qPrintable(name)) << name << u"0"_s << u"off"_s;
        QTest::addRow("%s: 0 with blanks", qPrintable(name)) << name << u" 0 "_s << u"off"_s;
        QTest::addRow("%s: anything else", qPrintable(name)) << name << u"no"_s << u"on"_s;
    }
    QTest::newRow("posting mode: none stored") << u"posting mode"_s << QString() << u"separately"_s;
    QTest::newRow("posting mode: Crosspost") << u"posting mode"_s << u"Crosspost"_s << u"crosspost"_s;
    // The stored mode is matched without case, and unknown words fall back to separately.
    QTest::newRow("posting mode: any case") << u"posting mode"_s << u"CROSSPOST"_s << u"crosspost"_s;
    QTest::newRow("posting mode: unknown") << u"posting mode"_s << u"Sometimes"_s << u"separately"_s;
    QTest::newRow("groups per article: none stored") << u"groups per article"_s << QString() << u"5"_s;
    QTest::newRow("groups per article: stored") << u"groups per article"_s << u" 7"_s << u"7"_s;
    QTest::newRow("groups per article: no number") << u"groups per article"_s << u"many"_s << u"5"_s;
    QTest::newRow("sender name") << u"sender name"_s << u"Jane Doe"_s << u"Jane Doe"_s;
    // Reaches the sender email through the fallback in optionNamed; with nothing stored it reads
    // as an empty string.
    QTest::newRow("sender address: none stored") << u"sender address"_s << QString() << QString();
}

// Saves the raw text straight into the store, then reads it through a Preferences built on that
// store, so only the read side's parsing and bounds are tested.
void TestPreferences::reads()
{
    QFETCH(QString, option);
    QFETCH(QString, stored);
    QFETCH(QString, value);
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    const Option typed = optionNamed(option);
    // A null row string skips the save, so the "none stored" rows test a missing entry rather than
    // an empty one.
    if (!stored.isNull())
        store.save(settingAddress(typed.setting), stored);
    QCOMPARE(typed.read(Preferences(store)), value);
}

// Columns are the text handed to the option's write and the raw text expected in the file
// afterwards. For example, 9000 stores 9, off stores 0, and crosspost stores Crosspost.
void TestPreferences::writes_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");

    QTest::newRow("interval") << u"interval"_s << u"17"_s << u"17"_s;
    QTest::newRow("reply timeout") << u"reply timeout"_s << u"9000"_s << u"9"_s;
    QTest::newRow("compress off") << u"compress"_s << u"off"_s << u"0"_s;
    QTest::newRow("compress on") << u"compress"_s << u"on"_s << u"1"_s;
    QTest::newRow("descriptions off") << u"descriptions"_s << u"off"_s << u"0"_s;
    QTest::newRow("ask before a run off") << u"ask before a run"_s << u"off"_s << u"0"_s;
    QTest::newRow("crosspost") << u"posting mode"_s << u"crosspost"_s << u"Crosspost"_s;
    QTest::newRow("separately") << u"posting mode"_s << u"separately"_s << u"Separately"_s;
    QTest::newRow("groups per article") << u"groups per article"_s << u"12"_s << u"12"_s;
    QTest::newRow("sender address") << u"sender address"_s << u"jane@example.org"_s << u"jane@example.org"_s;
}

// The braces end the writing store and preferences before a second store opens the same file, so
// the checks see only what the first one left there.
void TestPreferences::writes()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QuorvaneTest::TestFolder dir;
    const Option typed = optionNamed(option);
    {
        SettingsStore store(dir.settingsFile());
        Preferences preferences(store);
        typed.write(preferences, value);
    }
    // What reached the file, and what a fresh start reads from it.
    SettingsStore fresh(dir.settingsFile());
    QCOMPARE(fresh.get(settingAddress(typed.setting)), stored);
    // Read must give back the written text: 9000 stores 9 and reads as 9000 again, so the rows use
    // values that survive the round trip.
    QCOMPARE(typed.read(Preferences(fresh)), value);
}

// fillMissing writes a default only for absent entries. The saved interval of 20 stays, Format
// gains AllGroups, and an untouched second file gets the interval default of 3.
void TestPreferences::fillsMissingEntries()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    store.save(settingAddress(Setting::PostSeconds), u"20"_s);
    Preferences(store).fillMissing();
    QCOMPARE(store.get(settingAddress(Setting::Format)), u"AllGroups"_s);
    QCOMPARE(store.get(settingAddress(Setting::PostSeconds)), u"20"_s); // kept
    // A separate file in the same folder, so its entries start empty and do not mix with the first
    // store's.
    SettingsStore empty(dir.file(u"other.conf"_s));
    Preferences(empty).fillMissing();
    QCOMPARE(empty.get(settingAddress(Setting::PostSeconds)), u"3"_s);
}

// The Switch enum and the named accessors must reach the same values. Two switches are turned off
// through setOn, and the third keeps its default of on until it is turned off by name and read
// through isOn.
void TestPreferences::switchesAreTheirOptions()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    Preferences preferences(store);
    preferences.setOn(Preferences::Switch::CompressConnection, false);
    preferences.setOn(Preferences::Switch::AskBeforeRun, false);
    QVERIFY(!preferences.compressConnection());
    QVERIFY(preferences.downloadDescriptions());
    QVERIFY(!preferences.askBeforeRun());
    preferences.setDownloadDescriptions(false);
    QVERIFY(!preferences.isOn(Preferences::Switch::DownloadDescriptions));
}

// Rows give a stored server, the password handed in, the compress preference, a text the error
// must contain, and the user and password the settings must carry.
void TestPreferences::connectionSettings_data()
{
    QTest::addColumn<ServerProfile>("server");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("compress");   // the preference
    QTest::addColumn<QString>("problem"); // empty: usable
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("sentPassword");

    // The plain server has no user, and its remaining fields are empty. The TLS one on 563 adds a
    // user and a fingerprint that must be copied unchanged.
    const ServerProfile plain{u"news.example.org"_s, 119, Security::None, {}, {}, {}};
    ServerProfile account = plain;
    account.user = u"jane"_s;
    ServerProfile tls{u"news.example.org"_s, 563, Security::Tls, u"jane"_s, u"enc1:xyz"_s, u"AB:CD"_s};
    // Without a user in the profile, neither user nor password is sent, even though a password is
    // given.
    QTest::newRow("no account") << plain << u"secret"_s << true << QString() << QString() << QString();
    // Compress is off here, so the test shows the preference reaching the settings rather than a
    // default.
    QTest::newRow("account") << account << u"secret"_s << false << QString() << u"jane"_s << u"secret"_s;
    QTest::newRow("TLS, trusted certificate") << tls << u"secret"_s << true << QString() << u"jane"_s << u"secret"_s;
    ServerProfile noName = plain;
    noName.name.clear();
    // An empty name, port 0, and a line break in the user or the password are each refused. The
    // row text is matched in the error without case.
    QTest::newRow("no server name") << noName << QString() << true << u"server"_s << QString() << QString();
    ServerProfile noPort = plain;
    noPort.port = 0;
    QTest::newRow("port 0") << noPort << QString() << true << u"port"_s << QString() << QString();
    ServerProfile badUser = account;
    badUser.user = u"jane\r\nQUIT"_s;
    QTest::newRow("line break in the user") << badUser << QString() << true << u"line"_s << QString() << QString();
    QTest::newRow("line break in the password")
        << account << u"se\ncret"_s << true << u"line"_s << QString() << QString();
}

void TestPreferences::connectionSettings()
{
    QFETCH(ServerProfile, server);
    QFETCH(QString, password);
    QFETCH(bool, compress);
    QFETCH(QString, problem);
    QFETCH(QString, user);
    QFETCH(QString, sentPassword);
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    Preferences preferences(store);
    // Set before building, so the compress flag in the result can only come from the preferences.
    preferences.setCompressConnection(compress);

    const Result<ConnectionSettings> settings = connectionSettingsFor(server, password, preferences);
    // When a problem is expected, only the failure and its error text are checked, and the row
    // ends there.
    if (!problem.isEmpty()) {
        QVERIFY(!settings);
        QVERIFY2(settings.errorString().contains(problem, Qt::CaseInsensitive), qPrintable(settings.errorString()));
        return;
    }
    QVERIFY2(settings.ok(), qPrintable(settings.errorString()));
    // Host, port, security and fingerprint come from the profile; user, password and compress come
    // from the row and the preference.
    QCOMPARE(settings->host, server.name);
    QCOMPARE(settings->port, server.port);
    QCOMPARE(int(settings->security), int(server.security));
    QCOMPARE(settings->user, user);
    QCOMPARE(settings->password, sentPassword);
    QCOMPARE(settings->trustedFingerprint, server.trustedFingerprint);
    QCOMPARE(settings->compress, compress);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_Preferences.moc"
