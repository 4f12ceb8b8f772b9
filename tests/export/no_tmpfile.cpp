// Preloaded into the exporter to stand for a file system without O_TMPFILE
// (FAT, network file systems): every open with that flag fails as there.
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

// Puts its own open, open64, openat and openat64 in front of the C library's. Each wrapper reads
// the optional mode, looks up the next definition of its name once, and then either fails or
// passes the call on. F must match the real function's signature, since the address from dlsym is
// simply cast to it.
template <class F> F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Refused(int flags) {
    // O_TMPFILE contains the O_DIRECTORY bit, so a plain non-zero test would also refuse ordinary
    // directory opens.
    if ((flags & O_TMPFILE) != O_TMPFILE)
        return false;
    errno = EOPNOTSUPP;
    return true;
}

mode_t ModeArgument(int flags, va_list args) {
    // The caller passes a mode only with these flags; reading one otherwise would be undefined.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    // Looked up before Refused sets errno, so the lookup can't overwrite EOPNOTSUPP.
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return Refused(flags) ? -1 : next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return Refused(flags) ? -1 : next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return Refused(flags) ? -1 : next(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
    return Refused(flags) ? -1 : next(dir, path, flags, mode);
}
}
