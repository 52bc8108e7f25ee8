#include "out_file.h"

#include <vector>

namespace base {

OutFile& OutFile::operator=(OutFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = other.file_;
    other.file_ = nullptr;
  }
  return *this;
}

bool OutFile::open(const std::string& path, OpenMode mode) {
  close();
  file_ = open_file(path, mode);
  if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  return file_ != nullptr;
}

bool OutFile::open_temporary() {
  close();
  file_ = std::tmpfile();
  if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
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
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void OutFile::printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
}

void OutFile::vprintf(const char* format, std::va_list args) {
  if (file_) std::vfprintf(file_, format, args);
}

std::string format(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    out.assign(buffer.data(), static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

}  // namespace base
