/*
 * Slips a real file system with two failure switches under the data folder; a test flips the
 * switches through the reference Install returns.
 */
#include "support/FaultyFileSystem.h"

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"

#include <memory>

namespace vorrowdun::testing {

FaultyFileSystem& FaultyFileSystem::Install() {
    auto              files = std::make_unique<FaultyFileSystem>();
    // Taken before the move, which leaves the pointer null; the data folder owns the object from
    // then on.
    FaultyFileSystem& ref   = *files;
    engine::GetService<engine::DataFolder>().SetFileSystem(std::move(files));
    return ref;
}

engine::FileResult FaultyFileSystem::Rename(const std::filesystem::path& from,
                                            const std::filesystem::path& to) {
    if (failRenames) return engine::FileResult::Failure("injected rename failure");
    return FileSystem::Rename(from, to);
}

engine::FileResult FaultyFileSystem::WriteNew(const std::filesystem::path& file, std::string_view contents) {
    ++writes;
    // Of 9 bytes, 9 / 2 = 4 are written first. Whether that partial write worked is ignored, since
    // the caller gets a failure either way.
    if (failWrites) {
        // Leave a half-written file behind, as a full disk would.
        (void)FileSystem::WriteNew(file, contents.substr(0, contents.size() / 2));
        return engine::FileResult::Failure("injected write failure");
    }
    return FileSystem::WriteNew(file, contents);
}

} // namespace vorrowdun::testing
