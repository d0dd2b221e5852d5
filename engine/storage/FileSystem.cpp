/*
 * Reads, lists and replaces files through system calls, and hands failures back as results with
 * the system's error text. Replace ties the parts together: WriteNew fills and flushes a temporary
 * file under a random name, Rename puts it over the old one, and SyncFolder then flushes the
 * folder. That order keeps the old contents until the new ones are on the disk. IsTemporaryName
 * has to recognise the names Replace makes, so that files left by a crash can be found through
 * List.
 */
#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vorrowdun::engine {

namespace {

// Takes the error number as an argument because errno may change while the text is put together.
std::string Describe(const std::string& what, const std::filesystem::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

// Flushes a folder's entries, so a rename in it survives a power cut. Best effort: the rename has
// already happened when this runs.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare relative file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    (void)::close(fd);
}

// Replace builds its names from these and IsTemporaryName takes names apart with them. The ".tmp."
// spelled out there must change along with the mark.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t      kSuffixLength  = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six letters or digits, drawn from the system's randomness (never the game's seeded draws,
// which a write must not move).
std::string RandomSuffix() {
    // One generator per thread, so no lock is needed. A repeated suffix does no harm: WriteNew
    // refuses a taken name and Replace draws again.
    thread_local std::mt19937_64 bits{std::random_device{}()};
    std::string                  suffix(kSuffixLength, 'x');
    for (char& c : suffix) c = kSuffixLetters[bits() % kSuffixLetters.size()];
    return suffix;
}

} // namespace

bool FileSystem::IsTemporaryName(std::string_view name) {
    if (name.ends_with(kTemporaryMark)) return name.size() > kTemporaryMark.size();
    // The name must be longer than 4 + 1 + 6 = 11 characters, which leaves at least one for the
    // real name and keeps the positions below from wrapping under zero. In "prefs.json.tmp.a1B2c3"
    // the suffix is "a1B2c3" and the mark is the ".tmp." before it.
    if (name.size() <= kTemporaryMark.size() + 1 + kSuffixLength) return false;
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    const std::string_view mark =
        name.substr(name.size() - kSuffixLength - 1 - kTemporaryMark.size(), kTemporaryMark.size() + 1);
    return mark == ".tmp." && suffix.find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

bool FileSystem::Exists(const std::filesystem::path& file) const {
    std::error_code ec;
    // With an error code this does not throw: a path that cannot be checked counts as missing, and
    // so does a link whose target is gone.
    return std::filesystem::exists(file, ec);
}

std::optional<std::string> FileSystem::Read(const std::filesystem::path& file, std::string* error) const {
    const auto fail = [&](const char* what, int err) -> std::optional<std::string> {
        if (error) *error = Describe(what, file, err);
        return std::nullopt;
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot open", errno);
    // Zeroed, so that if fstat fails the size counts as 0 and the contents arrive through `more`.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        (void)::close(fd);
        return fail("cannot read", EISDIR);
    }
    const auto tooLarge = [&]() -> std::optional<std::string> {
        (void)::close(fd);
        if (error) *error = file.string() + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return std::nullopt;
    };
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) return tooLarge();
    // Read straight into the text: one allocation for a file that keeps its size meanwhile.
    std::string       text(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0, '\0');
    const std::size_t expected = text.size();
    std::size_t       done     = 0;
    char              more[4096];
    for (;;) {
        // Once the expected bytes are in, reading goes on into `more` to meet the end or find
        // growth. A file seen as 10 bytes that grew to 14 gives 10, then 4 that are appended, then
        // 0.
        char* const       to   = done < expected ? text.data() + done : more;
        const std::size_t room = done < expected ? expected - done : sizeof more;
        const ssize_t     n    = ::read(fd, to, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            (void)::close(fd);
            return fail("cannot read", err);
        }
        if (n == 0) break;
        if (to == more) {
            text.append(more, static_cast<std::size_t>(n)); // it grew meanwhile
            if (text.size() > kMaxFileBytes) return tooLarge();
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    (void)::close(fd);
    if (done < expected) text.resize(done); // it shrank meanwhile
    return text;
}

FileResult FileSystem::CreateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return FileResult::Failure("cannot create folder " + folder.string() + ": " + ec.message());
    // No error above is not taken as proof: what lies at the path must be a folder.
    if (!std::filesystem::is_directory(folder, ec)) {
        return FileResult::Failure("cannot create folder " + folder.string() + ": " + std::strerror(ENOTDIR));
    }
    return FileResult::Success();
}

FileResult FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int err = errno;
        return FileResult::Failure(Describe("cannot rename", from, err), err);
    }
    return FileResult::Success();
}

FileResult FileSystem::Replace(const std::filesystem::path& file, std::string_view contents) {
    // A name already taken (by a leftover, or by something planted there) is never written
    // through: another name is drawn.
    constexpr int         kAttempts = 64;
    std::filesystem::path temporary;
    FileResult            written;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The temporary file sits in the same folder because rename cannot cross file systems.
        temporary = file;
        temporary += std::string(kTemporaryMark) + "." + RandomSuffix();
        written = WriteNew(temporary, contents);
        // Only a taken name is worth another try; success or a different error ends the loop.
        if (written || written.code != EEXIST) break;
    }
    if (!written) {
        // With EEXIST the file there is not ours and must stay. After other errors WriteNew may
        // have left a partly written one. Removal may find nothing, so its result is dropped and
        // the first error is returned.
        if (written.code != EEXIST) (void)Remove(temporary);
        return written;
    }
    written = Rename(temporary, file);
    if (!written) {
        (void)Remove(temporary);
        return written;
    }
    SyncFolder(file.parent_path());
    return written;
}

// On failure after the file is created, what was written stays on the disk; Replace clears it
// away.
FileResult FileSystem::WriteNew(const std::filesystem::path& file, std::string_view contents) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        return FileResult::Failure(Describe("cannot create", file, err), err);
    }
    // One write may take only part: if 4096 of 10000 bytes go, the next starts at 4096 with 5904
    // left. Empty contents skip the loop and leave an empty file.
    for (std::size_t done = 0; done < contents.size();) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands in, and stopping here avoids looping
            // forever.
            const int err = n < 0 ? errno : EIO;
            (void)::close(fd);
            return FileResult::Failure(Describe("cannot write", file, err), err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        (void)::close(fd);
        return FileResult::Failure(Describe("cannot flush", file, err), err);
    }
    // Close can still report a failed write, so it counts as a failure too. It is not tried again,
    // since the descriptor may already be gone.
    if (::close(fd) != 0) {
        const int err = errno;
        return FileResult::Failure(Describe("cannot close", file, err), err);
    }
    return FileResult::Success();
}

FileResult FileSystem::Remove(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) {
        const int err = errno;
        return FileResult::Failure(Describe("cannot remove", file, err), err);
    }
    return FileResult::Success();
}

std::vector<std::string> FileSystem::List(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    std::error_code          ec;
    // An error ends the loop and the names gathered so far are returned; a folder that cannot be
    // opened gives an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // is_directory follows links, so the second test keeps a link to a folder in the list: it
        // is an entry Remove can take away.
        if (it->is_directory(kind) && !it->is_symlink(kind)) continue;
        names.push_back(it->path().filename().string());
    }
    return names;
}

} // namespace vorrowdun::engine
