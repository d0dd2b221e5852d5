/*
 * Makes a uniquely named directory on construction and deletes the whole tree on destruction; the
 * file helpers go straight to disk through paths joined to it.
 */
#include "support/TempFolder.h"

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorrowdun::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorrowdun-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so path_ can be taken from the buffer only after
    // this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which would terminate the
    // program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::UseAsDataFolder() const {
    const engine::FileResult set = engine::GetService<engine::DataFolder>().SetPath(path_);
    if (!set) throw std::runtime_error(set.error);
}

void TempFolder::Put(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
}

std::string TempFolder::Get(const std::string& name) const {
    std::ifstream      in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempFolder::Has(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

} // namespace vorrowdun::testing
