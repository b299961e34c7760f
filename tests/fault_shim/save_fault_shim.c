/* Preloaded into the game by the fault-injection tests: makes chosen write, fsync or rename
 * calls of the atomic save fail, as a full or failing disk would.
 *   SAVE_FAULT_OP     write | fsync | rename | fsync_dir (the fsync of a folder)
 *   SAVE_FAULT_FILE   only calls on paths containing this text (default: every save)
 *   SAVE_FAULT_NTH    the first matching call to fail, counting from 1 (default 1)
 *   SAVE_FAULT_TIMES  how many matching calls fail from there; 0 for all (default 1)
 *   SAVE_FAULT_ERRNO  EIO (default) or ENOSPC
 * write, fsync and rename only count on the temporary files of a save (".tmp-" in the path),
 * so logging and the events file are never touched. Each injected fault is reported on
 * stderr as "save_fault_shim: <op> <path>: <error>". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef int (*fsync_fn)(int);
typedef int (*rename_fn)(const char*, const char*);

static const char* const TEMP_MARK = ".tmp-";
static long matching_calls;

static void* next_symbol(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

static int op_is(const char* op) {
    const char* wanted = getenv("SAVE_FAULT_OP");
    return wanted && strcmp(wanted, op) == 0;
}

static long env_number(const char* name, long fallback) {
    const char* text = getenv(name);
    return text && *text ? strtol(text, NULL, 10) : fallback;
}

static int injected_errno(void) {
    const char* text = getenv("SAVE_FAULT_ERRNO");
    return text && strcmp(text, "ENOSPC") == 0 ? ENOSPC : EIO;
}

static int fd_path(int fd, char* out, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, out, size - 1);
    if (n < 0) return 0;
    out[n] = '\0';
    return 1;
}

static int fd_is_folder(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

/* Counts a call the tests aim at and decides whether this one fails. */
static int should_fail(const char* op, const char* path) {
    const char* file = getenv("SAVE_FAULT_FILE");
    if (file && *file && !strstr(path, file)) return 0;
    const long nth = env_number("SAVE_FAULT_NTH", 1);
    const long times = env_number("SAVE_FAULT_TIMES", 1);
    const long call = ++matching_calls;
    if (call < nth || (times > 0 && call >= nth + times)) return 0;
    const int err = injected_errno();
    fprintf(stderr, "save_fault_shim: %s %s: %s\n", op, path, strerror(err));
    errno = err;
    return 1;
}

ssize_t write(int fd, const void* buf, size_t count) {
    write_fn real;
    void* sym = next_symbol("write");
    memcpy(&real, &sym, sizeof real);
    char path[PATH_MAX];
    if (op_is("write") && fd_path(fd, path, sizeof path) && strstr(path, TEMP_MARK) &&
        should_fail("write", path)) {
        return -1;
    }
    return real(fd, buf, count);
}

int fsync(int fd) {
    fsync_fn real;
    void* sym = next_symbol("fsync");
    memcpy(&real, &sym, sizeof real);
    char path[PATH_MAX];
    const int folder = fd_is_folder(fd);
    if (fd_path(fd, path, sizeof path)) {
        if (op_is("fsync") && !folder && strstr(path, TEMP_MARK) && should_fail("fsync", path)) {
            return -1;
        }
        if (op_is("fsync_dir") && folder && should_fail("fsync_dir", path)) return -1;
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    rename_fn real;
    void* sym = next_symbol("rename");
    memcpy(&real, &sym, sizeof real);
    if (op_is("rename") && strstr(from, TEMP_MARK) && should_fail("rename", to)) return -1;
    return real(from, to);
}
