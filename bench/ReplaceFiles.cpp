// Written with the C library and POSIX calls only, as the plain C program it stands for.
#include "ReplaceFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeFile(const char *path, const char *buffer, long bytes)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    long done = 0;
    while (done < bytes) {
        const ssize_t n = write(fd, buffer + done, size_t(bytes - done));
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += n;
    }
    return close(fd) == 0;
}

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

double ReplaceFilesPerSecond(const char *folder, long count, long bytes)
{
    if (count <= 0)
        return 0;
    if (mkdir(folder, 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "the peer could not make %s: %s\n", folder, std::strerror(errno));
        return 0;
    }
    char *buffer = static_cast<char *>(std::malloc(size_t(bytes > 0 ? bytes : 1)));
    std::memset(buffer, 'x', size_t(bytes > 0 ? bytes : 1));
    char name[4096], beside[4096] = "";
    bool fine = true;
    long failedAt = -1;
    for (long i = 0; i < count && fine; ++i) {
        std::snprintf(name, sizeof name, "%s/p%ld.html", folder, i);
        unlink(name);
        fine = writeFile(name, buffer, bytes);
        if (!fine)
            failedAt = i;
    }
    const double start = now();
    for (long i = 0; i < count && fine; ++i) {
        std::snprintf(name, sizeof name, "%s/p%ld.html", folder, i);
        std::snprintf(beside, sizeof beside, "%s/.~p%ld.html.tmp", folder, i);
        fine = writeFile(beside, buffer, bytes) && rename(beside, name) == 0;
        if (!fine)
            failedAt = i;
    }
    const double seconds = now() - start;
    // A figure from a peer that stopped part of the way would be no figure at all: the
    // caller is told, with the reason (a full disk, as a run of a million pages may meet).
    if (!fine)
        std::fprintf(stderr, "the peer stopped at file %ld of %ld (%ld bytes each) in %s: %s\n", failedAt, count, bytes,
                     folder, std::strerror(errno));
    if (!fine && beside[0])
        unlink(beside);  // else the folder could not be removed below
    for (long i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s/p%ld.html", folder, i);
        unlink(name);
    }
    rmdir(folder);
    std::free(buffer);
    return fine && seconds > 0 ? double(count) / seconds : 0;
}
