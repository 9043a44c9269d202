#pragma once
// A fresh, empty folder under the system's temporary folder, removed with everything in it at the end
// of its scope. Every test that touches files works inside one.
#include <filesystem>
#include <string_view>

namespace grim::test {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "grimlight-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

} // namespace grim::test
