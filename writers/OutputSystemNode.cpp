// The output code's system calls under node: each one is node's synchronous
// call of the same name on the machine's real descriptors and paths (names
// as bytes, never decoded), its error turned into this side's errno. The
// temporaries' names and the views' count go into the memory that the node
// entry's signal handler reads (globalThis.ppOutput, set by its prelude).
#include "OutputSystem.h"

#include <emscripten.h>

#include <cstring>
#include <utility>

namespace {

// clang-format off
EM_JS(int, pp_call, (int what, int a, int b, int c, int d), {
    const fs = require("fs");
    const out = globalThis.ppOutput;
    const bytes = (p, n) => Buffer.from(HEAPU8.slice(p, p + n));
    const name = (p) => { let e = p; while (HEAPU8[e]) ++e; return bytes(p, e - p); };
    const put = (buffer, p, size) => {
        const n = Math.min(buffer.length, size);
        HEAPU8.set(buffer.subarray(0, n), p);
        return n;
    };
    const statOut = (st, p) => {
        HEAPU32[(p >> 2) + 0] = st.mode;
        HEAPU32[(p >> 2) + 1] = st.uid;
        HEAPU32[(p >> 2) + 2] = st.gid;
        HEAPU32[(p >> 2) + 3] = st.size % 4294967296;
        HEAPU32[(p >> 2) + 4] = Math.floor(st.size / 4294967296);
        HEAPU32[(p >> 2) + 5] = st.rdev;
        return 0;
    };
    const borrowed = out ? (out.borrowed = out.borrowed || new Map()) : new Map();
    try {
        // An exception thrown by any case ends in the catch below, which returns -1; a case that
        // does not throw returns its own result or 0.
        switch (what) {
        case 0: { // open(path, bits, mode)
            // The bits are a private code shared with os::open, because the numeric O_ values of
            // this side's headers need not match those of the machine node runs on. With neither
            // bit 1 nor bit 512 set the file is opened for reading. For example, bits 13 (1 + 4 +
            // 8) become O_WRONLY | O_CREAT | O_EXCL.
            const k = fs.constants;
            let flags = (b & 1) ? k.O_WRONLY : (b & 512) ? k.O_RDWR : k.O_RDONLY;
            if (b & 4) flags |= k.O_CREAT;
            if (b & 8) flags |= k.O_EXCL;
            if (b & 16) flags |= k.O_TRUNC;
            if (b & 32) flags |= k.O_NOFOLLOW;
            if (b & 64) flags |= k.O_NONBLOCK;
            if (b & 128) flags |= k.O_NOCTTY;
            return fs.openSync(name(a), flags, c);
        }
        case 1: // close(fd)
            // A borrowed descriptor shares its number with the owner's, so closing the borrowed
            // one only takes one off the count. After duplicate(1), the first close(1) brings the
            // count from 1 to 0 and leaves the descriptor open; a second close(1) finds 0 and
            // really closes it.
            if (borrowed.get(a)) {
                borrowed.set(a, borrowed.get(a) - 1);
                return 0;
            }
            fs.closeSync(a);
            return 0;
        case 2: // write(fd, data, size): a descriptor left non-blocking by
                // whoever passed it on is waited for
            for (;;) {
                try {
                    // The null position writes at the descriptor's current offset, as write(2)
                    // does. The result may be less than c.
                    return fs.writeSync(a, HEAPU8.subarray(b, b + c), 0, c, null);
                } catch (e) {
                    if (e.code !== "EAGAIN") throw e;
                    // A sleep of 10 ms without spinning: the fresh array holds 0, the value waited
                    // on, and nobody else has it to send a wake-up.
                    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
                }
            }
        case 3: // read(fd, data, size)
            return fs.readSync(a, HEAPU8.subarray(b, b + c), 0, c, null);
        case 4: return statOut(fs.fstatSync(a), b);
        case 5: return statOut(fs.statSync(name(a)), b);
        case 6: return statOut(fs.lstatSync(name(a)), b);
        // Ids cross as signed ints; >>> 0 makes them unsigned again, so 4294967294, which arrives
        // as -2, is passed on as itself.
        case 7: fs.fchownSync(a, b >>> 0, c >>> 0); return 0;
        case 8: fs.fchmodSync(a, b); return 0;
        case 9: fs.fdatasyncSync(a); return 0;
        case 10: fs.ftruncateSync(a, b + c * 4294967296); return 0;
        case 11: fs.renameSync(name(a), name(b)); return 0;
        case 12: fs.unlinkSync(name(a)); return 0;
        case 13: fs.accessSync(name(a), b); return 0;
        // The link's text is cut to c bytes and gets no terminating zero, as with readlink(2); the
        // count returned is the only mark of its end.
        case 14: return put(fs.readlinkSync(name(a), { encoding: "buffer" }), b, c);
        case 15: return process.pid;
        case 16: return put(fs.realpathSync(name(a), { encoding: "buffer" }), b, c);
        // subarray is a view of the program's memory, not a copy, so the random bytes land
        // directly in the caller's buffer.
        case 17: require("crypto").randomFillSync(HEAPU8.subarray(a, a + b)); return 0;
        case 18: { // the access mode of a descriptor, -1 if closed
            let info;
            try {
                // Node has no fcntl, so the open flags are read from the kernel's own listing,
                // where they are in octal. A line with 0100001 gives 1 after the mask, which is
                // O_WRONLY. Where the listing cannot be read the answer is -1, the same as for a
                // closed descriptor.
                info = fs.readFileSync("/proc/self/fdinfo/" + a, "latin1");
            } catch (e) {
                return -1;
            }
            const m = /^flags:[^0-7]*([0-7]+)/m.exec(info);
            return m ? (parseInt(m[1], 8) & 3) : -1;
        }
        case 19: // duplicate: the descriptor itself, closed only by its owner
            borrowed.set(a, (borrowed.get(a) || 0) + 1);
            return a;
        case 20: { // closed at start: node puts /dev/null, opened for reading
                   // and writing, on a standard descriptor it found closed. A
                   // shell's redirection opens /dev/null for writing only
                   // (>), so only the rare 1<>/dev/null is taken for closed
            const st = fs.fstatSync(a);
            if (!st.isCharacterDevice() || st.rdev !== 259) return 0;
            const info = fs.readFileSync("/proc/self/fdinfo/" + a, "latin1");
            const m = /^flags:[^0-7]*([0-7]+)/m.exec(info);
            return m && (parseInt(m[1], 8) & 3) === 2 ? 1 : 0;
        }
        // For slot -1 there is no name, so b is not read as an address and null is passed instead.
        case 21: if (out) out.creating(a, a >= 0 ? name(b) : null); return 0;
        case 22: if (out) out.created(a); return 0;
        case 23: if (out) out.withdraw(a); return 0;
        case 24: return out && out.stopAsked() ? 1 : 0;
        case 25: if (out) out.count(a >>> 0, b >>> 0); return 0;
        case 26: if (out) out.park(); return 0;
        case 27: return process.geteuid();
        }
        return 0;
    } catch (e) {
        // Only the error's name is kept, because error numbers differ between the machine and this
        // side's headers. An exception without a code counts as EIO.
        globalThis.ppOutputError = e.code || "EIO";
        return -1;
    }
});

// Copies the name of the last failure into out, cut to size - 1 characters so that the closing
// zero always fits.
EM_JS(int, pp_error_name, (char* out, int size), {
    const text = globalThis.ppOutputError || "EIO";
    let n = 0;
    for (; n < text.length && n < size - 1; ++n)
        HEAPU8[out + n] = text.charCodeAt(n);
    HEAPU8[out + n] = 0;
    return n;
});
// clang-format on

// errno for node's name of it.
int ErrorNumber() {
    static const std::pair<const char*, int> kErrors[] = {
        {"EACCES", EACCES},   {"EPERM", EPERM},     {"ENOENT", ENOENT},       {"EEXIST", EEXIST},
        {"EISDIR", EISDIR},   {"ENOTDIR", ENOTDIR}, {"ENXIO", ENXIO},         {"EBADF", EBADF},
        {"EINVAL", EINVAL},   {"ELOOP", ELOOP},     {"ENAMETOOLONG", ENAMETOOLONG},
        {"ENOSPC", ENOSPC},   {"EDQUOT", EDQUOT},   {"EROFS", EROFS},         {"EPIPE", EPIPE},
        {"EFBIG", EFBIG},     {"EIO", EIO},         {"EXDEV", EXDEV},         {"EBUSY", EBUSY},
        {"ETXTBSY", ETXTBSY}, {"EAGAIN", EAGAIN},   {"EINTR", EINTR},         {"EMFILE", EMFILE},
        {"ENFILE", ENFILE},   {"ENODEV", ENODEV},   {"EOPNOTSUPP", EOPNOTSUPP},
        {"ENOTSUP", ENOTSUP}, {"ENOSYS", ENOSYS},   {"ECANCELED", ECANCELED},
    };
    // The longest name in the table has 12 characters; a longer name that gets cut matches nothing
    // and ends as EIO.
    char name[32];
    pp_error_name(name, sizeof name);
    for (const auto& [text, number] : kErrors)
        if (std::strcmp(text, name) == 0)
            return number;
    // A name outside the table still has to give a nonzero errno, so that a failure never reads as
    // success.
    return EIO;
}

// For the calls where -1 means failure. errno is set only then, and at once, since the stored name
// is overwritten by the next failing call.
int Call(int what, int a = 0, int b = 0, int c = 0, int d = 0) {
    const int result = pp_call(what, a, b, c, d);
    if (result == -1)
        errno = ErrorNumber();
    return result;
}

// The address doubles as an index into HEAPU8, which is how the JavaScript side finds names and
// buffers.
int Address(const void* p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p)); }

// Filled by statOut as six consecutive 32-bit words, so the order and width of the fields must
// match the indexes there. A size of 5368709120 bytes travels as SizeLow 1073741824 and SizeHigh
// 1.
struct TNodeStat {
    unsigned Mode, Uid, Gid, SizeLow, SizeHigh, Rdev;
};

int StatCall(int what, int a, struct stat* st) {
    TNodeStat out{};
    const int result = Call(what, a, Address(&out));
    if (result == 0) {
        // Fields that statOut does not carry, such as times and inode, read as zero; callers
        // cannot rely on them. On failure st is left untouched.
        std::memset(st, 0, sizeof *st);
        st->st_mode = out.Mode;
        st->st_uid = out.Uid;
        st->st_gid = out.Gid;
        st->st_size = static_cast<off_t>((static_cast<unsigned long long>(out.SizeHigh) << 32) |
                                         out.SizeLow);
        st->st_rdev = out.Rdev;
    }
    return result;
}

} // namespace

namespace os {

// Translates the flags into the bits that case 0 of pp_call reads; the two lists must change
// together. A flag with no bit here is dropped without an error.
int open(const char* path, int flags, mode_t mode) {
    int bits = 0;
    if ((flags & O_ACCMODE) == O_WRONLY)
        bits |= 1;
    if ((flags & O_ACCMODE) == O_RDWR)
        bits |= 512;
    if (flags & O_CREAT)
        bits |= 4;
    if (flags & O_EXCL)
        bits |= 8;
    if (flags & O_TRUNC)
        bits |= 16;
    if (flags & O_NOFOLLOW)
        bits |= 32;
    if (flags & O_NONBLOCK)
        bits |= 64;
    if (flags & O_NOCTTY)
        bits |= 128;
    return Call(0, Address(path), bits, static_cast<int>(mode));
}
int close(int fd) { return Call(1, fd); }
ssize_t write(int fd, const void* data, std::size_t size) {
    return Call(2, fd, Address(data), static_cast<int>(size));
}
ssize_t read(int fd, void* data, std::size_t size) {
    return Call(3, fd, Address(data), static_cast<int>(size));
}
int fstat(int fd, struct stat* st) { return StatCall(4, fd, st); }
int stat(const char* path, struct stat* st) { return StatCall(5, Address(path), st); }
int lstat(const char* path, struct stat* st) { return StatCall(6, Address(path), st); }
int fchown(int fd, uid_t user, gid_t group) {
    return Call(7, fd, static_cast<int>(user), static_cast<int>(group));
}
int fchmod(int fd, mode_t mode) { return Call(8, fd, static_cast<int>(mode)); }
int fdatasync(int fd) { return Call(9, fd); }
int ftruncate(int fd, off_t size) {
    const auto n = static_cast<unsigned long long>(size);
    return Call(10, fd, static_cast<int>(n & 0xffffffffu), static_cast<int>(n >> 32));
}
int rename(const char* from, const char* to) { return Call(11, Address(from), Address(to)); }
int unlink(const char* path) { return Call(12, Address(path)); }
int access(const char* path, int how) { return Call(13, Address(path), how); }
ssize_t readlink(const char* path, char* out, std::size_t size) {
    return Call(14, Address(path), Address(out), static_cast<int>(size));
}
pid_t getpid() { return Call(15); }
uid_t geteuid() { return static_cast<uid_t>(Call(27)); }
// The JavaScript side writes no closing zero, so the string is cut to the length returned. A
// failure (-1) and an empty result both give an empty string.
std::string realpath(const char* path) {
    std::string out(4096, '\0');
    const int n = Call(16, Address(path), Address(out.data()), static_cast<int>(out.size()));
    if (n <= 0)
        return {};
    out.resize(std::size_t(n));
    return out;
}
bool random(unsigned char* out, std::size_t size) {
    return Call(17, Address(out), static_cast<int>(size)) == 0;
}
// Calls pp_call directly because -1 is an answer here, not a failure with a stored name: through
// Call, errno would be set from some earlier error.
int accessMode(int fd) { return pp_call(18, fd, 0, 0, 0); }
int duplicate(int fd) { return Call(19, fd); }
// Nothing to do: write waits out EAGAIN by itself, so a non-blocking descriptor behaves as a
// blocking one when written to.
void setBlocking(int) {}
bool closed(int fd) { return pp_call(20, fd, 0, 0, 0) == 1; }
void park() { pp_call(26, 0, 0, 0, 0); }

// These notices bypass Call and so leave errno alone; a caller can withdraw a name after a failed
// call and still report that call's reason. Without globalThis.ppOutput they do nothing, and
// stopAsked answers false.
void creatingTemporary(int slot, const char* path) { pp_call(21, slot, Address(path), 0, 0); }
void createdTemporary(int slot) { pp_call(22, slot, 0, 0, 0); }
void withdrawTemporary(int slot) { pp_call(23, slot, 0, 0, 0); }
bool stopAsked() { return pp_call(24, 0, 0, 0, 0) == 1; }
void seriesCount(std::size_t written, std::size_t total) {
    pp_call(25, static_cast<int>(written), static_cast<int>(total), 0, 0);
}

} // namespace os
