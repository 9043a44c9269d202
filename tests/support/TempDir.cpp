/*
 * Makes a uniquely named folder with mkdtemp and deletes its whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace grim::test {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / std::string(prefix)).string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a deletion that fails is ignored instead of throwing here.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace grim::test
