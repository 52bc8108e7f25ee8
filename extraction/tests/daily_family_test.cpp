/*
 * Checks that each row of daily_members() agrees with its program name. The name is split at
 * "_values_" into a table word, which maps to a three-letter kind, and a form: stacked (Orvan) or
 * latest (Marlo). Every path, message and setting of the row must carry that kind and form. Each
 * row is also paired with its twin of the other form, which must read the table alike.
 * find_daily_member must return the row itself.
 */
#include "extraction/daily_family.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace extraction;

bool contains(const char* text, const std::string& part) { return text && std::string(text).find(part) != std::string::npos; }

// The rows of the member tables must line up: every text of a row belongs to its program.
TEST(DailyFamily, RowsBelongToTheirProgram) {
  const std::map<std::string, std::string> kinds = {{"river", "rch"}, {"lake", "rsv"}, {"basin", "sub"},
                                                    {"silt", "sed"},  {"patch", "hru"}, {"soil", "swr"}};
  for (const DailyMember& m : daily_members()) {
    const std::string name = m.table.program;
    const size_t cut = name.find("_values_");
    ASSERT_NE(cut, std::string::npos) << name;
    // Adding 8 skips "_values_"; e.g. "river_values_stacked" gives table "river" and form
    // "stacked".
    const std::string table = name.substr(0, cut), form = name.substr(cut + 8);
    ASSERT_TRUE(kinds.count(table)) << name;
    ASSERT_TRUE(form == "stacked" || form == "latest") << name;
    const bool orvan = form == "stacked";
    const std::string kind = kinds.at(table);
    const std::string in = orvan ? "Orvan.IN/" : "Marlo.IN/";
    SCOPED_TRACE(name);
    EXPECT_TRUE(contains(m.log.reading_heading, " Reading " + name + ".def "));
    EXPECT_TRUE(contains(m.log.file, "_extract_" + kind + ".txt"));
    EXPECT_EQ(m.files.form, orvan ? SeriesForm::orvan : SeriesForm::marlo);
    EXPECT_EQ(std::string(m.files.series_list), in + "var_file_" + kind + ".txt");
    EXPECT_EQ(std::string(m.files.output_folder), orvan ? "Orvan.OUT/" : "Marlo.OUT/");
    EXPECT_EQ(m.files.counter_open == CounterOpen::none, !orvan);
    EXPECT_EQ(std::string(m.observed.path), in + "observed_" + kind + ".txt");
    if (m.observed.reading_heading) {
      EXPECT_TRUE(contains(m.observed.reading_heading, "observed_" + kind + ".txt"));
    }
    // The lake kind's mismatch messages spell it "res", not "rsv".
    const std::string message_kind = kind == "rsv" ? "res" : kind;
    EXPECT_TRUE(contains(m.observed.mismatch_console, "observed_" + message_kind + ".txt is %i  but in the extract_" +
                                                          message_kind + ".def it is %i\n"));
    EXPECT_TRUE(contains(m.observed.mismatch_log, "ERROR!! no variables in observed_" + message_kind));
    // The twins of the two procedures read their tables alike.
    const DailyMember* twin_row = find_daily_member(table + (orvan ? "_values_latest" : "_values_stacked"));
    ASSERT_NE(twin_row, nullptr) << name;
    const DailyMember& twin = *twin_row;
    EXPECT_EQ(m.table.header_lines, twin.table.header_lines);
    ASSERT_EQ(m.table.prefix.count, twin.table.prefix.count);
    for (int i = 0; i < m.table.prefix.count; ++i) {
      EXPECT_EQ(m.table.prefix.items[i].kind, twin.table.prefix.items[i].kind);
      EXPECT_EQ(m.table.prefix.items[i].width, twin.table.prefix.items[i].width);
    }
    EXPECT_EQ(m.table.K, twin.table.K);
    EXPECT_EQ(m.table.year_check, twin.table.year_check);
    // Every kind but swr has the leap message, and only rch and hru have the year check.
    EXPECT_EQ(m.table.leap_message, kind != "swr");
    EXPECT_EQ(m.table.year_check, kind == "rch" || kind == "hru");
    EXPECT_EQ(find_daily_member(name), &m);
  }
  // A name without its form finds no row.
  EXPECT_EQ(find_daily_member("river_values"), nullptr);
}

}  // namespace
