/*
 * Mounts a size-limited tmpfs over a QTemporaryDir so a test can write to a real, small disk.
 * fill() then uses up its space, and the destructor detaches the mount before the temporary folder
 * is removed.
 */
#include "SmallDisk.h"

#include <QFile>

#include <sys/mount.h>

using namespace Qt::Literals::StringLiterals;

namespace QuorvaneTest {

SmallDisk::SmallDisk(int kilobytes)
{
    // For example, the default of 64 gives "size=64k,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    m_mounted = m_dir.isValid() &&
                ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // A detached unmount still succeeds while a file on the disk is open. It has to happen here,
    // because m_dir is destroyed after this body runs.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallDisk::file(const QString &name) const
{
    return m_dir.filePath(name);
}

void SmallDisk::fill() const
{
    QFile filler(file(u"filler"_s));
    // Unbuffered, so a short write shows up at the write() call itself rather than at a later
    // flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block: byte by byte until the disk says no.
    while (filler.write("f", 1) == 1) {
    }
}

} // namespace QuorvaneTest
