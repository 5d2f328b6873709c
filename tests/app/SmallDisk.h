#pragma once

#include <QString>
#include <QTemporaryDir>

namespace QuorvaneTest {

/**
 * A small tmpfs mounted on a private folder for one test, unmounted afterwards. Needs the right to
 * mount (root); isMounted() says whether it worked, so a test can QSKIP otherwise.
 */
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes = 64);
    ~SmallDisk();

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString file(const QString &name) const;
    /** Fills the disk up to the last byte with a file of its own. */
    void fill() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace QuorvaneTest
