#pragma once
// The layout compiler: window layout sources (res/layout/*.layout) to the
// stored windows of a program's screen file.
//
// A source is UTF-8 text, one object a line:
//
//   kind [IDENTIFIER] attribute...      containers close with "end"
//
// '#' starts a comment outside strings; strings are in double quotes with
// \" \\ and \n. "@programs kvtw" (or qm230kvt) limits the rest of the file to
// one program, the attribute "only kvtw" one object and its children.
// "@repeat n 1..16" ... "@end" repeats the lines between for each n, with
// "{expression}" (or "{expression:02}", zero-padded) replaced inside them. Texts
// are stored as ISO 8859-1. Every fault stops the compile with the file and
// line; the layouts are ours, so the compiler refuses whatever the kit would
// only show badly (overlapping fields, fields outside their window, a class
// the program's object table lacks).

#include <cstdint>
#include <string>
#include <vector>

#include "kit/record.h"

namespace kvt {

struct LayoutWindow {
  std::string name;
  std::string file;  // source it came from
  int line = 0;
  UI_RECORD record;
};

class LayoutCompiler {
public:
  explicit LayoutCompiler(UI_PROGRAM program) : program_(program) {}

  // Compiles one source; fileName only names it in errors. False, with
  // Error() set, at the first fault; windows compiled before stay.
  bool Compile(const std::string& fileName, const std::string& text);
  // Reads and compiles a file.
  bool CompileFile(const std::string& path);

  const std::vector<LayoutWindow>& Windows() const { return windows_; }
  // "file:line: what", empty while nothing failed.
  const std::string& Error() const { return error_; }

private:
  UI_PROGRAM program_;
  std::vector<LayoutWindow> windows_;
  std::string error_;
};

// The stored class identifier of a program class by its role name
// ("frequency", "wrap-spin", ...) in a program, 0 when that program has none.
std::uint16_t LayoutRoleClass(const std::string& role, UI_PROGRAM program);

}  // namespace kvt
