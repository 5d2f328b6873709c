/*
 * Tests the Cancel-Lock derivations and the articles that withdraw or replace an earlier article.
 * Keys and locks are checked against fixed vectors, along with the case handling of the scheme
 * prefix in lockForKey. The exact wire bytes of a locked article, a cancel and a superseding
 * article are checked with expected values built from CancelLock calls, so these tests check where
 * the fields are placed, not the digest values. Damaged earlier ids must make both takeback
 * builders fail.
 */
#include "posting/ArticleComposer.h"
#include "posting/CancelLock.h"
#include "posting/TakeBackArticle.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

/** The Cancel-Lock elements and the articles that take an earlier article back. */
class TestTakeBack : public QObject
{
    Q_OBJECT

private slots:
    void rfcVectors_data();
    void rfcVectors();
    void lockForKeyIgnoresSchemeCase_data();
    void lockForKeyIgnoresSchemeCase();
    void lockedArticleWireForm();
    void cancelWireForm();
    void cancelWithoutSecretHasNoKey();
    void supersedingWireForm();
    void crosspostKeepsItsBatch();
    void brokenEarlierIdIsRefused_data();
    void brokenEarlierIdIsRefused();
};

namespace {

// A fixed secret keeps every key and lock reproducible from one run to the next.
const QByteArray Secret = QByteArray(32, 'S');
// EarlierId is the article being taken back; OwnId is the new article's own Message-ID.
const QByteArray EarlierId = "<old1@example.org>";
const QByteArray OwnId = "<new1@example.org>";

// Inputs with no optional headers, so only the core header lines appear in the wire forms below.
PostInputs alice()
{
    return {u"Alice"_s, u"alice@example.org"_s, u"Meeting"_s, u"Tuesday at 5."_s};
}

} // namespace

void TestTakeBack::rfcVectors_data()
{
    QTest::addColumn<QByteArray>("uid");
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("lock");

    // RFC 8315, 5.1 and 5.2.
    QTest::newRow("5.1 empty uid") << QByteArray() << QByteArray("ExampleSecret")
                                   << QByteArray("sha256:qv1VXHYiCGjkX/N1nhfYKcAeUn8bCVhrWhoKuBSnpMA=")
                                   << QByteArray("sha256:s/pmK/3grrz++29ce2/mQydzJuc7iqHn1nqcJiQTPMc=");
    // A non-empty uid changes both key and lock, so this row shows the uid is part of the
    // derivation.
    QTest::newRow("5.2 uid JaneDoe") << QByteArray("JaneDoe") << QByteArray("AnotherSecret")
                                     << QByteArray("sha256:yM0ep490Fzt83CLYYAytm3S2HasHhYG4LAeAlmuSEys=")
                                     << QByteArray("sha256:NSBTz7BfcQFTCen+U4lQ0VS8VIlZao2b8mxD/xJaaeE=");
}

void TestTakeBack::rfcVectors()
{
    QFETCH(QByteArray, uid);
    QFETCH(QByteArray, secret);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, lock);

    const QByteArray mid = "<12345@mid.example>";
    QCOMPARE(CancelLock::key(secret, mid, uid), key);
    QCOMPARE(CancelLock::lock(secret, mid, uid), lock);
    // lockForKey derives the lock from the key alone, which is how a key is shown to match a lock
    // without knowing the secret.
    QCOMPARE(CancelLock::lockForKey(key), lock);
}

void TestTakeBack::lockForKeyIgnoresSchemeCase_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("opens");

    QTest::newRow("lower") << QByteArray("sha256:qv1VXHYiCGjkX/N1nhfYKcAeUn8bCVhrWhoKuBSnpMA=") << true;
    // The scheme prefix is matched in either case; a different scheme, or the prefix with nothing
    // after it, gives no match.
    QTest::newRow("upper") << QByteArray("SHA256:qv1VXHYiCGjkX/N1nhfYKcAeUn8bCVhrWhoKuBSnpMA=") << true;
    QTest::newRow("other scheme") << QByteArray("sha1:qv1VXHYiCGjkX/N1nhfYKcAeUn8bCVhrWhoKuBSnpMA=") << false;
    QTest::newRow("scheme only") << QByteArray("sha256:") << false;
}

void TestTakeBack::lockForKeyIgnoresSchemeCase()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, opens);
    // Compared against the lock of the empty-uid vector.
    QCOMPARE(CancelLock::lockForKey(key) == "sha256:s/pmK/3grrz++29ce2/mQydzJuc7iqHn1nqcJiQTPMc=", opens);
}

void TestTakeBack::lockedArticleWireForm()
{
    ArticleOptions options{{u"alt.test"_s}, {}};
    // The new article is locked with its own id, so a later cancel of it needs a key made from
    // OwnId.
    options.cancelLock = CancelLock::lock(Secret, OwnId);
    const ComposedArticle article = ArticleComposer::compose(alice(), options, OwnId);
    QVERIFY(article.ok());
    // Header order is From, Newsgroups, Subject, Message-ID, Cancel-Lock, then a blank line, the
    // body, and the terminating dot line.
    QCOMPARE(article.bytes, "From: \"Alice\" <alice@example.org>\r\n"
                            "Newsgroups: alt.test\r\n"
                            "Subject: Meeting\r\n"
                            "Message-ID: <new1@example.org>\r\n"
                            "Cancel-Lock: " +
                                CancelLock::lock(Secret, OwnId) +
                                "\r\n"
                                "\r\n"
                                "Tuesday at 5.\r\n"
                                ".\r\n");
    // The preview shows the lock as it goes.
    QVERIFY(ArticleComposer::preview(alice(), options, OwnId)->contains("\r\nCancel-Lock: sha256:"));
}

void TestTakeBack::cancelWireForm()
{
    const ComposedArticle cancel =
        TakeBackArticle::cancel(alice(), EarlierArticle{EarlierId, {u"alt.test"_s}}, OwnId, Secret);
    QVERIFY(cancel.ok());
    // The key is derived from EarlierId, not OwnId, because it must open the lock the earlier
    // article carried.
    QCOMPARE(cancel.bytes, "From: \"Alice\" <alice@example.org>\r\n"
                           "Newsgroups: alt.test\r\n"
                           "Subject: cmsg cancel <old1@example.org>\r\n"
                           "Message-ID: <new1@example.org>\r\n"
                           "Control: cancel <old1@example.org>\r\n"
                           "Cancel-Key: " +
                               CancelLock::key(Secret, EarlierId) +
                               "\r\n"
                               "\r\n"
                               "This article was withdrawn by its author.\r\n"
                               ".\r\n");
    // The key opens the lock the earlier article was posted with.
    QCOMPARE(CancelLock::lockForKey(CancelLock::key(Secret, EarlierId)), CancelLock::lock(Secret, EarlierId));
}

void TestTakeBack::cancelWithoutSecretHasNoKey()
{
    // An empty secret still yields a valid cancel, just without a Cancel-Key.
    const ComposedArticle cancel =
        TakeBackArticle::cancel(alice(), EarlierArticle{EarlierId, {u"alt.test"_s}}, OwnId, {});
    QVERIFY(cancel.ok());
    QVERIFY(cancel.bytes.contains("\r\nControl: cancel <old1@example.org>\r\n"));
    QVERIFY(!cancel.bytes.contains("Cancel-Key"));
}

void TestTakeBack::supersedingWireForm()
{
    PostInputs corrected = alice();
    corrected.body = u"Wednesday at 5."_s;
    // Newsgroups comes from the earlier article (alt.test), while the list given here becomes
    // Followup-To.
    const ComposedArticle article = TakeBackArticle::supersede(
        corrected, {u"alt.answers"_s}, EarlierArticle{EarlierId, {u"alt.test"_s}}, OwnId, Secret, true);
    QVERIFY(article.ok());
    // The article carries both a lock for its own id and a key for the id it supersedes.
    QCOMPARE(article.bytes, "From: \"Alice\" <alice@example.org>\r\n"
                            "Newsgroups: alt.test\r\n"
                            "Subject: Meeting\r\n"
                            "Message-ID: <new1@example.org>\r\n"
                            "Followup-To: alt.answers\r\n"
                            "Supersedes: <old1@example.org>\r\n"
                            "Cancel-Lock: " +
                                CancelLock::lock(Secret, OwnId) +
                                "\r\nCancel-Key: " + CancelLock::key(Secret, EarlierId) +
                                "\r\n"
                                "\r\n"
                                "Wednesday at 5.\r\n"
                                ".\r\n");

    // Without the lock the new article can still supersede, but carries no lock of its own.
    const ComposedArticle unlocked =
        TakeBackArticle::supersede(corrected, {}, EarlierArticle{EarlierId, {u"alt.test"_s}}, OwnId, Secret, false);
    // With the lock flag false, the article still supersedes through its key but carries no lock
    // of its own.
    QVERIFY(!unlocked.bytes.contains("Cancel-Lock"));
    QVERIFY(unlocked.bytes.contains("\r\nCancel-Key: sha256:"));
}

void TestTakeBack::crosspostKeepsItsBatch()
{
    const EarlierArticle earlier{EarlierId, {u"alt.a"_s, u"alt.b"_s, u"alt.c"_s}};
    // The earlier article's three groups are joined with commas into one Newsgroups line, keeping
    // the crosspost as a single batch.
    QVERIFY(TakeBackArticle::cancel(alice(), earlier, OwnId, Secret)
                .bytes.contains("\r\nNewsgroups: alt.a,alt.b,alt.c\r\n"));
    QVERIFY(TakeBackArticle::supersede(alice(), {}, earlier, OwnId, Secret, true)
                .bytes.contains("\r\nNewsgroups: alt.a,alt.b,alt.c\r\n"));
}

void TestTakeBack::brokenEarlierIdIsRefused_data()
{
    QTest::addColumn<QByteArray>("id");
    // An id holding a line break followed by a header line must be refused, so it cannot add a
    // header of its own to the article.
    QTest::newRow("line break") << QByteArray("<a@b.example>\r\nControl: rmgroup alt.test");
    QTest::newRow("no brackets") << QByteArray("a@b.example");
    QTest::newRow("empty") << QByteArray();
}

void TestTakeBack::brokenEarlierIdIsRefused()
{
    QFETCH(QByteArray, id);
    const EarlierArticle earlier{id, {u"alt.test"_s}};
    // Both builders check the earlier id the same way.
    QVERIFY(!TakeBackArticle::cancel(alice(), earlier, OwnId, Secret).ok());
    QVERIFY(!TakeBackArticle::supersede(alice(), {}, earlier, OwnId, Secret, true).ok());
}

QTEST_GUILESS_MAIN(TestTakeBack)
#include "tst_TakeBack.moc"
