// WriteLayoutFile: layouts written in a test compiled into a screen file.
#pragma once
// A test that needs windows the program's screen file lacks compiles them
// from layout text and writes them into a data file of its own, which it
// then makes the kit's default data file while it builds the windows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "res/layout.h"
#include "resfile/writable.h"

namespace kvt::test {

// Compiles every window of the layout text and stores each under its name.
// A fault fails the test (check with ASSERT_NO_FATAL_FAILURE).
inline void WriteLayoutFile(const std::string& path, const std::string& layouts, UI_PROGRAM program) {
  LayoutCompiler compiler(program);
  ASSERT_TRUE(compiler.Compile("test.layout", layouts)) << compiler.Error();
  C_WRITABLE_DATA_FILE file(path.c_str(), kDataFileCreate | kDataFileWritable);
  ASSERT_EQ(file.MakeDirectory(kWindowDirectory), 0);
  for (const LayoutWindow& window : compiler.Windows()) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeWindow(window.record, bytes, program)) << window.name;
    const std::string name = "~UIW_WINDOW~" + window.name;
    C_WRITABLE_DATA_FILE_OBJECT object(&file, name.c_str(), kWindowObjectId,
                                       kObjectWrite | kObjectTruncate | kObjectCreate);
    object.Store(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
  }
  ASSERT_EQ(file.Save(0), 0);
}

}  // namespace kvt::test
