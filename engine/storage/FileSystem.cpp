#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorrowdun::engine {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

// Flushes a folder's entries, so a rename in it survives a power cut. Best effort: the rename has
// already happened when this runs.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    (void)::close(fd);
}

} // namespace

bool FileSystem::Exists(const std::filesystem::path& file) const {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

std::optional<std::string> FileSystem::Read(const std::filesystem::path& file, std::string* error) const {
    const auto fail = [&](const char* what, int err) -> std::optional<std::string> {
        if (error) *error = Describe(what, file, err);
        return std::nullopt;
    };
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot open", errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        (void)::close(fd);
        return fail("cannot read", EISDIR);
    }
    // Read straight into the text: one allocation for a file that keeps its size meanwhile.
    std::string       text(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0, '\0');
    const std::size_t expected = text.size();
    std::size_t       done     = 0;
    char              more[4096];
    for (;;) {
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
    if (!std::filesystem::is_directory(folder, ec)) {
        return FileResult::Failure("cannot create folder " + folder.string() + ": " + std::strerror(ENOTDIR));
    }
    return FileResult::Success();
}

FileResult FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return FileResult::Failure(Describe("cannot rename", from, errno));
    return FileResult::Success();
}

std::filesystem::path FileSystem::TemporaryFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

FileResult FileSystem::Replace(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path temporary = TemporaryFor(file);
    FileResult                  written   = WriteAndSync(temporary, contents);
    if (written) written = Rename(temporary, file);
    if (!written) {
        Remove(temporary);
        return written;
    }
    SyncFolder(file.parent_path());
    return written;
}

FileResult FileSystem::WriteAndSync(const std::filesystem::path& file, std::string_view contents) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FileResult::Failure(Describe("cannot create", file, errno));
    for (std::size_t done = 0; done < contents.size();) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            (void)::close(fd);
            return FileResult::Failure(Describe("cannot write", file, err));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        (void)::close(fd);
        return FileResult::Failure(Describe("cannot flush", file, err));
    }
    if (::close(fd) != 0) return FileResult::Failure(Describe("cannot close", file, errno));
    return FileResult::Success();
}

void FileSystem::Remove(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

} // namespace vorrowdun::engine
