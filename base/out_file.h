// Text output files written with printf conversions: logs, series files, tables.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

#include "paths.h"

namespace base {

/// An output file opened through the path resolver, written with printf conversions.
/// Closed by close() or the destructor; writing to a file that is not open does nothing.
/// A file opened for append is cut back to its length at open (or removed, when the append
/// made it) when the program fails; one opened with OpenMode::replace keeps its earlier
/// content unless it is closed in full before the failure.
/// Every write is checked at close: a file whose write or close failed (a full disk) is
/// reported as "Cannot write output file <path>" and the program ends with failure.
class OutFile {
 public:
  OutFile() = default;
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;
  OutFile(OutFile&& other) noexcept;
  OutFile& operator=(OutFile&& other) noexcept;
  ~OutFile() { close(); }

  /// Opens `path` for writing (emptied), appending or update; false when it cannot be opened.
  bool open(const std::string& path, OpenMode mode = OpenMode::write);
  /// Opens an anonymous temporary file in $TMPDIR (/tmp when unset), removed when closed.
  bool open_temporary();
  bool is_open() const { return file_ != nullptr; }
  /// Closes the file; a failed write or close ends the program (see above).
  void close();
  /// The path as the program spelled it.
  const std::string& path() const { return path_; }

  /// Writes the bytes vfprintf would, made by base::append_vformat (number_format.h).
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void vprintf(const char* format, std::va_list args);
  // The programs are single-threaded: the stream's lock is not needed.
  void put(const char* text) { if (file_) fputs_unlocked(text, file_); }
  void write(const char* data, size_t size) { if (file_) fwrite_unlocked(data, 1, size, file_); }
  /// Appends everything written to this file so far to `destination` (for a temporary file
  /// that holds a section to be placed later).
  void copy_to(OutFile& destination);
  std::FILE* handle() const { return file_; }

 private:
  void adopt(std::FILE* file, const std::string& path);
  bool open_replacing(const std::string& path);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string target_;     // OpenMode::replace: the file's real name, and
  std::string temporary_;  // the name it is written under until closed
};

/// Closes and checks every output file still open (called when the program ends).
void close_all_outputs();

/// Cuts every file this program opened for append back to its length at that open, whether
/// still open or closed since, and removes those the append made (called when the program
/// fails; async-signal-safe).
void take_back_appends();

/// Printf into a std::string (base::append_vformat).
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace base
