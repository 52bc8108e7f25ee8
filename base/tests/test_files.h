// A temporary folder for tests that write files.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

struct TempFolder {
  std::filesystem::path root;
  std::filesystem::path previous;
  TempFolder() {
    char tmpl[] = "/tmp/wcal_test_XXXXXX";
    root = mkdtemp(tmpl);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(root / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};
