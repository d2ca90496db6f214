/*
 * Reads and writes whole files so that a failed or interrupted write leaves the earlier contents
 * in place, and keeps numbered copies of a file beside it. New contents go to a freshly created
 * file that is flushed and closed before it counts; WriteFileAtomically then renames it over the
 * target, while StoreCopy creates it directly under its number. MoveAside instead renames the file
 * itself to the next number. Both kinds of copy sync the folder and then prune the oldest.
 * Failures come back as return values, mostly with a message in error.
 */
#include "engine/system/FileUtil.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::strerror(error); }

// A bare name such as "save.json" has an empty parent, which could not be opened or listed, so "."
// stands in for it.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Six letters that differ between processes, threads and calls; O_EXCL settles the rare clash.
std::string UniqueSuffix() {
    // Separates calls within one process even when they read the same clock value.
    static std::atomic<unsigned> counter{0};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::seed_seq seed{static_cast<unsigned>(::getpid()), counter.fetch_add(1),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<unsigned>(std::random_device{}())};
    std::mt19937 random(seed);
    // The bounds are inclusive: 62 characters plus the terminating null make sizeof 63, so the
    // last index is 61.
    std::uniform_int_distribution<int> letter(0, sizeof(kLetters) - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix) c = kLetters[letter(random)];
    return suffix;
}

// Opens a new file that did not exist before; O_EXCL also refuses a symbolic link planted at the name.
int CreateExclusive(const fs::path& path, mode_t mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// write may accept fewer bytes than asked: if it takes 4 of 10, the loop goes on with the
// remaining 6. A signal just causes a retry. On failure errno is still the one write set.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes, flushes and closes; on failure the file is removed again and errno tells why.
bool FinishNewFile(int fd, const fs::path& path, std::string_view bytes, std::string& error) {
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because the close below may overwrite errno.
    int failure = ok ? 0 : errno;
    // close can report a write error of its own, but an earlier failure keeps precedence. The
    // descriptor is given up on every path, so callers must not close it again.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = ErrnoText(failure);
        ::unlink(path.c_str());
    }
    return ok;
}

void SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    // In a browser the files live in memory; the page copies the data folder to its persistent storage, so a
    // finished write is durable only once that copy is asked for.
    EM_ASM({
        if (Module['spearstandSyncStorage']) Module['spearstandSyncStorage']();
    });
    (void)folder;
    return;
#endif
    // A new or changed name is durable once its folder is flushed, not just the file. This is best
    // effort: a failure here is not reported.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The file a write to `path` must replace: `path` itself, or the end of its chain of links.
std::optional<fs::path> WriteTarget(const fs::path& path, std::string& error) {
    // A path that does not exist yet is its own target. Replacing a link by rename would destroy
    // the link and leave the file it points to unchanged, so links are resolved first.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // With a null buffer realpath allocates the result, which must be released with free.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        error = "is a symbolic link that leads to no file (" + ErrnoText(errno) + "); not replaced";
        return std::nullopt;
    }
    fs::path target(resolved);
    std::free(resolved);
    return target;
}

// Renames without ever replacing an existing name.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    // Returns 0 or an error number instead of leaving it in errno. EINVAL and ENOSYS mean the flag
    // is unsupported and lead to the fallback; other errors, EEXIST included, go to the caller.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: link() refuses an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
#else
    // A browser page's file system has neither, and no other process shares it: a look first cannot race.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

// Limits the retries after name clashes, so a folder where they persist cannot hold a caller in
// its loop.
constexpr int kAttempts = 100;

}  // namespace

std::string TemporaryFilePrefix(const fs::path& path) { return path.filename().string() + ".tmp-"; }

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
    // From here on the work is done on the resolved target, so the temporary file lies in the
    // target's folder, where a rename need not cross file systems.
    const std::optional<fs::path> target = WriteTarget(path, error);
    if (!target) return false;
    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = "is a folder";
        return false;
    }

    const fs::path folder = FolderOf(*target);
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        tmp = folder / (TemporaryFilePrefix(*target) + UniqueSuffix());
        fd = CreateExclusive(tmp, 0666);  // the umask applies, as for any new file
        // A taken name is worth another suffix; an error such as a missing folder would recur, so
        // it ends the loop with errno intact.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    // Done before the rename, so the new contents appear under the target name with the old
    // permissions already set. The mask strips the file type: 0100600 becomes 0600.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        error = "cannot keep the file's permissions: " + ErrnoText(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // FinishNewFile has already closed and removed the temporary file when it fails.
    if (!FinishNewFile(fd, tmp, bytes, error)) return false;
    if (::rename(tmp.c_str(), target->c_str()) != 0) {
        error = ErrnoText(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(folder);  // makes the rename itself durable
    return true;
}

// For "save.json" this removes "save.json.tmp" and names such as "save.json.tmp-aB3xY9", but not
// "save.json.bak". A temporary file still being written matches too, so call it while no write to
// the path is under way. A folder that cannot be listed gives 0.
int RemoveLeftoverTemporaryFiles(const fs::path& path) {
    const std::string prefix = TemporaryFilePrefix(path);
    const std::string oldName = path.filename().string() + ".tmp";
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 && name != oldName) continue;
        std::error_code typeError;
        // Looks at the entry itself: a link is removed without touching what it points to, and a
        // folder with a matching name stays.
        const fs::file_status status = it->symlink_status(typeError);
        if (typeError || !(fs::is_regular_file(status) || fs::is_symlink(status))) continue;
        if (fs::remove(it->path(), typeError)) ++removed;
    }
    return removed;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file yields an empty string: inserting nothing marks just the output stream as
    // failed, and that is not checked.
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::size_t maxBytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return std::nullopt;
    }
    struct stat st {};
    // Checks the opened descriptor rather than the name, so the file tested is the one that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "is not a plain file";
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // Counts the bytes actually read, so a file that grows meanwhile is still bounded. Exactly
        // maxBytes is accepted; with a limit of 20000, a first block of 16384 fits and a second
        // full one is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = "is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

PathState ExaminePath(const fs::path& path, std::string& error) {
    struct stat st {};
    // lstat does not follow links, so a link that leads nowhere still counts as Present.
    if (::lstat(path.c_str(), &st) == 0) return PathState::Present;
    if (errno == ENOENT) return PathState::Missing;
    error = ErrnoText(errno);
    return PathState::Unexaminable;
}

// keepNewest is raised to at least 1, so Prune spares the highest-numbered plain copy.
NumberedCopies::NumberedCopies(fs::path file, std::string tag, int keepNewest)
    : file_(std::move(file)), tag_(std::move(tag)), keepNewest_(std::max(1, keepNewest)) {}

fs::path NumberedCopies::PathOf(int number) const {
    fs::path copy = file_;
    // += joins without a separator: "save.json" with tag ".bad" and number 3 gives
    // "save.json.bad-3".
    copy += tag_ + "-" + std::to_string(number);
    return copy;
}

std::vector<int> NumberedCopies::Numbers() const {
    const std::string prefix = file_.filename().string() + tag_ + "-";
    std::vector<int> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(file_), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.rfind(prefix, 0) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        int number = 0;
        const auto [end2, parsed] = std::from_chars(first, last, number);
        // Accepts just the spelling PathOf produces, so each number leads back to its file. "07",
        // "3x", "-3", "0" and values too large for int are skipped.
        if (parsed == std::errc() && end2 == last && *first != '0' && number > 0) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void NumberedCopies::Prune() const {
    std::vector<int> files;
    for (int number : Numbers()) {
        std::error_code ec;
        // Links and folders with a matching name are neither removed nor counted towards the
        // copies to keep.
        if (fs::is_regular_file(fs::symlink_status(PathOf(number), ec))) files.push_back(number);
    }
    const std::size_t keep = static_cast<std::size_t>(keepNewest_);
    // Numbers are ascending, so the oldest go first: 1, 2, 5, 6 with three to keep removes 1.
    // Adding keep to i avoids an unsigned wrap when there are fewer files than that.
    for (std::size_t i = 0; i + keep < files.size(); ++i) {
        std::error_code ignored;
        fs::remove(PathOf(files[i]), ignored);
    }
}

std::optional<fs::path> NumberedCopies::MoveAside(std::string& error) const {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::vector<int> numbers = Numbers();
        // The next number would overflow int.
        if (!numbers.empty() && numbers.back() == INT_MAX) break;
        // Gaps are not reused, so a higher number means a later copy: after 1, 2 and 5 comes 6.
        const fs::path copy = PathOf(numbers.empty() ? 1 : numbers.back() + 1);
        const int failure = RenameNoReplace(file_, copy);
        if (failure == 0) {
            SyncFolder(FolderOf(file_));
            Prune();
            return copy;
        }
        // EEXIST means the number was taken after the listing, so the loop lists again; other
        // errors end the attempt.
        if (failure != EEXIST) {
            error = ErrnoText(failure);
            return std::nullopt;
        }
    }
    error = "no free number for another copy";
    return std::nullopt;
}

std::optional<fs::path> NumberedCopies::StoreCopy(std::string_view bytes, std::string& error) const {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::vector<int> numbers = Numbers();
        if (!numbers.empty()) {
            std::string ignored;
            const fs::path newest = PathOf(numbers.back());
            // Storing the same bytes twice in a row returns the existing copy. The size limit
            // makes a longer file fail the read early, and a failed read compares unequal.
            if (ReadWholeFile(newest, bytes.size(), ignored) == std::optional<std::string>(std::string(bytes))) {
                return newest;
            }
            if (numbers.back() == INT_MAX) break;
        }
        const fs::path copy = PathOf(numbers.empty() ? 1 : numbers.back() + 1);
        // Copies are readable and writable by the owner alone, whatever the original's
        // permissions.
        const int fd = CreateExclusive(copy, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = ErrnoText(errno);
            return std::nullopt;
        }
        if (!FinishNewFile(fd, copy, bytes, error)) return std::nullopt;
        // The new copy is made durable before Prune deletes older ones.
        SyncFolder(FolderOf(file_));
        Prune();
        return copy;
    }
    error = "no free number for another copy";
    return std::nullopt;
}

}  // namespace engine
