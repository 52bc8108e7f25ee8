// Paths relative to the project folder, matched without regard to letter case.
#pragma once
#include <cstdio>
#include <string>

namespace base {

/// The path on disk for `path`: each component that does not exist as spelled is matched
/// case-insensitively against what the folder holds; a component with no match keeps its spelling.
std::string resolve_path(const std::string& path);

/// True when `path` (resolved) names an existing regular file.
bool file_exists(const std::string& path);

/// `replace` (OutFile only): the file is written under a temporary name beside it and takes its
/// name when closed, so a program that fails while writing it leaves the earlier file whole.
enum class OpenMode { read, write, append, update, replace };

/// fopen through the resolver. `update` opens an existing file for reading and writing
/// without emptying it. Returns nullptr when the file cannot be opened.
std::FILE* open_file(const std::string& path, OpenMode mode);

}  // namespace base
