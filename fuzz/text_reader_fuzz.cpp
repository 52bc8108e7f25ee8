// Every conversion of the text reader over arbitrary bytes, chosen by the bytes themselves.
#include <cstdint>
#include <string>

#include "base/text_reader.h"
#include "fuzz/fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_project();
  fuzz::write_file("input.txt", data, size);
  try {
    base::TextReader in("input.txt", 64);  // a small buffer: tokens and lines cross its end
    int i = 0;
    float f = 0.0f;
    std::string word;
    for (size_t step = 0; step < 4 * size + 8 && !in.at_end(); ++step) {
      switch ((size ? data[step % size] : 0) % 8) {
        case 0: in.read_int(i); break;
        case 1: in.read_float(f); break;
        case 2: in.read_word(word, step % 3 == 0 ? 4 : 0); break;
        case 3: in.read_count(i); break;
        case 4: in.read_count_ws(i); break;
        case 5: in.skip_line(); break;
        case 6: in.advance(in.peek_line().size() / 2); break;
        case 7: in.read_chars(step % 5, &word); break;
      }
    }
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
