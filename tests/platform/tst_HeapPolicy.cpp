// The allocator gives a large block back to the system when it is freed, however large the blocks
// freed before it were.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_TEST_ASAN 1
#endif
#endif

#include "platform/HeapPolicy.h"

#include <QFile>
#include <QTest>

#include <cstring>
#include <memory>

#include <unistd.h>

using namespace Quorvane;

namespace {

/** The resident size of this process in bytes (from /proc/self/statm). */
[[maybe_unused]] qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

/** Allocates @p bytes, writes every byte of them and frees them again. */
[[maybe_unused]] void touchAndFree(qsizetype bytes)
{
    std::unique_ptr<char[]> block(new char[size_t(bytes)]);
    std::memset(block.get(), 1, size_t(bytes));
    // Keeps the writes from being left out.
    QVERIFY(block[bytes - 1] == 1);
}

} // namespace

class TestHeapPolicy : public QObject
{
    Q_OBJECT

private slots:
    void largeBlocksGoBackWhenFreed();
};

void TestHeapPolicy::largeBlocksGoBackWhenFreed()
{
#if defined(__SANITIZE_ADDRESS__) || defined(QUORVANE_TEST_ASAN)
    QSKIP("AddressSanitizer brings an allocator of its own");
#else
    QVERIFY(HeapPolicy::useLargeBlockThreshold());
    // Without the policy the first free raises the threshold past 16 MB, and the second block then
    // comes from the heap and stays resident once freed.
    constexpr qsizetype MiB = 1 << 20;
    touchAndFree(24 * MiB);
    const qint64 before = residentBytes();
    QVERIFY(before > 0);
    touchAndFree(16 * MiB);
    const qint64 grown = residentBytes() - before;
    QVERIFY2(grown < 4 * MiB, qPrintable(QString::number(grown)));
#endif
}

QTEST_GUILESS_MAIN(TestHeapPolicy)
#include "tst_HeapPolicy.moc"
