/*
 * Checks that the command-line program chooses its message language from the locale variables, in
 * the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, while lines meant for scripts stay in English.
 * Each test starts the built program through run(). run() strips those four variables from the
 * inherited environment and sets only the ones a row names, so the host's own locale cannot leak
 * in. Rows compare the start of the help text and fragments of error messages against German and
 * English marks. The exit status must be the same in both languages.
 */
#include "TestFolder.h"

#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Result of one run; exitCode is -1 whenever the process did not exit normally, which covers a
// crash and the kill after the timeout.
struct Outcome
{
    // Stays -1 unless the program exited on its own, so a hang or crash can never compare equal to
    // an expected 0 or 2.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/** Runs the program with @p locale set as variables (NAME=VALUE pairs) and nothing else of the locale. */
Outcome run(const QStringList &arguments, const QStringList &locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing all four first means a host with, say, LANG=de_DE.UTF-8 cannot make the "nothing
    // set" row come out German.
    for (const QString &name : {u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s})
        environment.remove(name);
    for (const QString &variable : locale)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVANE_PROGRAM), arguments);
    // After 30 seconds the program is killed; a killed process counts as a crash, so the Outcome
    // carries -1 and the test fails instead of hanging.
    if (!process.waitForFinished(30000))
        process.kill();
    return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

/** The command line speaks the desktop's language to people, and English to scripts. */
class TestCommandLineLanguage : public QObject
{
    Q_OBJECT

private slots:
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void messagesOfEachPartAreTranslated_data();
    void messagesOfEachPartAreTranslated();
    void resultLinesStayEnglish();
};

void TestCommandLineLanguage::languageFollowsTheLocale_data()
{
    // Each row lists only the variables it sets; german says whether the German translation must
    // be the one chosen.
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<bool>("german");
    QTest::newRow("LANG German") << QStringList{u"LANG=de_DE.UTF-8"_s} << true;
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{u"LANG=en_US.UTF-8"_s, u"LC_MESSAGES=de_DE.UTF-8"_s} << true;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{u"LC_MESSAGES=en_US.UTF-8"_s, u"LC_ALL=de_AT.UTF-8"_s} << true;
    QTest::newRow("LANGUAGE over LC_ALL") << QStringList{u"LC_ALL=en_US.UTF-8"_s, u"LANGUAGE=de"_s} << true;
    // LANGUAGE is a colon list tried in order: in "fr:de" French has no translation, so German is
    // taken.
    QTest::newRow("LANGUAGE: first language with a translation")
        << QStringList{u"LANG=fr_FR.UTF-8"_s, u"LANGUAGE=fr:de"_s} << true;
    // Here English comes first in LANGUAGE and wins, even though LANG alone would give German.
    QTest::newRow("LANGUAGE: English before German")
        << QStringList{u"LANG=de_DE.UTF-8"_s, u"LANGUAGE=en:de"_s} << false;
    QTest::newRow("no translation: French") << QStringList{u"LANG=fr_FR.UTF-8"_s} << false;
    // The C locale gives the untranslated English text.
    QTest::newRow("C") << QStringList{u"LC_ALL=C"_s} << false;
    QTest::newRow("nothing set") << QStringList() << false;
}

void TestCommandLineLanguage::languageFollowsTheLocale()
{
    QFETCH(QStringList, locale);
    QFETCH(bool, german);
    const Outcome help = run({u"help"_s}, locale);
    QCOMPARE(help.exitCode, 0);
    // The two checks together require exactly one of the two usage lines at the start, so output
    // in a third language or empty output fails either way.
    QCOMPARE(help.out.startsWith("Aufruf: quorvane"), german);
    QCOMPARE(help.out.startsWith("Usage: quorvane"), !german);
    // A usage error on standard error, with the same exit status in every language.
    const Outcome wrong = run({u"frobnicate"_s}, locale);
    // A usage error exits with 2 in both languages, so scripts can test the status without parsing
    // text.
    QCOMPARE(wrong.exitCode, 2);
    QCOMPARE(wrong.err.contains("Unbekannter Befehl"), german);
    QCOMPARE(wrong.err.contains("Unknown command"), !german);
}

void TestCommandLineLanguage::messagesOfEachPartAreTranslated_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QByteArray>("german");
    const QStringList post{u"post"_s,
                           u"--server"_s,
                           u"news.example.org"_s,
                           u"--groups"_s,
                           u"groups.txt"_s,
                           u"--from"_s,
                           u"Jane Doe <jane@example.org>"_s,
                           u"--subject"_s,
                           u"Hello"_s,
                           u"--body"_s,
                           u"body.txt"_s};
    // The post line is complete apart from the one error each row adds; the rows reach the option
    // checks, the saved-posting lookup and the servers command, so each part must carry its own
    // translation.
    QTest::newRow("header options") << post +
                                           QStringList{u"--signature"_s, u"Jane"_s, u"--signature-file"_s, u"sig.txt"_s}
                                    << QByteArray("cannot both be given") << QByteArray("nicht beide angegeben");
    QTest::newRow("expiry date") << post + QStringList{u"--expires"_s, u"soon"_s}
                                 << QByteArray("--expires needs an ISO 8601 date")
                                 << QByteArray("--expires braucht ein Datum");
    QTest::newRow("saved posting to post")
        << QStringList{u"post"_s, u"--posting"_s, u"nothing"_s} << QByteArray("There is no saved posting \"nothing\"")
        << QByteArray("Es gibt kein gespeichertes Posting");
    QTest::newRow("saved posting to delete")
        << QStringList{u"postings"_s, u"--delete"_s, u"nothing"_s}
        << QByteArray("There is no saved posting \"nothing\"") << QByteArray("Es gibt kein gespeichertes Posting");
    QTest::newRow("server name") << QStringList{u"servers"_s, u"add"_s, u"news example"_s}
                                 << QByteArray("cannot be a server name") << QByteArray("kann kein Servername sein");
}

/** Every part of the command line that speaks to people finds its German, not only the main parser. */
void TestCommandLineLanguage::messagesOfEachPartAreTranslated()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, english);
    QFETCH(QByteArray, german);
    QuorvaneTest::TestFolder folder;
    // --data-dir points at a fresh empty folder, so no stored server or saved posting of the host
    // changes the outcome; "nothing" cannot exist as a saved posting there.
    arguments << u"--data-dir"_s << folder.path();
    // The same arguments run twice: C.UTF-8 gives English and de_DE.UTF-8 gives German.
    const Outcome inEnglish = run(arguments, {u"LANG=C.UTF-8"_s});
    const Outcome inGerman = run(arguments, {u"LANG=de_DE.UTF-8"_s});
    QCOMPARE(inEnglish.exitCode, 2);
    QCOMPARE(inGerman.exitCode, 2);
    // QVERIFY2 prints the whole standard error when the fragment is missing, which shows which
    // language actually came out.
    QVERIFY2(inEnglish.err.contains(english), inEnglish.err.constData());
    QVERIFY2(inGerman.err.contains(german), inGerman.err.constData());
}

void TestCommandLineLanguage::resultLinesStayEnglish()
{
    QuorvaneTest::TestFolder folder;
    // A single stored server with a CRLF line end, and no account stored for it.
    folder.write(u"server.txt"_s, "news.example.org\r\n");
    const QStringList servers{u"servers"_s, u"--data-dir"_s, folder.path()};
    const Outcome english = run(servers, {u"LANG=C.UTF-8"_s});
    const Outcome german = run(servers, {u"LANG=de_DE.UTF-8"_s});
    QCOMPARE(english.exitCode, 0);
    // The result line is the host, a tab and the account state; it must be byte-for-byte the same
    // under German so scripts can parse it.
    QCOMPARE(english.out, QByteArray("news.example.org\tno account\n"));
    QCOMPARE(german.out, english.out);
}

QTEST_MAIN(TestCommandLineLanguage)
#include "tst_CommandLineLanguage.moc"
