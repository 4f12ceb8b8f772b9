// Whole files and streams on plain POSIX calls. A regular file is written
// into a named temporary beside it and renamed over it when complete, so a
// reader never sees half a file; a target that is not a regular file is
// written in place, since renaming over a device or a FIFO would replace the
// node itself. Temporaries are named by this module rather than left to
// O_TMPFILE, which FAT and network file systems lack: each one in flight is
// listed in a fixed table that the signal handler can walk and unlink.
#include "OutputFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OutputSystem.h"

namespace {

// ---- Temporaries in flight, for the signal handler -------------------------

// A slot is free, held (its name is being made), or named: from then on the
// handler unlinks the name. Names are published before the file is created
// and withdrawn only after it is renamed or removed, so no temporary exists
// unlisted. A parallel series writes a few files at once; more writers than
// slots wait for one.
enum : int { kSlotFree, kSlotHeld, kSlotNamed };
constexpr int kSlots = 64;
constexpr std::size_t kSlotPathSize = 4096;

struct TTemporarySlot {
    std::atomic<int> State{kSlotFree};
    char Path[kSlotPathSize];
};

TTemporarySlot temporaries[kSlots];
std::atomic<bool> stopping{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads these");

std::atomic<bool> progressLineShown{false};
std::atomic<std::size_t> seriesWritten{0};
std::atomic<std::size_t> seriesTotal{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free, "the signal handler reads these");

#ifndef __EMSCRIPTEN__
// The signals whose default ends the program: each one stops a series
// cleanly (its temporaries removed), as Ctrl-C does. SIGXCPU comes from a
// processor time limit, the others from a timer or a user's kill.
constexpr int kStopSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGXCPU, SIGUSR1,
                                SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
#endif

// Once the handler runs, a writer must not create or keep a temporary: it
// waits for the signal to end the program.
[[noreturn]] void WaitForTheEnd() {
    for (;;)
        os::park();
}

// A short step that a stop must not cut in two (a file put in place and
// counted, a file copied over another): the stop signals wait until it is
// done, and the handler then finds it complete.
class TStopHeld {
public:
    TStopHeld() {
#ifdef __EMSCRIPTEN__
        os::creatingTemporary(-1, nullptr);
        if (os::stopAsked()) {
            os::createdTemporary(-1);
            WaitForTheEnd();
        }
#else
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kStopSignals)
            sigaddset(&set, signal);
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
#endif
    }
    ~TStopHeld() {
#ifdef __EMSCRIPTEN__
        os::createdTemporary(-1);
#else
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
#endif
    }
    TStopHeld(const TStopHeld&) = delete;
    TStopHeld& operator=(const TStopHeld&) = delete;

private:
#ifndef __EMSCRIPTEN__
    sigset_t old_;
#endif
};

int ClaimSlot() {
    for (;;) {
        for (int i = 0; i < kSlots; ++i) {
            int expected = kSlotFree;
            if (temporaries[i].State.compare_exchange_strong(expected, kSlotHeld))
                return i;
        }
        ::sched_yield();
    }
}

void ReleaseSlot(int& slot) {
    if (slot >= 0) {
        temporaries[slot].State = kSlotFree;
        os::withdrawTemporary(slot);
    }
    slot = -1;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates ".NAME.XXXXXX" beside target (NAME shortened to stay within a
// file name's length), listed in a slot, with the given permission bits
// (less the umask). Returns the descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, int& slot, mode_t mode = 0666) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string stem =
        (target.find('/') == std::string::npos ? std::string() : Folder(target) + "/") + "." +
        BaseName(target).substr(0, 200) + ".";
    if (stem.size() + 7 > kSlotPathSize) {
        errno = ENAMETOOLONG;
        return -1;
    }
    slot = ClaimSlot();
    TTemporarySlot& entry = temporaries[slot];
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (!os::random(random, sizeof random))
            for (unsigned char& r : random)
                r = static_cast<unsigned char>(std::rand());
        std::memcpy(entry.Path, stem.data(), stem.size());
        for (std::size_t k = 0; k < sizeof random; ++k)
            entry.Path[stem.size() + k] = kLetters[random[k] % (sizeof kLetters - 1)];
        entry.Path[stem.size() + sizeof random] = '\0';
        entry.State = kSlotNamed;
        os::creatingTemporary(slot, entry.Path);
        if (stopping || os::stopAsked()) {
            os::createdTemporary(slot);
            WaitForTheEnd();
        }
        // O_EXCL and O_NOFOLLOW: a name planted meanwhile, a symbolic link
        // above all, is never written through.
        const int fd =
            os::open(entry.Path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        const int error = errno;
        os::createdTemporary(slot);
        if (fd >= 0) {
            if (stopping) {
                os::unlink(entry.Path);
                WaitForTheEnd();
            }
            return fd;
        }
        entry.State = kSlotHeld;
        os::withdrawTemporary(slot);
        if (error != EEXIST) {
            ReleaseSlot(slot);
            errno = error;
            return -1;
        }
    }
    ReleaseSlot(slot);
    errno = EEXIST;
    return -1;
}

void RemoveTemporary(int& slot) {
    if (slot >= 0)
        os::unlink(temporaries[slot].Path);
    ReleaseSlot(slot);
}

// 0 or the errno of the failing write. With cancel, a descriptor that is
// not ready (a FIFO whose reader does not read, opened without blocking) is
// waited for in short polls that look at the flag: ECANCELED once it is set.
int WriteAll(int fd, const char* data, std::size_t size,
             const std::atomic<bool>* cancel = nullptr) {
    while (size > 0) {
        if (cancel && *cancel)
            return ECANCELED;
        const ssize_t n = os::write(fd, data, std::min<std::size_t>(size, std::size_t(1) << 30));
        if (n < 0) {
            if (errno == EINTR)
                continue;
#ifndef __EMSCRIPTEN__
            if (cancel && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                pollfd ready{fd, POLLOUT, 0};
                ::poll(&ready, 1, 100);
                continue;
            }
#endif
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Where a regular file is to be written: through a symbolic link to the file
// it names, so that the link stays. Its mode, owner and group, when it
// exists, are kept.
struct TTarget {
    std::string Path;
    bool Exists = false;
    mode_t Mode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    int Error = 0; // a link that leads nowhere (ELOOP) or may not be followed (EACCES)
};

// Whether a link may be followed to a file that does not exist yet: not
// one in a folder that all may write and only owners may rename in (/tmp),
// made by someone who owns neither it nor the folder, so that nobody can
// plant a link there that has us make a file elsewhere. The system follows
// links so for every writer (fs.protected_symlinks).
bool MayFollow(const std::string& link, const struct stat& linkStat) {
    struct stat folder;
    if (os::stat(Folder(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStat.st_uid == os::geteuid() || linkStat.st_uid == folder.st_uid;
}

TTarget RegularTarget(const std::string& path) {
    TTarget target{path};
    struct stat st;
    if (os::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (std::string real = os::realpath(path.c_str()); !real.empty()) {
            target.Path = real;
        } else {
            // A link to a name that does not exist yet: that name is the
            // file to write, as `cat >` writes it, and the link stays. A
            // chain is followed to its last link; a loop is refused.
            std::string name = path;
            target.Error = ELOOP;
            for (int hops = 0; hops < 40 && target.Error != 0; ++hops) {
                if (!MayFollow(name, st)) {
                    target.Error = EACCES;
                    break;
                }
                char link[4096];
                const ssize_t n = os::readlink(name.c_str(), link, sizeof link - 1);
                if (n <= 0)
                    break;
                const std::string next(link, std::size_t(n));
                name = next[0] == '/' ? next : Folder(name) + "/" + next;
                if (os::lstat(name.c_str(), &st) != 0) {
                    target.Path = name;
                    target.Error = 0;
                } else if (!S_ISLNK(st.st_mode)) {
                    target.Path = name; // made meanwhile: written as any file
                    target.Error = 0;
                }
            }
        }
    }
    if (os::stat(target.Path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        target.Exists = true;
        target.Mode = st.st_mode & 07777;
        target.Owner = st.st_uid;
        target.Group = st.st_gid;
    }
    return target;
}

// Standard descriptors that were closed when the program started (and got
// /dev/null since): writing "to standard output" then is writing nowhere.
std::atomic<unsigned> closedAtStart{0};

bool ClosedAtStart(int fd) { return fd >= 0 && fd <= 2 && (closedAtStart >> fd) & 1u; }

// The descriptor that a name such as /dev/stdout, /dev/fd/N or
// /proc/self/fd/N stands for, directly or through symbolic links; -1 for
// any other name. Opening such a name anew would give a new file
// description: a file that the shell opened for appending would be
// replaced, not appended to.
int HeldDescriptor(std::string path) {
    const auto number = [](const std::string& text, std::size_t from) {
        if (from >= text.size() || text.size() - from > 9)
            return -1;
        int n = 0;
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const std::string self = "/proc/" + std::to_string(os::getpid()) + "/fd/";
    for (int hops = 0; hops < 40; ++hops) {
        if (path == "/dev/stdin")
            return 0;
        if (path == "/dev/stdout")
            return 1;
        if (path == "/dev/stderr")
            return 2;
        for (const char* folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"})
            if (path.compare(0, std::strlen(folder), folder) == 0)
                return number(path, std::strlen(folder));
        if (path.compare(0, self.size(), self) == 0)
            return number(path, self.size());
        struct stat st;
        if (os::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return -1;
        char link[4096];
        const ssize_t n = os::readlink(path.c_str(), link, sizeof link - 1);
        if (n <= 0)
            return -1;
        const std::string next(link, std::size_t(n));
        path = next[0] == '/' ? next : Folder(path) + "/" + next;
    }
    return -1;
}

// A new descriptor for the one the name stands for, to be written and
// closed as any other: -1 with errno set if it is not open for writing; -2
// if the name stands for no descriptor.
int DuplicateHeld(const std::string& path) {
    const int held = HeldDescriptor(path);
    if (held < 0)
        return -2;
    if (ClosedAtStart(held)) {
        errno = EBADF;
        return -1;
    }
    const int mode = os::accessMode(held);
    if (mode == -1)
        return -2; // not open: the name is opened as any other, and fails so
    if (mode == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return os::duplicate(held);
}

// Opens an existing target that is not a regular file for writing in place.
// Returns the descriptor; -1 with errno set on failure; -2 when the target
// is missing or a regular file (then it is written beside and renamed).
// Without waitForReader a FIFO that nobody reads fails at once (ENXIO); with
// keepNonBlocking the descriptor stays so (for writes that can be cancelled).
int OpenInPlace(const std::string& path, bool waitForReader = true, bool keepNonBlocking = false) {
    if (const int fd = DuplicateHeld(path); fd != -2)
        return fd;
    struct stat st;
    if (os::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return -2;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    // No O_CREAT and no O_TRUNC: the node stays what it is. A FIFO waits
    // here for its reader, as it does for any writer, unless told not to.
    const int fd =
        os::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (waitForReader ? 0 : O_NONBLOCK));
    if (fd < 0)
        return -1;
    if (!waitForReader && !keepNonBlocking)
        os::setBlocking(fd);
    if (os::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Replaced by a regular file meanwhile: that one is written beside.
        os::close(fd);
        return -2;
    }
    return fd;
}

// Opens a temporary beside the target with the owner and group of the file
// it replaces. Returns the descriptor with slot set; -1 with errno set on
// failure; -2 where the owner and group cannot be given to it (another
// user's file, or one in a sticky folder such as /tmp, where the rename
// would be refused), or where its folder cannot be written (a writable
// file in a read-only folder): then the file can only be written in place.
int OpenRegular(const TTarget& target, int& slot) {
    const int fd = CreateTemporary(target.Path, slot);
    if (fd < 0 && target.Exists && errno == EACCES)
        return -2;
    if (fd < 0 || !target.Exists)
        return fd;
    struct stat st;
    if (os::fstat(fd, &st) == 0 && st.st_uid == target.Owner && st.st_gid == target.Group)
        return fd;
    if (os::fchown(fd, target.Owner, target.Group) == 0)
        return fd;
    os::close(fd);
    RemoveTemporary(slot);
    return -2;
}

// A private temporary (mode 600) for the whole output of a file that is
// then copied in place: beside the target where its folder lets us, else in
// $TMPDIR or /tmp. -1 with errno set if none can be made.
int CreatePrivateTemporary(const std::string& target, int& slot) {
    int fd = CreateTemporary(target, slot, 0600);
    if (fd >= 0)
        return fd;
    const char* tmp = std::getenv("TMPDIR");
    for (const std::string& folder :
         {std::string(tmp && *tmp ? tmp : "/tmp"), std::string("/tmp")}) {
        fd = CreateTemporary(folder + "/" + BaseName(target), slot, 0600);
        if (fd >= 0)
            return fd;
    }
    return -1;
}

// The file that is being written in place without a copy of its own (no
// private temporary could be made): a stop has to say that it is left
// incomplete.
char inPlaceName[kSlotPathSize];
std::atomic<bool> inPlaceShown{false};

void WritingInPlace(const std::string& path) {
    inPlaceShown = false;
    const std::size_t n = std::min(path.size(), kSlotPathSize - 1);
    std::memcpy(inPlaceName, path.data(), n);
    inPlaceName[n] = '\0';
    inPlaceShown = true;
}

void DoneInPlace() { inPlaceShown = false; }

// The reason of a failure that left a file written in place part old, part
// new.
std::string LeftIncomplete(int code) {
    return std::string(std::strerror(code)) +
           "; the file could only be written in place and is left incomplete";
}

// Reserves the space for size bytes in the file before anything in it is
// overwritten: a file system that is full, or a size limit, then leaves the
// old contents whole. 0 or the error; the file's length is as before then.
int Reserve(int fd, off_t size) {
    struct stat st;
    if (os::fstat(fd, &st) != 0 || st.st_size >= size)
        return 0;
    const int code = os::fallocate(fd, size);
    if (code == 0 || code == EOPNOTSUPP || code == EINVAL || code == ENOSYS)
        return 0; // reserved, or the file system cannot say in advance
    os::ftruncate(fd, st.st_size);
    return code;
}

// Writes data over the existing file at path, in one step that a stop
// waits for: 0, or the errno with touched telling whether the file was
// changed.
int OverwriteInPlace(const std::string& path, const char* data, std::size_t size, bool& touched) {
    touched = false;
    const int fd = os::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    if (const int code = Reserve(fd, static_cast<off_t>(size)); code != 0) {
        os::close(fd);
        return code;
    }
    int code = 0;
    {
        TStopHeld held;
        touched = size > 0;
        code = WriteAll(fd, data, size);
        if (code == 0 && os::ftruncate(fd, static_cast<off_t>(size)) != 0)
            code = errno;
        touched = touched || code == 0;
    }
    if (os::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

// Copies the private temporary in place over the file at path in one step
// that a stop waits for, then removes the temporary and counts the views.
int CopyInPlace(int temporary, int& slot, const std::string& path, std::size_t views,
                bool& touched) {
    touched = false;
    int code = 0;
    struct stat st;
    const int fd = os::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        code = errno;
    } else {
        TStopHeld held;
        if (os::fstat(temporary, &st) != 0) {
            code = errno;
        } else if ((code = Reserve(fd, st.st_size)) != 0) {
            // the old contents stay
        } else {
            const int source = os::open(temporaries[slot].Path, O_RDONLY | O_CLOEXEC);
            if (source < 0)
                code = errno;
            std::string chunk(std::size_t(1) << 20, '\0');
            while (code == 0) {
                const ssize_t n = os::read(source, chunk.data(), chunk.size());
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    code = errno;
                    break;
                }
                if (n == 0)
                    break;
                touched = true;
                code = WriteAll(fd, chunk.data(), std::size_t(n));
            }
            if (source >= 0)
                os::close(source);
            if (code == 0 && os::ftruncate(fd, st.st_size) != 0)
                code = errno;
            touched = touched || code == 0;
        }
        if (os::close(fd) != 0 && code == 0)
            code = errno;
        os::close(temporary);
        RemoveTemporary(slot);
        if (code == 0)
            for (std::size_t i = 0; i < views; ++i)
                SeriesViewWritten();
    }
    if (slot >= 0) {
        os::close(temporary);
        RemoveTemporary(slot);
    }
    return code;
}

// Puts a complete temporary in place: on disk, then renamed over the target
// and its views counted, in one step that a stop waits for.
int Commit(int fd, const std::string& target, bool keepMode, mode_t mode, int& slot,
           std::size_t views) {
    int error = 0;
    // The old file's permission bits; a file system without them (FAT)
    // refuses, which is no reason to fail.
    if (keepMode)
        os::fchmod(fd, mode);
    if (os::fdatasync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (os::close(fd) != 0 && error == 0)
        error = errno;
    TStopHeld held;
    if (error == 0 && os::rename(temporaries[slot].Path, target.c_str()) != 0)
        error = errno;
    if (error != 0)
        RemoveTemporary(slot);
    ReleaseSlot(slot);
    if (error == 0)
        for (std::size_t i = 0; i < views; ++i)
            SeriesViewWritten();
    return error;
}

bool Failed(std::string& error, int code) {
    error = std::strerror(code);
    return false;
}

#ifndef __EMSCRIPTEN__ // there node's main thread takes the signals
// ---- Signals ---------------------------------------------------------------

char* AppendText(char* out, const char* text) {
    while (*text)
        *out++ = *text++;
    return out;
}

char* AppendNumber(char* out, std::size_t n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

std::atomic_flag handling = ATOMIC_FLAG_INIT;

// The thread that writes the series' files. A stop is carried out there,
// between its own steps, so that a temporary it makes is either not made
// yet or already listed for removal.
pthread_t writer;
std::atomic<bool> writerKnown{false};

// Only async-signal-safe calls: pthread_kill, unlink, write, sigprocmask,
// signal, raise.
void OnStopSignal(int signal) {
    if (writerKnown && !::pthread_equal(::pthread_self(), writer)) {
        ::pthread_kill(writer, signal);
        return;
    }
    if (handling.test_and_set()) // another thread is at it already
        WaitForTheEnd();
    stopping = true;
    for (TTemporarySlot& slot : temporaries)
        if (slot.State == kSlotNamed)
            os::unlink(slot.Path);
    char line[kSlotPathSize + 200];
    char* end = line;
    if (progressLineShown)
        end = AppendText(end, "\r\033[K");
    end = AppendText(end, "parallelprojektion-export: interrupted: ");
    end = AppendNumber(end, seriesWritten);
    end = AppendText(end, " of ");
    end = AppendNumber(end, seriesTotal);
    end = AppendText(end, " views written");
    if (inPlaceShown) {
        end = AppendText(end, "; '");
        end = AppendText(end, inPlaceName);
        end = AppendText(end, "', written in place, is left incomplete");
    }
    end = AppendText(end, "\n");
    for (const char* p = line; p < end;) {
        const ssize_t n = os::write(2, p, static_cast<std::size_t>(end - p));
        if (n <= 0)
            break;
        p += n;
    }
    // Ended by the signal itself, so that a shell sees it (status 128 + N)
    // and stops a script as it would for any other program.
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

#endif

} // namespace

// ---- Whole files -----------------------------------------------------------

bool WriteWholeFile(const std::string& path, const char* data, std::size_t size, std::string& error,
                    bool waitForReader, std::size_t views, const std::atomic<bool>* cancel) {
    error.clear();
    int fd = OpenInPlace(path, waitForReader, cancel != nullptr);
    if (fd == -1) {
        const int code = errno;
        struct stat st;
        if (code == ENXIO && os::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
            error = "No reader";
            return false;
        }
        return Failed(error, code);
    }
    if (fd >= 0) {
        int code = WriteAll(fd, data, size, cancel);
        if (os::close(fd) != 0 && code == 0)
            code = errno;
        if (code != 0)
            return Failed(error, code);
        for (std::size_t i = 0; i < views; ++i)
            SeriesViewWritten();
        return true;
    }

    const TTarget target = RegularTarget(path);
    if (target.Error != 0)
        return Failed(error, target.Error);
    if (target.Exists && os::access(target.Path.c_str(), W_OK) != 0)
        return Failed(error, EACCES); // renaming over it would need the folder only
    int slot = -1;
    fd = OpenRegular(target, slot);
    if (fd == -2) {
        // Only in place: the bytes are all here, so the old file is
        // overwritten in one step that a stop waits for.
        bool touched = false;
        if (const int code = OverwriteInPlace(target.Path, data, size, touched); code != 0) {
            error = touched ? LeftIncomplete(code) : std::strerror(code);
            return false;
        }
        for (std::size_t i = 0; i < views; ++i)
            SeriesViewWritten();
        return true;
    }
    if (fd < 0)
        return Failed(error, errno);
    if (const int code = WriteAll(fd, data, size); code != 0) {
        os::close(fd);
        RemoveTemporary(slot);
        return Failed(error, code);
    }
    const int code = Commit(fd, target.Path, target.Exists, target.Mode, slot, views);
    return code == 0 || Failed(error, code);
}

// ---- Streams ---------------------------------------------------------------

TOutputStream::TOutputStream(const std::string& file) {
    if (file.empty()) {
        if (ClosedAtStart(1)) {
            Failed(EBADF);
            return;
        }
        fd_ = 1;
        toStdout_ = true;
        return;
    }
    fd_ = OpenInPlace(file);
    if (fd_ == -1) {
        Failed(errno);
        return;
    }
    if (fd_ >= 0)
        return;
    const TTarget target = RegularTarget(file);
    if (target.Error != 0) {
        Failed(target.Error);
        return;
    }
    if (target.Exists && os::access(target.Path.c_str(), W_OK) != 0) {
        Failed(EACCES); // renaming over it would need the folder only
        return;
    }
    fd_ = OpenRegular(target, slot_);
    if (fd_ == -2) {
        // Only in place: the whole output goes into a private temporary
        // first and is copied over the file when complete, so a stop or a
        // failure before then leaves the old file as it was.
        copyTo_ = target.Path;
        fd_ = CreatePrivateTemporary(target.Path, slot_);
        if (fd_ < 0) {
            // No temporary anywhere: straight into the file, as `cat >`
            // writes it; a stop says what it leaves.
            copyTo_.clear();
            fd_ = os::open(target.Path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
            if (fd_ < 0) {
                Failed(errno);
                return;
            }
            WritingInPlace(target.Path);
            inPlace_ = true;
        }
        return;
    }
    if (fd_ < 0) {
        Failed(errno);
        return;
    }
    target_ = target.Path;
    keepMode_ = target.Exists;
    mode_ = target.Mode;
}

TOutputStream::~TOutputStream() {
    if (finished_ || fd_ < 0 || toStdout_)
        return;
    os::close(fd_);
    RemoveTemporary(slot_);
    if (inPlace_)
        DoneInPlace();
}

void TOutputStream::Failed(int error) {
    if (ok_)
        error_ = inPlace_ ? LeftIncomplete(error) : std::strerror(error);
    ok_ = false;
}

void TOutputStream::FlushIfFull() {
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void TOutputStream::Flush() {
    if (ok_ && !buffer_.empty())
        if (const int error = WriteAll(fd_, buffer_.data(), buffer_.size()); error != 0)
            Failed(error);
    buffer_.clear();
}

bool TOutputStream::Finish(std::size_t views) {
    Flush();
    if (fd_ < 0 || finished_)
        return ok_;
    finished_ = true;
    if (toStdout_)
        return ok_;
    if (!ok_) {
        os::close(fd_);
        RemoveTemporary(slot_);
        if (inPlace_)
            DoneInPlace();
        return false;
    }
    if (!copyTo_.empty()) {
        bool touched = false;
        if (const int error = CopyInPlace(fd_, slot_, copyTo_, views, touched); error != 0) {
            error_ = touched ? LeftIncomplete(error) : std::strerror(error);
            ok_ = false;
        }
        return ok_;
    }
    if (slot_ < 0) {
        if (os::close(fd_) != 0)
            Failed(errno);
        if (ok_)
            for (std::size_t i = 0; i < views; ++i)
                SeriesViewWritten();
        if (inPlace_)
            DoneInPlace();
        return ok_;
    }
    if (const int error = Commit(fd_, target_, keepMode_, mode_, slot_, views); error != 0)
        Failed(error);
    return ok_;
}

// ---- Standard descriptors ------------------------------------------------

void KeepStandardDescriptorsOpen() {
    // open() takes the lowest free number: each closed one of 0, 1 and 2 in
    // turn. Which ones were closed is kept: a write "to standard output"
    // then fails as it would have without the /dev/null.
    unsigned closed = 0;
    for (int fd = 0; fd <= 2; ++fd)
        if (os::closed(fd)) {
            closed |= 1u << fd;
#ifndef __EMSCRIPTEN__
            if (const int opened = ::open("/dev/null", O_RDWR); opened >= 0 && opened != fd)
                ::close(opened);
#endif
        }
    closedAtStart = closed;
}

bool StandardOutputClosedAtStart() { return ClosedAtStart(1); }

// ---- Series ----------------------------------------------------------------

void SeriesBegin(std::size_t total) {
    seriesTotal = total;
    seriesWritten = 0;
    os::seriesCount(0, total);
#ifndef __EMSCRIPTEN__ // there node's main thread takes the signals
    writer = ::pthread_self();
    writerKnown = true;
    // Past a file size limit (ulimit -f) a write fails with "File too large"
    // and its temporary is removed, instead of the program being killed with
    // the temporary left behind.
    ::signal(SIGXFSZ, SIG_IGN);
    // A reader that went away (`| head`) is a write error like any other,
    // "Broken pipe" in one line and status 1, as under node, rather than an
    // end in the middle of a file whose temporary would stay behind.
    ::signal(SIGPIPE, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // One stop at a time: the others wait until the first has ended us.
    for (const int signal : kStopSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : kStopSignals) {
        // A signal ignored by whoever started us (nohup) stays ignored.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
#endif
}

void SeriesViewWritten() {
    ++seriesWritten;
    os::seriesCount(seriesWritten, seriesTotal);
}

std::size_t SeriesViewsWritten() { return seriesWritten; }

void SeriesProgressLineShown(bool shown) { progressLineShown = shown; }

std::string SeriesProgress() {
    if (seriesTotal <= 1)
        return {};
    return " (" + std::to_string(seriesWritten) + " of " + std::to_string(seriesTotal) +
           " views written)";
}
