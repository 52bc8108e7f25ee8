// A scratch project folder for the fuzz targets and the stop that replaces a program's exit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Thrown where a program would end (base::fail, base::finish): the reader reported.
struct Stopped {
  int status;
};

/// Makes a private folder with the project's folders once and works in it from then on.
void enter_project();

/// Copies the folder `from` into the project folder, once for each folder.
void copy_project(const char* from);

/// Writes `name` in the project folder with the bytes given.
void write_file(const std::string& name, const uint8_t* data, size_t size);
void write_file(const std::string& name, const std::string& text);

}  // namespace fuzz
