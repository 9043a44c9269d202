#pragma once
// Replacing a file so that an interruption leaves either the old or the new file whole:
// write "<file>.tmp" beside it, flush it to disk, rename it over the old one.
#include <filesystem>
#include <string>
#include <string_view>

namespace grim {

// True on success; on failure false with a reason in `error`, the old file untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file. False with a reason when it does not exist or cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr);

} // namespace grim
