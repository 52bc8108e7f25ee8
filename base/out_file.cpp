#include "out_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "number_format.h"
#include "program.h"

namespace base {

namespace {
mode_t current_umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The output files open now, so that the program's end can close and check each.
std::vector<OutFile*>& open_outputs() {
  static std::vector<OutFile*> files;
  return files;
}
void forget(OutFile* file) {
  auto& files = open_outputs();
  auto it = std::find(files.begin(), files.end(), file);
  if (it != files.end()) files.erase(it);
}

// Every file opened for append, with its length then, kept after it is closed: a program that
// fails takes back what it appended. Read by a signal handler, so entries are plain data, the
// table is only changed with the caught signals blocked, and the paths are never freed.
struct Appended {
  const char* path;
  off_t length;
};
std::vector<Appended>& appended_files() {
  static auto* files = new std::vector<Appended>;  // never destroyed: a late signal may read it
  return *files;
}

// `existed`: the file was there before this open; one made by the append is removed again.
// The temporary names of files being replaced: removed when the program fails.
std::vector<const char*>& replacing_files() {
  static auto* files = new std::vector<const char*>;  // never destroyed, as above
  return *files;
}
bool failing = false;  // set once the program ends with failure: replacements are dropped

// Changes a table the signal handler reads, with the signals blocked; a change that throws
// (no memory) is dropped.
void change_blocked(const std::function<void()>& change) {
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  try {
    change();
  } catch (...) {
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void record_append(const std::string& path, std::FILE* file, bool existed) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (!existed) info.st_size = -1;
  char* copy = strdup(path.c_str());
  if (!copy) return;
  // Without memory to record it, the file keeps what is appended; the failure comes next.
  change_blocked([&] { appended_files().push_back({copy, info.st_size}); });
}
}  // namespace

void take_back_appends() {
  failing = true;
  for (const char* temporary : replacing_files())
    if (temporary) unlink(temporary);
  // Newest first, so a file appended to twice ends at its first length. Never lengthens a file
  // that was emptied since.
  const auto& files = appended_files();
  for (size_t i = files.size(); i-- > 0;) {
    struct stat info;
    if (stat(files[i].path, &info) != 0) continue;
    if (files[i].length < 0)
      unlink(files[i].path);
    else if (info.st_size > files[i].length)
      truncate(files[i].path, files[i].length);
  }
}

OutFile::OutFile(OutFile&& other) noexcept
    : file_(other.file_), path_(std::move(other.path_)), target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {
  if (file_) {
    forget(&other);
    open_outputs().push_back(this);
  }
  other.file_ = nullptr;
}

OutFile& OutFile::operator=(OutFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = other.file_;
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    if (file_) {
      forget(&other);
      open_outputs().push_back(this);
    }
    other.file_ = nullptr;
  }
  return *this;
}

void OutFile::adopt(std::FILE* file, const std::string& path) {
  file_ = file;
  path_ = path;
  if (file_) {
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    open_outputs().push_back(this);
  }
}

bool OutFile::open_replacing(const std::string& path) {
  target_ = resolve_path(path);
  // Only a regular file (or none yet) is replaced; a link, a device or a pipe is written as it is.
  struct stat info;
  if (lstat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    adopt(open_file(path, OpenMode::write), path);
    return file_ != nullptr;
  }
  const size_t slash = target_.rfind('/');
  std::string pattern = (slash == std::string::npos ? std::string() : target_.substr(0, slash + 1)) + ".~replacing.XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "w");
  if (!file) {
    ::close(fd);
    unlink(pattern.c_str());
    return false;
  }
  fchmod(fd, 0666 & ~current_umask());
  temporary_ = pattern;
  char* kept = strdup(temporary_.c_str());
  change_blocked([&] { replacing_files().push_back(kept); });
  adopt(file, path);
  return true;
}

bool OutFile::open(const std::string& path, OpenMode mode) {
  close();
  if (mode == OpenMode::replace) return open_replacing(path);
  const std::string actual = mode == OpenMode::append ? resolve_path(path) : std::string();
  struct stat before;
  const bool existed = mode == OpenMode::append && stat(actual.c_str(), &before) == 0;
  adopt(open_file(path, mode), path);
  if (file_ && mode == OpenMode::append) record_append(actual, file_, existed);
  return file_ != nullptr;
}

bool OutFile::open_temporary() {
  close();
  // In $TMPDIR when it is set (tmpfile() would take /tmp whatever it says); gone once closed.
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/section_XXXXXX";
  std::FILE* file = nullptr;
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) {
    unlink(pattern.c_str());
    file = fdopen(fd, "w+");
    if (!file) ::close(fd);
  }
  adopt(file, "(temporary file)");
  return file_ != nullptr;
}

void OutFile::copy_to(OutFile& destination) {
  if (!file_ || !destination.file_) return;
  std::fflush(file_);
  std::rewind(file_);
  std::vector<char> buffer(1 << 16);
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0) std::fwrite(buffer.data(), 1, got, destination.file_);
  std::fseek(file_, 0, SEEK_END);
}

void OutFile::close() {
  if (!file_) return;
  std::FILE* file = file_;
  file_ = nullptr;
  forget(this);
  bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0) failed = true;
  if (!temporary_.empty()) {
    // The replacement takes the file's name only when it is whole and the program goes on.
    if (failed || failing || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      unlink(temporary_.c_str());
      if (!failing) failed = true;
    }
    const std::string done = std::move(temporary_);
    temporary_.clear();
    change_blocked([&] {
      for (const char*& temporary : replacing_files())
        if (temporary && done == temporary) {  // its name is free again
          std::free(const_cast<char*>(temporary));
          temporary = nullptr;
        }
    });
  }
  if (failed) fail("Cannot write output file %s\n", path_.c_str());
}

void close_all_outputs() {
  // Closing may fail and end the program, which comes back here: take each file off first.
  while (!open_outputs().empty()) open_outputs().back()->close();
}

void OutFile::printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
}

void OutFile::vprintf(const char* format, std::va_list args) {
  if (file_) write_vformat(file_, format, args);
}

std::string format(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string out;
  append_vformat(out, format, args);
  va_end(args);
  return out;
}

}  // namespace base
