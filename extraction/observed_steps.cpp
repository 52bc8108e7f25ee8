#include "extraction/observed_steps.h"

#include <string>

#include "base/program.h"
#include "base/text_reader.h"

namespace extraction {
namespace {

[[noreturn]] void cut_short(base::TextReader& in, const char* path) {
  if (in.at_end())
    base::fail("ERROR!! %s ends early at line %ld\n", path, in.line_number());
  base::fail("ERROR!! unreadable observation in %s at line %ld\n", path, in.line_number());
}

}  // namespace

void CALL_Observed(int n, const ObservedTexts& texts, base::Log& ECHO, TimeArray& Time_Array) {
  base::TextReader in;
  if (!in.open(texts.path)) base::fail("Cannot open file  %s", texts.path);
  if (texts.reading_heading) ECHO.put(texts.reading_heading);
  int count = 0;
  in.read_count(count);
  ECHO.printf(texts.count_line, count);
  if (count != n) {
    base::say(texts.mismatch_console, count, n);
    ECHO.printf(texts.mismatch_log, count, n);
    base::finish(1);
  }

  Time_Array.assign(static_cast<size_t>(count > 0 ? count : 0), {});
  std::string word;
  for (auto& steps : Time_Array) {
    if (!in.read_word(word)) cut_short(in, texts.path);
    in.skip_line();
    int rows = 0;
    if (!in.read_int(rows)) cut_short(in, texts.path);
    in.skip_line();
    in.skip_line();  // the header line
    for (int i = 0; i < rows; ++i) {
      int step = 0;
      float value = 0.0f;
      if (!in.read_int(step) || !in.read_word(word) || !in.read_float(value)) cut_short(in, texts.path);
      steps.push_back(step);
    }
  }

  ECHO.put("****   Time_Array   ***********\n");
  for (size_t s = 0; s < Time_Array.size(); ++s) {
    ECHO.put("\n");
    ECHO.printf(texts.series_heading, static_cast<int>(s + 1));
    const auto& steps = Time_Array[s];
    for (size_t i = 0; i < steps.size(); ++i) {
      ECHO.printf("%6i", steps[i]);
      if ((i + 1) % 21 == 0) ECHO.put("\n");
    }
    ECHO.put("\n");
  }
  base::write_dashes(ECHO, 37);
  ECHO.put("\n");
}

}  // namespace extraction
