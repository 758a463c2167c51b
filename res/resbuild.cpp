// Builds the program's resource data files from the plain-text sources in
// res/, with the data-file writer.
//
//   kvt_resbuild --variant kvtw|qm230kvt --out FILE [--screen] SOURCE...
//
// Sources ending in ".layout" are window layouts (res/layout.h); the
// compiled windows go into the directory ~UIW_WINDOW of FILE, which
// --screen makes even when no layout source is given. Every other source
// holds one or more message tables:
//
//   # a comment; blank lines are ignored
//   @table ~UI_MESSAGE~NBX_MSG_TABLE     a table object at that path
//   @columns kvtw qm230kvt               two numbers per entry, one per program
//   51  50  CAP_ERROR  Error             number(s), identifier, text
//
// Without @columns an entry has one number for both programs. A number "-"
// leaves the entry out of that program's file. In texts, \n is a line break,
// \t a tab and \\ a backslash; '%' placeholders are kept as they stand.
// The directories of a table's path are made as needed. Every error names
// the source line and stops the build.
//
// Sources ending in ".help" are help topics; they go into the directory
// ~UI_HELP of FILE, one object per topic, in source order:
//
//   # a comment (only in the first column)
//   topic HLP_TX_FREQ  Transmit frequency      name, then the title
//   The text of the topic, as many lines as it needs. The lines of a
//   paragraph are joined with blanks; a blank line starts a new paragraph.
//
// The topics are numbered 1, 2, ... in the order of the sources given, which
// is the number a help context names them by. The sources are UTF-8 and the
// file holds ISO 8859-1: a character outside it stops the build.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "res/layout.h"
#include "resfile/langtab.h"
#include "resfile/writable.h"

namespace {

using kvt::LanguageEntry;

struct Table {
  std::string path;
  std::vector<LanguageEntry> entries;
};

struct Build {
  std::string variant;
  std::deque<std::string> texts;  // stable storage for the entries' texts
  std::vector<Table> tables;
  bool screen = false;
  std::vector<kvt::LayoutWindow> windows;
  struct Topic {
    std::string name;
    std::string title;
    std::string text;
  };
  std::vector<Topic> topics;
};

[[noreturn]] void Die(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "kvt_resbuild: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Takes the next blank-separated word off line.
std::string Word(std::string& line) {
  line = Trim(line);
  std::size_t end = line.find_first_of(" \t");
  std::string word = line.substr(0, end);
  line = end == std::string::npos ? std::string() : line.substr(end);
  return word;
}

std::string Unescape(const std::string& text, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) Die(where, "a backslash ends the text");
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: Die(where, std::string("unknown escape \\") + text[i]);
    }
  }
  return out;
}

// A number of 0..65535, or -1 for "-".
long Number(const std::string& word, const std::string& where) {
  if (word == "-") return -1;
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
    Die(where, "bad number '" + word + "'");
  long n = std::strtol(word.c_str(), nullptr, 10);
  if (n > 65535) Die(where, "number out of range: " + word);
  return n;
}

void ReadSource(const std::string& name, Build& build) {
  std::ifstream in(name);
  if (!in) Die(name, "cannot be read");
  std::vector<std::string> columns;
  std::map<long, std::string> seen;  // numbers of the current table
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string where = name + ":" + std::to_string(lineNumber);
    std::string rest = line;
    std::string first = Word(rest);
    if (first.empty() || first[0] == '#') continue;
    if (first == "@table") {
      std::string path = Word(rest);
      if (path.empty() || path[0] != '~' || !Trim(rest).empty())
        Die(where, "@table wants one path starting with '~'");
      build.tables.push_back(Table{path, {}});
      columns.clear();
      seen.clear();
      continue;
    }
    if (first == "@columns") {
      for (std::string w = Word(rest); !w.empty(); w = Word(rest)) columns.push_back(w);
      if (columns.empty()) Die(where, "@columns names no program");
      continue;
    }
    if (first[0] == '@') Die(where, "unknown directive " + first);
    if (build.tables.empty()) Die(where, "an entry before the first @table");

    std::vector<std::string> numbers{first};
    for (std::size_t i = 1; i < columns.size(); ++i) numbers.push_back(Word(rest));
    long number = Number(numbers[0], where);
    if (!columns.empty()) {
      number = -2;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        long n = Number(numbers[i], where);
        if (columns[i] == build.variant) number = n;
      }
      if (number == -2) Die(where, "no column for program " + build.variant);
    }
    std::string identifier = Word(rest);
    if (identifier.empty()) Die(where, "an entry without identifier");
    if (identifier.size() > kvt::kMaxMessageIdentifier) Die(where, "identifier longer than 31 characters");
    std::string text = Unescape(Trim(rest), where);
    if (text.size() > 0x7FFF) Die(where, "text too long");
    if (number < 0) continue;
    auto [it, inserted] = seen.emplace(number, identifier);
    if (!inserted) Die(where, "number " + std::to_string(number) + " is also " + it->second);
    Table& table = build.tables.back();
    if (table.entries.size() >= 0x7FFF) Die(where, "too many entries in one table");
    build.texts.push_back(text);
    LanguageEntry entry{};
    entry.text = build.texts.back().c_str();
    entry.number = static_cast<std::uint16_t>(number);
    std::memcpy(entry.identifier, identifier.c_str(), identifier.size() + 1);
    table.entries.push_back(entry);
  }
}

// UTF-8 to ISO 8859-1; a character above U+00FF, or a broken sequence, stops
// the build.
std::string ToLatin1(const std::string& text, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
               (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
      ++i;
    } else {
      Die(where, "a character outside ISO 8859-1");
    }
  }
  return out;
}

void ReadHelpSource(const std::string& name, Build& build) {
  std::ifstream in(name);
  if (!in) Die(name, "cannot be read");
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < build.topics.size(); ++i) seen.emplace(build.topics[i].name, 0);
  auto finish = [&build]() {
    if (build.topics.empty()) return;
    std::string& text = build.topics.back().text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    while (!text.empty() && text.front() == '\n') text.erase(0, 1);
  };
  std::string line;
  bool inTopic = false;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string where = name + ":" + std::to_string(lineNumber);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (line.rfind("topic ", 0) == 0) {
      finish();
      std::string rest = line.substr(6);
      std::string topicName = Word(rest);
      std::string title = ToLatin1(Trim(rest), where);
      if (topicName.empty() || title.empty()) Die(where, "a topic wants a name and a title");
      if (topicName.size() > 64) Die(where, "topic name longer than 64 characters");
      if (title.size() > 256) Die(where, "title longer than 256 characters");
      if (!seen.emplace(topicName, lineNumber).second) Die(where, "topic " + topicName + " appears twice");
      if (build.topics.size() >= 0xFFFE) Die(where, "too many topics");
      build.topics.push_back(Build::Topic{topicName, title, {}});
      inTopic = true;
      continue;
    }
    if (!inTopic) {
      if (!Trim(line).empty()) Die(where, "text before the first topic");
      continue;
    }
    // The lines of a paragraph flow together (the window wraps them to its
    // width); a blank line ends the paragraph.
    std::string& text = build.topics.back().text;
    const std::string words = ToLatin1(Trim(line), where);
    if (words.empty()) {
      if (!text.empty() && text.back() != '\n') text += "\n\n";
    } else {
      if (!text.empty() && text.back() != '\n') text += ' ';
      text += words;
    }
    if (text.size() > 0x7FFF) Die(where, "topic text too long");
  }
  finish();
}

// Makes every directory on the way to the table's object.
bool MakeDirectories(kvt::C_WRITABLE_DATA_FILE& file, const std::string& path) {
  std::size_t at = 0;
  while ((at = path.find('~', at + 1)) != std::string::npos) {
    const std::string directory = path.substr(0, at);
    if (file.ChangeDirectory(directory.c_str()) == 0) continue;
    if (file.MakeDirectory(directory.c_str()) != 0) {
      std::fprintf(stderr, "kvt_resbuild: %s: directory %s cannot be made (error %d)\n", path.c_str(),
                   directory.c_str(), file.Error());
      return false;
    }
  }
  file.ChangeDirectory("~");
  return true;
}

// Writes every table into a new file at out; false (after saying why) on
// any failure. The writer's work file goes with the writer either way.
bool WriteFile(const std::string& out, const Build& build) {
  kvt::C_WRITABLE_DATA_FILE file(out.c_str(), kvt::kDataFileCreate | kvt::kDataFileWritable);
  auto fail = [](const std::string& what, const std::string& why, int error) {
    std::fprintf(stderr, "kvt_resbuild: %s: %s (error %d)\n", what.c_str(), why.c_str(), error);
    return false;
  };
  if (file.Error() != 0) return fail(out, "cannot be created", file.Error());
  for (const Table& table : build.tables) {
    if (!MakeDirectories(file, table.path)) return false;
    kvt::C_WRITABLE_DATA_FILE_OBJECT object(&file, table.path.c_str(), kvt::kMessageTableObjectId,
                                            kvt::kObjectWrite | kvt::kObjectTruncate | kvt::kObjectCreate);
    if (object.Error() != 0) return fail(table.path, "cannot be made", object.Error());
    kvt::C_LANGUAGE_TABLE writer("", "");
    writer.TakeBuiltIn(table.entries.data(), static_cast<std::int16_t>(table.entries.size()));
    if (writer.Store(object) != 0) return fail(table.path, "cannot be written", object.Error());
  }
  if (build.screen) {
    if (file.MakeDirectory(kvt::kWindowDirectory) != 0)
      return fail(kvt::kWindowDirectory, "cannot be made", file.Error());
    const kvt::UI_PROGRAM program = build.variant == "kvtw" ? kvt::UI_PROGRAM::KVTW : kvt::UI_PROGRAM::QM230KVT;
    for (const kvt::LayoutWindow& window : build.windows) {
      std::vector<std::uint8_t> bytes;
      const std::string where = window.file + ":" + std::to_string(window.line);
      if (!kvt::EncodeWindow(window.record, bytes, program)) return fail(where, "window cannot be stored", 0);
      const std::string path = std::string(kvt::kWindowDirectory) + "~" + window.name;
      kvt::C_WRITABLE_DATA_FILE_OBJECT object(&file, path.c_str(), kvt::kWindowObjectId,
                                              kvt::kObjectWrite | kvt::kObjectTruncate | kvt::kObjectCreate);
      if (object.Error() != 0) return fail(path, "cannot be made", object.Error());
      if (object.Store(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size())) !=
          static_cast<std::int32_t>(bytes.size())) {
        return fail(path, "cannot be written", object.Error());
      }
    }
  }
  if (!build.topics.empty()) {
    const char* directory = "~UI_HELP";
    if (file.MakeDirectory(directory) != 0) return fail(directory, "cannot be made", file.Error());
    std::uint16_t number = 0;
    for (const Build::Topic& topic : build.topics) {
      ++number;
      const std::string path = std::string(directory) + "~" + topic.name;
      kvt::C_WRITABLE_DATA_FILE_OBJECT object(&file, path.c_str(), number,
                                              kvt::kObjectWrite | kvt::kObjectTruncate | kvt::kObjectCreate);
      if (object.Error() != 0) return fail(path, "cannot be made", object.Error());
      if (object.StoreString(topic.title.c_str()) < 0 || object.StoreString(topic.text.c_str()) < 0) {
        return fail(path, "cannot be written", object.Error());
      }
    }
  }
  if (file.Save(0) != 0) return fail(out, "cannot be saved", file.Error());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Build build;
  std::string out;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--variant" && i + 1 < argc) {
      build.variant = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--screen") {
      build.screen = true;
    } else if (!arg.empty() && arg[0] == '-') {
      Die(arg, "unknown option");
    } else {
      sources.push_back(arg);
    }
  }
  if (out.empty() || (sources.empty() && !build.screen) ||
      (build.variant != "kvtw" && build.variant != "qm230kvt")) {
    std::fprintf(stderr, "usage: kvt_resbuild --variant kvtw|qm230kvt --out FILE [--screen] SOURCE...\n");
    return 2;
  }
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    const auto seconds = static_cast<std::uint32_t>(std::strtoul(epoch, nullptr, 10));
    kvt::SetDataFileClock([seconds] { return seconds; });
  }
  kvt::LayoutCompiler layouts(build.variant == "kvtw" ? kvt::UI_PROGRAM::KVTW : kvt::UI_PROGRAM::QM230KVT);
  for (const std::string& source : sources) {
    const std::string suffix = ".layout";
    if (source.size() >= suffix.size() &&
        source.compare(source.size() - suffix.size(), suffix.size(), suffix) == 0) {
      if (!layouts.CompileFile(source)) {
        std::fprintf(stderr, "kvt_resbuild: %s\n", layouts.Error().c_str());
        return 1;
      }
      build.screen = true;
    } else if (source.size() > 5 && source.compare(source.size() - 5, 5, ".help") == 0) {
      ReadHelpSource(source, build);
    } else {
      ReadSource(source, build);
    }
  }
  build.windows = layouts.Windows();

  if (!WriteFile(out, build)) return 1;
  return 0;
}
