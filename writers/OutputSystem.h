// The system calls the output code makes, by name. On a POSIX system they are
// the calls themselves; compiled to WebAssembly for node they are node's own
// file-system calls on the machine's real descriptors (OutputSystemNode.cpp),
// so that the node entry writes its files by the very same rules.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

#ifndef __EMSCRIPTEN__

inline int open(const char* path, int flags, mode_t mode = 0) { return ::open(path, flags, mode); }
inline int close(int fd) { return ::close(fd); }
inline ssize_t write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
inline ssize_t read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
inline int fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
inline int stat(const char* path, struct stat* st) { return ::stat(path, st); }
inline int lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
inline int fchown(int fd, uid_t user, gid_t group) { return ::fchown(fd, user, group); }
inline int fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
inline int fdatasync(int fd) { return ::fdatasync(fd); }
inline int ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
// 0 or the error number (not errno) of reserving the space for size bytes.
inline int fallocate(int fd, off_t size) { return ::posix_fallocate(fd, 0, size); }
inline int rename(const char* from, const char* to) { return ::rename(from, to); }
inline int unlink(const char* path) { return ::unlink(path); }
inline int access(const char* path, int how) { return ::access(path, how); }
inline ssize_t readlink(const char* path, char* out, std::size_t size) {
    return ::readlink(path, out, size);
}
inline pid_t getpid() { return ::getpid(); }
inline uid_t geteuid() { return ::geteuid(); }
// The resolved name, or empty.
inline std::string realpath(const char* path) {
    std::string result;
    if (char* real = ::realpath(path, nullptr)) {
        result = real;
        std::free(real);
    }
    return result;
}
inline bool random(unsigned char* out, std::size_t size) {
    return ::getrandom(out, size, 0) == static_cast<ssize_t>(size);
}
// O_RDONLY, O_WRONLY or O_RDWR of an open descriptor; -1 if it is closed.
inline int accessMode(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags == -1 ? -1 : (flags & O_ACCMODE);
}
// A descriptor of one's own for the same open file.
inline int duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 3); }
inline void setBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); }
// Whether descriptor fd (0, 1 or 2) is closed just now, before anything
// else is opened.
inline bool closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }
// Waits for a signal.
inline void park() { ::pause(); }

// Temporaries are listed where the signal handler of this same process
// finds them: nothing to tell anybody else.
inline void creatingTemporary(int, const char*) {}
inline void createdTemporary(int) {}
inline void withdrawTemporary(int) {}
inline bool stopAsked() { return false; }
inline void seriesCount(std::size_t, std::size_t) {}

#else

int open(const char* path, int flags, mode_t mode = 0);
int close(int fd);
ssize_t write(int fd, const void* data, std::size_t size);
ssize_t read(int fd, void* data, std::size_t size);
int fstat(int fd, struct stat* st);
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
int fchown(int fd, uid_t user, gid_t group);
int fchmod(int fd, mode_t mode);
int fdatasync(int fd);
int ftruncate(int fd, off_t size);
inline int fallocate(int, off_t) { return 0; } // node has no such call
int rename(const char* from, const char* to);
int unlink(const char* path);
int access(const char* path, int how);
ssize_t readlink(const char* path, char* out, std::size_t size);
pid_t getpid();
uid_t geteuid();
std::string realpath(const char* path);
bool random(unsigned char* out, std::size_t size);
int accessMode(int fd);
int duplicate(int fd);
void setBlocking(int fd);
bool closed(int fd);
void park();

// The process's signal handler runs on node's main thread while this code
// runs on a worker: the names of temporaries go into memory both share.
// creatingTemporary publishes a name before the file is made and marks the
// making; createdTemporary ends the mark (the name stays listed);
// withdrawTemporary takes the name off the list. With slot -1 the pair
// marks any other short step that a stop has to wait for.
void creatingTemporary(int slot, const char* path);
void createdTemporary(int slot);
void withdrawTemporary(int slot);
bool stopAsked();
void seriesCount(std::size_t written, std::size_t total);

#endif

} // namespace os
