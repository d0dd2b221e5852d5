// A real file system whose writes and renames can be made to fail on purpose (tests run as root,
// so file permissions cannot make them fail). It also counts the writes it was asked for.
#pragma once

#include "engine/storage/FileSystem.h"

#include <string>

namespace vorrowdun::testing {

class FaultyFileSystem : public engine::FileSystem {
public:
    bool failWrites  = false; // writing a temporary file fails after part of it was written
    bool failRenames = false; // moving a file into place fails
    int  writes      = 0;     // writes attempted, failed ones included

    // Puts a new one under the current engine's data folder.
    static FaultyFileSystem& Install();

    engine::FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

protected:
    engine::FileResult WriteNew(const std::filesystem::path& file, std::string_view contents) override;
};

} // namespace vorrowdun::testing
