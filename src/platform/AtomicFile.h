#pragma once
// Files that are replaced whole or not at all, read back whole, and set aside under numbered names.
//
// Replacing: the bytes go to a temporary file of its own beside the target, "<file>.tmp.<pid>.<counter>",
// created exclusively and never through a symbolic link (a name that is taken is skipped); it is flushed to
// the disk, renamed over the target, and the folder is flushed so the rename lasts. An interruption at any
// moment leaves the old file or the new one, never a mix. Several threads or processes may replace one file
// at the same time: every write succeeds whole and the last rename wins. A replaced file keeps the old
// one's permission bits; a new file gets `newFileMode` less the umask. On the way, temporary files of the
// same target left by writers that died are removed: those of a process that no longer exists, those over a
// minute old, and "<file>.tmp" of earlier builds. Owner and group are not kept (only the superuser could).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace grim {

// What a file nobody asked otherwise for is created with (less the umask).
inline constexpr unsigned kDefaultNewFileMode = 0644;

// True on success; on failure false with a reason in `error`, the old file untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr, unsigned newFileMode = kDefaultNewFileMode);

// The temporary name the next write of `file` from this process tries first (tests plant things there).
std::filesystem::path nextTemporaryPath(const std::filesystem::path& file);

// Why a file could not be read: it is not there, it is not a file (a folder, say), it is larger than the
// reader allows, or reading it failed (permissions, an input/output error), which says nothing about its
// contents.
enum class ReadFailure { None, NotFound, NotAFile, TooLarge, Unreadable };

inline constexpr std::uint64_t kNoReadLimit = ~std::uint64_t{0};

// Reads a whole file. False with a reason (and, when asked, its kind) when it cannot. A file over
// `maxBytes` is refused from its size before a byte is read (and again should it grow while read).
bool readWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr,
                   ReadFailure* failure = nullptr, std::uint64_t maxBytes = kNoReadLimit);

// Moves `file` (a file or a folder) aside to the first name of "<file><suffix>", "<file><suffix>.1", ...
// ("<file><suffix>.<keep - 1>") where nothing exists, never over anything. When every name is taken, it
// replaces the regular file among them that was changed longest ago; folders there are never touched.
// The name used goes to `movedTo`. False with a reason when the file could not be moved.
bool moveAsideNumbered(const std::filesystem::path& file, std::string_view suffix, int keep,
                       std::filesystem::path* movedTo = nullptr, std::string* error = nullptr);

} // namespace grim
