#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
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
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        if (error) *error = Describe("cannot read", file, EISDIR);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = Describe("cannot open", file, errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = Describe("cannot read", file, EIO);
        return std::nullopt;
    }
    return std::move(text).str();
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
