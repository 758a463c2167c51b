// kvtw and qm230kvt: the same entry, compiled once per program.

#include "kit/app.h"
#include "mmi/frame/data_folder.h"
#include "mmi/frame/program.h"
#include "platform/variant.h"
#include "resfile/datafile.h"

#ifndef KVT_INSTALLED_DATA
#define KVT_INSTALLED_DATA ""
#endif

void kvt::KitHookStart() {}

int main(int argc, char** argv) {
  // The data files stand next to the executable in the build tree and in
  // the share folder once installed; the kit looks in the program's folder.
  const std::string folder = kvt::ProgramDirectory();
  kvt::SetProgramDirectory(kvt::FindDataFolder(folder, KVT_INSTALLED_DATA, kvt::Pick("qm470.en", "w_dealer.en")));
  return kvt::KitMain(argc, argv, kvt::ProgramMain);
}
