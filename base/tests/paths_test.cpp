/*
 * Checks the case-blind resolver through the calls that depend on it: path lookup, OutFile,
 * deleting by prefix, renaming and running commands. It also checks that a temporary OutFile
 * section is copied whole into another file.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/command.h"
#include "base/out_file.h"
#include "test_files.h"

TEST(Paths, MatchesComponentsWithoutRegardToCase) {
  TempFolder dir;
  std::filesystem::create_directories("Orvan.OUT/single_obj_beh");
  dir.write("Orvan.OUT/single_obj_beh/Goal.txt", "g");
  // Every component is rewritten to the spelling on disk, whatever case the caller used.
  EXPECT_EQ(base::resolve_path("orvan.out/Single_Obj_Beh/goal.TXT"), "Orvan.OUT/single_obj_beh/Goal.txt");
  EXPECT_TRUE(base::file_exists("ORVAN.OUT/single_obj_beh/goal.txt"));
  // a new file keeps its spelling, in the folder as it exists
  EXPECT_EQ(base::resolve_path("orvan.out/New.txt"), "Orvan.OUT/New.txt");
  base::OutFile out;
  // The all-capitals name resolves to the existing Goal.txt, so the write lands there and replaces
  // its text.
  ASSERT_TRUE(out.open("ORVAN.OUT/SINGLE_OBJ_BEH/GOAL.TXT"));
  out.printf("%i\n", 5);
  out.close();
  EXPECT_EQ(dir.read("Orvan.OUT/single_obj_beh/Goal.txt"), "5\n");
  // No folder named missing exists in any case, so the open fails.
  EXPECT_FALSE(out.open("missing/x.txt"));
}

TEST(Commands, DeleteByPrefixAndRename) {
  TempFolder dir;
  std::filesystem::create_directories("Out");
  dir.write("Out/beh_a.txt", "1");
  dir.write("Out/BEH_b.txt", "2");
  dir.write("Out/keep.txt", "3");
  // The folder and the prefix are both matched without regard to case, so beh_a.txt and BEH_b.txt
  // go (2) and keep.txt stays.
  EXPECT_EQ(base::delete_by_prefix("out", "beh_"), 2);
  EXPECT_TRUE(base::file_exists("Out/keep.txt"));
  EXPECT_FALSE(base::file_exists("Out/beh_a.txt"));
  dir.write("a.txt", "new");
  dir.write("b.txt", "old");
  // Renaming onto an existing file replaces it.
  EXPECT_TRUE(base::rename_file("a.txt", "b.txt"));
  EXPECT_EQ(dir.read("b.txt"), "new");
}

TEST(Commands, RunsProjectBatchThenPath) {
  TempFolder dir;
  dir.write("job.bat", "echo ran > ran.txt\nexit 3\n");
  // JOB.bat finds job.bat, and the batch's exit status 3 is returned.
  EXPECT_EQ(base::run_command("JOB.bat"), 3);
  EXPECT_EQ(dir.read("ran.txt"), "ran\n");
  EXPECT_EQ(base::run_command("true"), 0);
  EXPECT_EQ(base::run_command("no_such_program_here"), 127);
}

TEST(OutFile, TemporarySectionCopiedInPlace) {
  TempFolder dir;
  base::OutFile log, section;
  ASSERT_TRUE(log.open("log.txt"));
  ASSERT_TRUE(section.open_temporary());
  log.put("first\n");
  section.printf("second %i\n", 2);
  section.copy_to(log);
  // copy_to copies the whole section each time, not just what was added since the last copy, so
  // "second 2" appears twice in the log.
  section.put("more\n");
  log.put("third\n");
  section.copy_to(log);
  log.close();
  EXPECT_EQ(dir.read("log.txt"), "first\nsecond 2\nthird\nsecond 2\nmore\n");
}
