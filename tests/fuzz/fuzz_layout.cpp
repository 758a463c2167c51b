// Fuzz target: a stored window as outside input. The bytes are decoded as
// each program reads them; a window that decodes is encoded again and must
// decode to the same records, so that the loader and the layout compiler
// agree on every field. With KVT_FUZZ_SEEDS set to a directory, the target
// writes a seed window holding every class part there and ends.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kit/record.h"

namespace {

void WriteSeed(const std::string& dir) {
  using namespace kvt;
  UI_RECORD root;
  root.classId = kClassWindow;
  root.stringId = "W_SEED";
  root.text = "Seed";
  root.right = 40;
  root.bottom = 10;
  UI_RECORD title;
  title.classId = kClassTitle;
  title.numberId = -5;
  root.children.push_back(title);
  const std::uint16_t classes[] = {
      kClassButton, kClassPopUpItem, kClassString,      kClassFormattedString, kClassInteger, kClassBignum,
      kClassReal,   kClassComboBox,  kClassSpinControl, kClassScrollBar,       kClassIcon,    kClassTable,
      3501};
  for (std::uint16_t id : classes) {
    UI_RECORD r;
    r.classId = id;
    r.stringId = "F" + std::to_string(id);
    r.text = "x";
    r.rangeText = "1..9";
    r.mask = "__";
    r.shortcut = "Ctrl+X";
    r.imageName = "QUESTION";
    r.value = 7;
    root.children.push_back(r);
  }
  root.children.back().children.push_back(title);
  for (UI_PROGRAM program : {UI_PROGRAM::KVTW, UI_PROGRAM::QM230KVT}) {
    std::vector<std::uint8_t> bytes;
    if (!EncodeWindow(root, bytes, program)) std::abort();
    std::ofstream out(dir + "/window-" + std::to_string(static_cast<int>(program)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("KVT_FUZZ_SEEDS")) {
    WriteSeed(dir);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (kvt::UI_PROGRAM program : {kvt::UI_PROGRAM::KVTW, kvt::UI_PROGRAM::QM230KVT}) {
    kvt::UI_RECORD root;
    if (kvt::DecodeWindowBytes(data, size, root, program) != 0) continue;
    std::vector<std::uint8_t> again;
    if (!kvt::EncodeWindow(root, again, program)) std::abort();
    kvt::UI_RECORD back;
    if (kvt::DecodeWindowBytes(again.data(), again.size(), back, program) != 0 || !(back == root)) std::abort();
  }
  return 0;
}
