/*
 * Drives the main window against the INN test server to download the group list, then checks what
 * the program stored and showed against the server's own db/active and db/newsgroups files.
 * Program builds a private data folder and writes the server list, list format and descriptions
 * setting into it before it creates the window. Each test connects through the window's own
 * controls, clicks the get-groups button and waits on downloadFinished, whose first argument is 1
 * after a download and 0 after a refusal. The checks cover the cache file, the count label, the
 * list rows, the descriptions file with its tooltips, and the connection reset that follows
 * "quit".
 */
#include "InnTestServer.h"
#include "WidgetChild.h"

#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListFormat.h"
#include "groups/GroupListModel.h"
#include "ui/ConnectionController.h"
#include "ui/DownloadController.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"

#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
namespace Inn = QuorvaneTest::Inn;

namespace {

// Shared limit for every spy wait, qWaitFor and QTRY timeout in this file.
constexpr int waitMs = 15000;

/** The server's descriptions file: group name and description of each line, in file order. */
QList<std::pair<QByteArray, QByteArray>> newsgroupsFile()
{
    // An unreadable file gives an empty list, which the caller's size check then fails.
    QList<std::pair<QByteArray, QByteArray>> out;
    QFile file(Inn::folder() + u"/db/newsgroups"_s);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The check tab > 0 drops lines with no tab (indexOf gives -1) and lines with an empty
        // name; "alt.test\tA test group \r" yields {"alt.test", "A test group"}.
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            out.append({line.first(tab), line.sliced(tab + 1).trimmed()});
    }
    return out;
}

/** One group of an active file or a cache: its name and posting status. */
using Group = std::pair<QByteArray, QByteArray>;

/** Name and status of each "name high low status" line, in file order. */
QList<Group> groupsOf(const QByteArray &text)
{
    // Trimming each line strips a trailing CR, so the CR LF cache and the LF active file parse
    // alike.
    QList<Group> groups;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // Only lines with exactly four fields count, so the empty piece after the last newline is
        // skipped; "alt.test 0000000003 0000000001 y" gives {"alt.test", "y"}.
        if (fields.size() == 4)
            groups.append({fields.first(), fields.last()});
    }
    return groups;
}

QList<Group> activeFile()
{
    QFile active(Inn::folder() + u"/db/active"_s);
    // An unreadable active file gives an empty list.
    return active.open(QIODevice::ReadOnly) ? groupsOf(active.readAll()) : QList<Group>();
}

/** The program on a private folder, set to download from the test server in @p format. */
struct Program
{
    explicit Program(GroupListFormat format, bool descriptions = true)
        : store(dir.settingsFile())
    {
        // The settings and server file must exist before MainWindow is constructed, because the
        // window takes the store and folder as they are at that point.
        dir.write(u"server.txt"_s, QByteArray(Inn::host) + "\r\n");
        store.save(settingAddress(Setting::Format), storedFormatValue(format));
        // The flag is stored as the text "1" or "0".
        store.save(settingAddress(Setting::DownloadDescriptions), descriptions ? u"1"_s : u"0"_s);
        window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
        window->show();
    }
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }
    bool connect(quint16 port)
    {
        child<QComboBox>(u"cboserver"_s)->setCurrentIndex(0);
        child<QLineEdit>(u"txtport"_s)->setText(QString::number(port));
        child<QPushButton>(u"cmdconnect"_s)->click();
        // An enabled get-groups button is the sign that the connection is up; false after waitMs
        // without it.
        return QTest::qWaitFor([this] { return child<QPushButton>(u"cmdgetgroups"_s)->isEnabled(); }, waitMs);
    }
    bool connectionReset() const
    {
        // Both must hold: the session is Closed and the connect button can be pressed again.
        return window->connection().session()->state() == NntpSession::State::Closed &&
               child<QPushButton>(u"cmdconnect"_s)->isEnabled();
    }

    // Declared before store so it is constructed first, because store's initializer reads
    // dir.settingsFile().
    QuorvaneTest::TestFolder dir;
    SettingsStore store;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestInnDownload : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row.
    void init() { QUORVANE_REQUIRE_INN(); }
    void eachFormat_data();
    void eachFormat();
    void logonRequired();
    void descriptions_data();
    void descriptions();
};

void TestInnDownload::eachFormat_data()
{
    // The format goes in as an int and is cast back with GroupListFormat(format) where it is used.
    QTest::addColumn<int>("format");
    QTest::newRow("AllGroups") << int(GroupListFormat::AllGroups);
    QTest::newRow("ExcludeModerated") << int(GroupListFormat::ExcludeModerated);
    QTest::newRow("ModeratedOnly") << int(GroupListFormat::ModeratedOnly);
}

void TestInnDownload::eachFormat()
{
    QFETCH(int, format);
    const QList<Group> active = activeFile();
    // A large active file keeps the comparisons below from passing on a near-empty list.
    QVERIFY(active.size() > 20);

    Program p{GroupListFormat(format)};
    // The spy exists before the click so an early downloadFinished is still counted.
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect(Inn::anonymousPort));
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    // wait() is false when the signal came before it began, so a non-empty spy also passes.
    QVERIFY(finished.wait(waitMs) || !finished.isEmpty());
    QCOMPARE(finished.at(0).at(0).toInt(), 1);

    // The cache holds the server's groups with their statuses, in its order, each line ended by CR LF.
    const QByteArray cache = p.dir.read(QString::fromLatin1(Inn::host) + u".dat"_s);
    QCOMPARE(groupsOf(cache), active);
    QCOMPARE(cache.count("\r\n"), active.size());
    QVERIFY(cache.endsWith("\r\n"));

    QStringList expected;
    for (const auto &[name, status] : active) {
        // AllGroups keeps every group, ExcludeModerated only status "y" (so "n" is dropped too),
        // ModeratedOnly only "m"; statuses y, m, n give 3, 1 and 1.
        if (GroupListFormat(format) == GroupListFormat::AllGroups ||
            (GroupListFormat(format) == GroupListFormat::ExcludeModerated && status == "y") ||
            (GroupListFormat(format) == GroupListFormat::ModeratedOnly && status == "m"))
            expected << QString::fromLatin1(name);
    }
    // Without at least one group of the chosen kind the row comparison would prove nothing.
    QVERIFY(!expected.isEmpty());
    // With 35 groups the label reads "35 News Groups:" for AllGroups and "35 Groups:" for the
    // others.
    const QString label = GroupListFormat(format) == GroupListFormat::AllGroups
                              ? u"%1 News Groups:"_s.arg(expected.size())
                              : u"%1 Groups:"_s.arg(expected.size());
    QTRY_COMPARE_WITH_TIMEOUT(p.child<QLabel>(u"Label2"_s)->text(), label, waitMs);
    QStringList rows;
    // The model's text() index runs from 1 to count() inclusive.
    for (qsizetype i = 1; i <= p.window->groups().model()->count(); ++i)
        rows << p.window->groups().model()->text(i);
    QCOMPARE(rows, expected);
    // "quit" was sent; the server's close reset the connection and took the notice with it.
    QTRY_VERIFY_WITH_TIMEOUT(p.connectionReset(), waitMs);
    QVERIFY(!p.window->download().notice());
}

void TestInnDownload::logonRequired()
{
    // On the logon port LIST is answered 480 before a logon; "quit" is sent and INN's answer shown.
    Program p{GroupListFormat::AllGroups};
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect(Inn::passwordPort));
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QVERIFY(finished.wait(waitMs) || !finished.isEmpty());
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    // QTRY_VERIFY uses Qt's default timeout, not waitMs.
    QTRY_VERIFY(!p.window->download().notice());

    // Waits for the message box that carries the server's answer to "quit".
    QuorvaneTest::ModalAnswer ok;
    QVERIFY(ok.wait(waitMs));
    QVERIFY2(ok.seen().text.startsWith(u"205"_s), qPrintable(ok.seen().text));
    QCOMPARE(ok.seen().icon, QMessageBox::NoIcon);
    QTRY_VERIFY_WITH_TIMEOUT(p.connectionReset(), waitMs);
    // A refused LIST leaves no cache file behind.
    QVERIFY(!QFile::exists(p.dir.file(QString::fromLatin1(Inn::host) + u".dat"_s)));
}

void TestInnDownload::descriptions_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::newRow("descriptions wanted") << true;
    QTest::newRow("descriptions not wanted") << false;
}

void TestInnDownload::descriptions()
{
    QFETCH(bool, wanted);
    const auto described = newsgroupsFile();
    QVERIFY(described.size() > 20);

    Program p{GroupListFormat::AllGroups, wanted};
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect(Inn::anonymousPort));
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QVERIFY(finished.wait(waitMs) || !finished.isEmpty());
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    // Waiting for the reset and a filled label means the list has finished loading before it is
    // inspected.
    QTRY_VERIFY_WITH_TIMEOUT(p.connectionReset(), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!p.child<QLabel>(u"Label2"_s)->text().isEmpty(), waitMs);

    // INN's descriptions arrive beside the cache, each line as the server sent it, ended by CR LF.
    const QString descriptionsFile = p.dir.file(QString::fromLatin1(Inn::host) + u".dsc"_s);
    QCOMPARE(QFile::exists(descriptionsFile), wanted);
    GroupListModel *model = p.window->groups().model();
    // The model holds descriptions exactly when the setting asked for them.
    QCOMPARE(model->descriptions() != nullptr, wanted);
    if (!wanted)
        return;
    const QByteArray file = p.dir.read(QString::fromLatin1(Inn::host) + u".dsc"_s);
    QCOMPARE(file.count("\r\n"), described.size());
    // Every group of the list shows its description as its tooltip.
    QHash<QByteArray, QByteArray> byName;
    for (const auto &[name, text] : described)
        byName.insert(name, text);
    int shown = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Model rows start at 0 while text() starts at 1.
        const QByteArray name = model->text(row + 1).toUtf8();
        const QString tooltip = model->data(model->index(row), Qt::ToolTipRole).toString();
        // A group with no description must show an empty tooltip, because value() returns an empty
        // array for a missing name.
        QCOMPARE(tooltip, QString::fromUtf8(byName.value(name)));
        shown += tooltip.isEmpty() ? 0 : 1;
    }
    QVERIFY(shown > 20);
}

// QTEST_MAIN creates a QApplication, which the window's widgets need.
QTEST_MAIN(TestInnDownload)
#include "tst_InnDownload.moc"
