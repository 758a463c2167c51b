// Where the program finds its data files: beside the executable in the build
// tree, in the share folder once installed.

#include <gtest/gtest.h>

#include <filesystem>

#include "mmi/frame/data_folder.h"
#include "tests/vud/vud_support.h"

namespace kvt {
namespace {

TEST(DataFolder, BesideTheExecutableFirstThenTheInstalledShareFolder) {
  test::ScratchDir dir;
  namespace fs = std::filesystem;
  const std::string bin = dir.File("bin");
  const std::string share = dir.File("share/kvt/kvtw");
  fs::create_directories(bin);
  fs::create_directories(share);
  const std::string relative = "../share/kvt/kvtw";

  // Installed: nothing beside the executable.
  test::WriteFile(share + "/qm470.en", {1});
  EXPECT_EQ(FindDataFolder(bin, relative, "qm470.en"), share);
  // The build tree: the files beside the executable win.
  test::WriteFile(bin + "/qm470.en", {1});
  EXPECT_EQ(FindDataFolder(bin, relative, "qm470.en"), bin);
  // Neither: the executable's folder, where the missing file is then reported.
  EXPECT_EQ(FindDataFolder(bin, relative, "w_dealer.en"), bin);
  EXPECT_EQ(FindDataFolder(bin, "", "w_dealer.en"), bin);
  // A folder of that name is not a data file.
  fs::create_directories(share + "/help.en");
  EXPECT_EQ(FindDataFolder(bin, relative, "help.en"), bin);
}

}  // namespace
}  // namespace kvt
