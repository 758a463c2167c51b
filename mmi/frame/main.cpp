// kvtw and qm230kvt: the same entry, compiled once per program.

#include <cstdio>
#include <string>

#include "kit/app.h"
#include "mmi/frame/data_folder.h"
#include "mmi/frame/program.h"
#include "mmi/frame/startup.h"
#include "platform/variant.h"
#include "resfile/datafile.h"

#ifndef KVT_INSTALLED_DATA
#define KVT_INSTALLED_DATA ""
#endif

void kvt::KitHookStart() {}

namespace {

// What --help prints. Qt's own options (-platform, -style ...) are taken as
// well and not listed.
void PrintUsage(const char* program) {
  std::printf(
      "Usage: %s [--help | --version]\n"
      "\n"
      "Field programming and service software for %s-family radios: reads a\n"
      "radio's codeplug through a serial port, edits and checks it, writes it\n"
      "back, keeps codeplug files and aligns the radio.\n"
      "\n"
      "Settings: $XDG_CONFIG_HOME/%s/kvt.cfg (~/.config/%s/kvt.cfg), and beside\n"
      "it kvt.ports, the device each COM port reaches (File > Configuration).\n"
      "\n"
      "Environment:\n"
      "  KVT_CONFIG=FILE      another configuration file (kvt.ports beside it)\n"
      "  KVT_COM1..KVT_COM4   the device of a COM port, before kvt.ports\n"
      "  ZINC_PATH            more folders to look for data files in\n"
      "\n"
      "A serial adapter needs the user in its group: sudo usermod -aG dialout $USER\n",
      program, kvt::Pick("QM470", "QM230"), program, program);
}

}  // namespace

int main(int argc, char** argv) {
  // Answered without a display, a lock or a window.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      PrintUsage(kvt::Pick("kvtw", "qm230kvt"));
      return 0;
    }
    if (argument == "--version") {
      std::printf("%s %s\n", kvt::Pick("kvtw", "qm230kvt"), kvt::kSoftwareVersion);
      return 0;
    }
  }
  // The data files stand next to the executable in the build tree and in
  // the share folder once installed; the kit looks in the program's folder.
  const std::string folder = kvt::ProgramDirectory();
  kvt::SetProgramDirectory(kvt::FindDataFolder(folder, KVT_INSTALLED_DATA, kvt::Pick("qm470.en", "w_dealer.en")));
  return kvt::KitMain(argc, argv, kvt::ProgramMain);
}
