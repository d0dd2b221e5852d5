/*
 * Turns plain file names into paths inside one folder and lets a FileSystem do the disk work.
 * SetPath has to come first: PathOf gives no path until the folder is set, and the calls that take
 * a name pass through it. Lock holds an open, locked file for as long as the folder is in use, and
 * RemoveLeftovers counts on that lock being held. KeepAside builds numbered spare files out of the
 * listing, reading, writing and renaming here. ResolveDataFolder stands apart and only picks a
 * path to give SetPath.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vorrowdun::engine {

namespace {

// A slash would let a name reach outside the folder. A zero byte would end the name early in the
// system calls, so that a different file is opened than the one checked.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

DataFolder::DataFolder() : files_(std::make_unique<FileSystem>()) {}

DataFolder::~DataFolder() {
    Unlock();
}

// Closing the descriptor is what drops the lock; the lock file itself stays in the folder. Setting
// -1 makes a second call do nothing.
void DataFolder::Unlock() {
    if (lockFd_ >= 0) (void)::close(lockFd_);
    lockFd_ = -1;
}

FileResult DataFolder::SetPath(const std::filesystem::path& folder) {
    // The old lock and path go before the new folder is tried, so a failure cannot leave calls
    // working on the old folder. Lock must be called again afterwards, even for the same folder.
    Unlock();
    path_.reset();
    FileResult made = files_->CreateFolder(folder);
    if (made) path_ = folder;
    return made;
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
    if (!path_ || !IsPlainFileName(name)) return std::nullopt;
    return *path_ / std::filesystem::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    const auto file = PathOf(name);
    return file && files_->Exists(*file);
}

// Call this only after PathOf gave none: with a folder set it blames the name without checking it.
FileResult DataFolder::Refused(std::string_view name) const {
    return FileResult::Failure(path_ ? "not a plain file name: " + std::string(name)
                                     : "no data folder is set");
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::string* error) const {
    const auto file = PathOf(name);
    if (!file) {
        if (error) *error = Refused(name).error;
        return std::nullopt;
    }
    return files_->Read(*file, error);
}

FileResult DataFolder::WriteText(std::string_view name, std::string_view text) {
    const auto file = PathOf(name);
    if (!file) return Refused(name);
    return files_->Replace(*file, text);
}

FileResult DataFolder::Rename(std::string_view from, std::string_view to) {
    const auto source = PathOf(from);
    if (!source) return Refused(from);
    const auto target = PathOf(to);
    if (!target) return Refused(to);
    return files_->Rename(*source, *target);
}

FileResult DataFolder::Lock() {
    const auto file = PathOf(kLockName);
    if (!file) return Refused(kLockName);
    // Opening the file a second time would make a separate owner, and flock would then clash with
    // the lock this object already holds.
    if (lockFd_ >= 0) return FileResult::Success();
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock after Unlock. O_NOFOLLOW makes a link under the lock's name fail.
    const int fd = ::open(file->c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        return FileResult::Failure("cannot open " + file->string() + ": " + std::strerror(err), err);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int err = errno;
        (void)::close(fd);
        if (err == EWOULDBLOCK)
            return FileResult::Failure("another program is using the data folder " + path_->string(), err);
        return FileResult::Failure("cannot lock " + file->string() + ": " + std::strerror(err), err);
    }
    lockFd_ = fd;
    return FileResult::Success();
}

int DataFolder::RemoveLeftovers() {
    if (!path_) return 0;
    int removed = 0;
    // List has finished reading the folder before the first removal, so removing files does not
    // disturb the loop. One failed removal does not stop the rest.
    for (const std::string& name : files_->List(*path_)) {
        if (!FileSystem::IsTemporaryName(name)) continue;
        const FileResult gone = files_->Remove(*path_ / name);
        if (gone) {
            ++removed;
            Log::Warn("storage: removed " + name + ", left over from a write that was cut short");
        } else {
            Log::Error("storage: could not remove the leftover " + name + " (" + gone.error + ")");
        }
    }
    return removed;
}

namespace {

// The number of an aside of `base` by its name: 0 for `base` itself, n for `base` + ".n"; none
// for any other name.
std::optional<long long> AsideNumber(std::string_view name, std::string_view base) {
    if (!name.starts_with(base)) return std::nullopt;
    name.remove_prefix(base.size());
    if (name.empty()) return 0;
    // At most 19 characters means the point and 18 more, which fits a long long with room for
    // KeepAside to add one. A leading zero is turned away so that ".1" and ".01" do not both count
    // as 1.
    if (name.front() != '.' || name.size() < 2 || name.size() > 19 || name[1] == '0') return std::nullopt;
    long long  n = 0;
    const auto r = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return std::nullopt;
    return n;
}

} // namespace

Aside DataFolder::KeepAside(std::string_view name, std::string_view base, int limit, WhenAsidesFull full,
                            bool copy) {
    Aside aside;
    if (!PathOf(name) || !PathOf(base)) {
        aside.result = Refused(!PathOf(name) ? name : base);
        return aside;
    }
    std::vector<long long> kept;
    for (const std::string& entry : files_->List(*path_))
        if (const auto n = AsideNumber(entry, base)) kept.push_back(*n);
    // List gives no order; sorted, the front is the oldest and the back the highest number.
    std::sort(kept.begin(), kept.end());
    const auto nameOf = [&](long long n) {
        return n == 0 ? std::string(base) : std::string(base) + "." + std::to_string(n);
    };
    // Numbers move on rather than fill gaps. With "bad", "bad.1" and "bad.2" kept and a limit of
    // 3, ReplaceOldest removes "bad" and keeps the new file as "bad.3"; the next call removes
    // "bad.1" and makes "bad.4".
    const long long next = kept.empty() ? 0 : kept.back() + 1;
    if (static_cast<long long>(kept.size()) >= limit) {
        // A limit below 1 refuses even for ReplaceOldest, since `kept` may then be empty and have
        // no front to give up.
        if (full == WhenAsidesFull::Refuse || limit < 1) {
            aside.result = FileResult::Failure(std::to_string(kept.size()) + " files are kept as " +
                                               std::string(base) + " already");
            return aside;
        }
        // The oldest goes, and only it: files kept beyond the limit by hand stay.
        const std::string oldest = nameOf(kept.front());
        if (const FileResult gone = files_->Remove(*path_ / oldest); !gone) {
            aside.result = gone;
            return aside;
        }
        // Set as soon as the oldest is gone, so it can be filled in even when the copy or move
        // below fails.
        aside.replaced = oldest;
    }
    aside.name = nameOf(next);
    if (copy) {
        std::string error;
        // A copy is read whole and written through Replace, so a file above kMaxFileBytes cannot
        // be copied, though it can still be moved.
        const auto  text = ReadText(name, &error);
        aside.result     = text ? WriteText(aside.name, *text) : FileResult::Failure(error);
    } else {
        aside.result = Rename(name, aside.name);
    }
    return aside;
}

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::string>& option,
                                                       const EnvironmentLookup&          environment) {
    const auto set = [&](const char* name) -> std::optional<std::string> {
        auto value = environment(name);
        if (value && value->empty()) value.reset();
        return value;
    };
    if (option && !option->empty()) return std::filesystem::path(*option);
    if (const auto dir = set("VORROWDUN_DATA")) return std::filesystem::path(*dir);
    // A relative value is passed over, not reported: with XDG_DATA_HOME "data" and HOME "/home/me"
    // the result is "/home/me/.local/share/vorrowdun".
    if (const auto xdg = set("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "vorrowdun";
    }
    if (const auto home = set("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "vorrowdun";
    return std::nullopt;
}

} // namespace vorrowdun::engine
