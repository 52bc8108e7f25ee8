/*
 * Maps a path to the spelling it has on disk by walking it one component at a time. A component
 * that exists as written is kept, and otherwise it takes a folder entry whose name differs only in
 * case. file_exists and open_file both pass their path through this resolver before asking the
 * filesystem, so callers may spell names in any case.
 */
#include "paths.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace base {
namespace {

// The entry of `dir` whose name equals `name` without regard to case, or "" when none does.
std::string find_case_insensitive(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // An empty folder means a relative path with nothing resolved yet, so the current folder is
  // listed.
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return "";
  for (const auto& entry : it) {
    std::string candidate = entry.path().filename().string();
    // When several entries differ only in case, the first one the iteration yields wins.
    if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return candidate;
  }
  return "";
}

}  // namespace

std::string resolve_path(const std::string& path) {
  if (path.empty()) return path;
  fs::path result;
  size_t start = 0;
  if (path[0] == '/') {
    result = "/";
    start = 1;
  }
  // The test uses <= so that the text after the last slash is still visited; "a//b/" yields a, an
  // empty component, b, and then a final empty component that ends the loop.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string component = path.substr(start, slash - start);
    start = slash + 1;
    if (component.empty()) {
      if (slash == path.size()) break;
      continue;
    }
    std::error_code ec;
    fs::path spelled = result / component;
    // "." and ".." are kept as written without listing any folder.
    if (component == "." || component == ".." || fs::exists(spelled, ec)) {
      result = spelled;
      continue;
    }
    std::string match = find_case_insensitive(result, component);
    // With no match the spelling is kept, so a file about to be created lands in the folder's real
    // spelling.
    result /= match.empty() ? component : match;
  }
  return result.string();
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(resolve_path(path), ec);
}

std::FILE* open_file(const std::string& path, OpenMode mode) {
  const char* how = "r";
  switch (mode) {
    case OpenMode::read: how = "r"; break;
    case OpenMode::write:
    case OpenMode::replace: how = "w"; break;
    case OpenMode::append: how = "a"; break;
    case OpenMode::update: how = "r+"; break;
  }
  std::string actual = resolve_path(path);
  if (mode == OpenMode::read || mode == OpenMode::update) {
    std::error_code ec;
    // A directory gives nullptr here instead of being handed to fopen.
    if (fs::is_directory(actual, ec)) return nullptr;
  }
  return std::fopen(actual.c_str(), how);
}

}  // namespace base
