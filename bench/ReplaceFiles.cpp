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
    if (count <= 0 || (mkdir(folder, 0755) != 0 && errno != EEXIST))
        return 0;
    char *buffer = static_cast<char *>(std::malloc(size_t(bytes > 0 ? bytes : 1)));
    std::memset(buffer, 'x', size_t(bytes > 0 ? bytes : 1));
    char name[4096], beside[4096];
    bool fine = true;
    for (long i = 0; i < count && fine; ++i) {
        std::snprintf(name, sizeof name, "%s/p%ld.html", folder, i);
        unlink(name);
        fine = writeFile(name, buffer, bytes);
    }
    const double start = now();
    for (long i = 0; i < count && fine; ++i) {
        std::snprintf(name, sizeof name, "%s/p%ld.html", folder, i);
        std::snprintf(beside, sizeof beside, "%s/.~p%ld.html.tmp", folder, i);
        fine = writeFile(beside, buffer, bytes) && rename(beside, name) == 0;
    }
    const double seconds = now() - start;
    for (long i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s/p%ld.html", folder, i);
        unlink(name);
    }
    rmdir(folder);
    std::free(buffer);
    return fine && seconds > 0 ? double(count) / seconds : 0;
}
