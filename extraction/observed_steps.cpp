/*
 * Reads an observed-steps file into one vector of step numbers per series and echoes them to the
 * log. CALL_Observed opens the file, checks its series count against n, then for each series drops
 * the name line, reads the row count, skips the header and passes each row through read_row, which
 * keeps only the step. Short or unreadable input goes to cut_short, which picks the ends-early or
 * the unreadable message by whether the reader has reached its end.
 */
#include "extraction/observed_steps.h"

#include <string>
#include <string_view>

#include "base/number_format.h"
#include "base/program.h"
#include "base/text_reader.h"

namespace extraction {
namespace {

// Never returns, because base::fail ends the program; the second message is reached only while the
// reader still holds input.
[[noreturn]] void cut_short(base::TextReader& in, const char* path) {
  if (in.at_end())
    base::fail("ERROR!! %s ends early at line %ld\n", path, in.line_number());
  base::fail("ERROR!! unreadable observation in %s at line %ld\n", path, in.line_number());
}

// One observation row: step, label, value. Taken from the current line when it holds the
// three items, else item by item across lines.
bool read_row(base::TextReader& in, int& step, std::string& label) {
  // Fast path: all three items are parsed from the peeked line in place, and the reader is
  // advanced past the value only when all three were found; `label` is left as it was, since only
  // the step is kept.
  std::string_view line = in.peek_line();
  size_t pos = 0;
  auto blanks = [&] { while (pos < line.size() && base::is_space(static_cast<unsigned char>(line[pos]))) ++pos; };
  blanks();
  size_t taken = base::parse_int(line.substr(pos), step);
  if (taken > 0) {
    pos += taken;
    blanks();
    size_t word = pos;
    while (pos < line.size() && !base::is_space(static_cast<unsigned char>(line[pos]))) ++pos;
    if (pos > word) {
      blanks();
      float value = 0.0f;
      taken = base::parse_float(line.substr(pos), value);
      if (taken > 0) {
        in.advance(pos + taken);
        return true;
      }
    }
  }
  // Slow path, taken when the line lacks any of the three items: they are read one by one,
  // possibly across line breaks, and the value is read only to check it.
  float value = 0.0f;
  return in.read_int(step) && in.read_word(label) && in.read_float(value);
}

}  // namespace

void CALL_Observed(int n, const ObservedTexts& texts, base::Log& ECHO, TimeArray& Time_Array) {
  base::TextReader in;
  if (!in.open(texts.path)) base::fail("Cannot open file  %s", texts.path);
  // White space is skipped first so that a file holding only blanks counts as empty; the empty
  // check applies only when series are due.
  in.skip_space();
  if (n > 0 && in.at_end()) base::fail("ERROR!! %s is empty\n", texts.path);
  if (texts.reading_heading) ECHO.put(texts.reading_heading);
  int count = 0;
  in.read_count(count);
  ECHO.printf(texts.count_line, count);
  if (count != n) {
    base::say(texts.mismatch_console, count, n);
    ECHO.printf(texts.mismatch_log, count, n);
    base::finish(1);
  }

  // A count below zero, possible only when n is negative too, gives no series.
  Time_Array.assign(static_cast<size_t>(count > 0 ? count : 0), {});
  std::string word;
  for (auto& steps : Time_Array) {
    // The series name is read only to check it is there; skip_line drops the rest of its line.
    if (!in.read_word(word)) cut_short(in, texts.path);
    in.skip_line();
    int rows = 0;
    if (!in.read_int(rows)) cut_short(in, texts.path);
    in.skip_line();
    in.skip_line();  // the header line
    for (int i = 0; i < rows; ++i) {
      int step = 0;
      if (!read_row(in, step, word)) cut_short(in, texts.path);
      steps.push_back(step);
    }
  }

  ECHO.put("****   Time_Array   ***********\n");
  for (size_t s = 0; s < Time_Array.size(); ++s) {
    ECHO.put("\n");
    ECHO.printf(texts.series_heading, static_cast<int>(s + 1));
    const auto& steps = Time_Array[s];
    for (size_t i = 0; i < steps.size(); ++i) {
      char text[24];
      // Each step is written six wide, with a break after every 21st; e.g. 45 steps give log lines
      // of 21, 21 and 3.
      ECHO.write(text, static_cast<size_t>(base::put_int(text, steps[i], 6) - text));  // "%6i"
      if ((i + 1) % 21 == 0) ECHO.put("\n");
    }
    ECHO.put("\n");
  }
  base::write_dashes(ECHO, 37);
  ECHO.put("\n");
}

}  // namespace extraction
