#pragma once
// A small file system of a test's own, mounted at a folder, that refuses writes the way a
// real disk does, whoever writes (root included, whom permissions do not stop): full, so
// that a write fails with "No space left on device"; filling up, a few blocks left, so
// that a larger write is taken in part and the rest refused, as a disk fills midway; or
// read-only, so that making a file fails with "Read-only file system". Mounting asks for the privilege to mount; without it
// mounted() is false, and the test says it was skipped.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class RefusingDisk {
public:
    enum class Refuses { Space, SpaceMidway, Writes };

    RefusingDisk(const QString &folder, Refuses refuses) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray at = QFile::encodeName(folder);
        const unsigned long flags = MS_NOSUID | MS_NODEV | (refuses == Refuses::Writes ? MS_RDONLY : 0);
        m_mounted = ::mount("tmpfs", at.constData(), "tmpfs", flags, "size=64k") == 0;
        if (m_mounted && refuses != Refuses::Writes)
            fill(refuses == Refuses::SpaceMidway ? LeftMidway : 0);
    }
    ~RefusingDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    RefusingDisk(const RefusingDisk &) = delete;
    RefusingDisk &operator=(const RefusingDisk &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &folder() const { return m_folder; }
    QString file(const QString &name) const { return QDir(m_folder).filePath(name); }

private:
    static constexpr off_t LeftMidway = 8192;

    // Every block taken by one file but those left; a folder of it still takes new names
    // (a file of no bytes), as a full disk's does.
    void fill(off_t left)
    {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        static const char block[4096] = {};
        off_t size = 0;
        for (ssize_t n; fd >= 0 && (n = ::write(fd, block, sizeof block)) > 0;)
            size += n;
        if (fd < 0)
            return;
        if (left > 0 && ::ftruncate(fd, size > left ? size - left : 0) != 0)
            m_mounted = false;
        ::close(fd);
    }

    QString m_folder;
    bool m_mounted = false;
};
