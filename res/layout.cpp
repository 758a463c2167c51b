// The layout compiler.

#include "res/layout.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace kvt {

namespace {

// These are bits so that one node can belong to both programs; a node is kept for a program when
// its mask shares a bit with that program's.
constexpr unsigned kForKvtw = 1;
constexpr unsigned kForQm230 = 2;
constexpr unsigned kForBoth = kForKvtw | kForQm230;

constexpr std::uint16_t kStatusSelected = 0x0008;
constexpr std::uint16_t kButtonSendMessage = 0x0200;

// What a layout keyword turns into. A container stays open until its 'end' line, so a keyword
// marked as one needs that line even when it holds nothing.
struct KindInfo {
  std::uint16_t classId;
  bool container;
};

const std::map<std::string, KindInfo>& Kinds() {
  // Several keywords share a class: button, check, option and item all give kClassButton, and
  // menuitem and separator both give kClassPopUpItem. Describe tells some of them apart by style,
  // and the keyword itself stays in Node::kind for the structure rules.
  static const std::map<std::string, KindInfo> kinds = {
      {"window", {kClassWindow, true}},
      {"group", {kClassGroup, true}},
      {"notebook", {kClassNotebook, true}},
      {"page", {kClassWindow, true}},
      {"combo", {kClassComboBox, true}},
      {"list", {kClassVtList, true}},
      {"spin", {kClassSpinControl, true}},
      {"menubar", {kClassPullDownMenu, true}},
      {"menu", {kClassPullDownItem, true}},
      {"submenu", {kClassPopUpMenu, true}},
      {"toolbar", {kClassToolBar, true}},
      {"statusbar", {kClassStatusBar, true}},
      {"table", {kClassTable, true}},
      {"header", {kClassTableHeader, true}},
      {"record", {kClassTableRecord, true}},
      {"prompt", {kClassPrompt, false}},
      {"button", {kClassButton, false}},
      {"check", {kClassButton, false}},
      {"option", {kClassButton, false}},
      {"item", {kClassButton, false}},
      {"string", {kClassString, false}},
      {"text", {kClassText, false}},
      {"formatted", {kClassFormattedString, false}},
      {"integer", {kClassInteger, false}},
      {"bignum", {kClassBignum, false}},
      {"real", {kClassReal, false}},
      {"scrollbar", {kClassScrollBar, false}},
      {"icon", {kClassIcon, false}},
      {"menuitem", {kClassPopUpItem, false}},
      {"separator", {kClassPopUpItem, false}},
  };
  return kinds;
}

// One meaning of the 'class' attribute: the keyword it may stand on and the class number it gets
// in each program. A zero number means that the program has no such class, which Describe reports
// as an error.
struct Role {
  const char* kind;
  std::uint16_t kvtw;
  std::uint16_t qm230;
};

const std::map<std::string, Role>& Roles() {
  // The same number can mean different things in the two programs: 3502 is event-button under KVTW
  // but frequency under QM230KVT. A number therefore has to be read together with its program.
  static const std::map<std::string, Role> roles = {
      {"event-combo", {"combo", 3500, 3500}},   {"frequency", {"bignum", 3501, 3502}},
      {"event-button", {"button", 3502, 3503}}, {"dkq-combo", {"combo", 3503, 3504}},
      {"decimal", {"real", 3504, 3505}},        {"wrap-spin", {"spin", 3505, 3507}},
      {"plain-combo", {"combo", 0, 3501}},      {"channel", {"integer", 0, 3506}},
  };
  return roles;
}

// Which kinds an attribute applies to; an empty list: every kind.
const std::map<std::string, std::set<std::string>>& AttributeKinds() {
  const std::set<std::string> numbers = {"integer", "bignum", "real"};
  const std::set<std::string> buttons = {"button", "check", "option", "item"};
  // The keys do double duty: Parse takes the word after a keyword as an identifier unless it is
  // listed here. Adding an attribute therefore makes its name unusable as an identifier.
  static const std::map<std::string, std::set<std::string>> table = {
      {"at", {}},
      {"size", {}},
      {"text", {}},
      {"value", {"button", "check", "option", "item", "menuitem", "scrollbar"}},
      {"send", buttons},
      {"flags", {}},
      {"buttonflags", buttons},
      {"selected", {"check", "option", "item", "button", "string"}},
      {"call", {}},
      {"font", {}},
      {"help", {}},
      {"range", {"integer", "bignum", "real", "scrollbar"}},
      {"length", {"string", "text", "formatted", "integer", "bignum", "real"}},
      {"decimals", {"bignum", "real"}},
      {"rows", {"combo"}},
      {"delta", {"spin"}},
      {"key", {"menuitem"}},
      {"number", {}},
      {"image", {"icon"}},
      {"mask", {"formatted"}},
      {"readonly", {"string", "text", "formatted", "integer", "bignum", "real"}},
      {"modal", {"window"}},
      {"frame", {"window"}},
      {"nodestroy", {"window"}},
      {"editable", {"combo"}},
      {"class", {"combo", "bignum", "button", "real", "spin", "integer"}},
      {"plain", {"window"}},
      {"nominimize", {"window"}},
      {"nomaximize", {"window"}},
      {"horizontal", {"scrollbar"}},
      {"records", {"table"}},
      {"only", {}},
  };
  (void)numbers;
  return table;
}

// The text no longer shows its quotes, so the flag keeps the string "end" apart from the bare word
// end.
struct Token {
  std::string text;
  bool quoted = false;
};

// One object as the layout text describes it. Attributes that map directly go into record at once;
// the place, size and class role wait here, because Checker resolves them against the parent and
// the program. Each node owns its children.
struct Node {
  std::string kind;
  std::string id;
  int line = 0;
  // Taken from the container, or from @programs for a window, and then narrowed by 'only' if that
  // is given. It is never widened, so a child cannot belong to a program that its container leaves
  // out.
  unsigned programs = kForBoth;
  bool hasAt = false;
  bool hasSize = false;
  // Zero is a legal value, so a flag has to record whether one was given. hasAt does the same for
  // the place 0,0.
  bool hasValue = false;
  int atColumn = 0;
  int atRow = 0;
  int width = 0;
  int height = 0;
  bool plain = false;
  bool noMinimize = false;
  bool noMaximize = false;
  std::string role;
  UI_RECORD record;
  std::vector<std::unique_ptr<Node>> children;
};

// Thrown by value and caught in Compile, so the first fault ends the compilation of a text. It
// does not derive from std::exception, so a handler for that type would miss it.
class Fault {
public:
  Fault(std::string file, int line, std::string what)
      : file_(std::move(file)), line_(line), what_(std::move(what)) {}
  std::string Text() const { return file_ + ":" + std::to_string(line_) + ": " + what_; }

private:
  std::string file_;
  int line_;
  std::string what_;
};

// UTF-8 to ISO 8859-1; false for a character outside it or bad UTF-8.
bool ToLatin1(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte of a two-byte sequence. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    // Longer sequences encode U+0800 and up and fall through to the refusal below, as does a lead
    // byte at the very end of the text.
    if ((c & 0xE0) == 0xC0 && i + 1 < in.size()) {
      const auto d = static_cast<unsigned char>(in[i + 1]);
      if ((d & 0xC0) != 0x80) return false;
      const unsigned code = ((c & 0x1Fu) << 6) | (d & 0x3Fu);
      // Below 0x80 the sequence is an overlong form of an ASCII character, such as C1 81 for 'A';
      // above 0xFF there is no Latin-1 byte for it.
      if (code < 0x80 || code > 0xFF) return false;
      out += static_cast<char>(code);
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

// Turns layout text into a tree of nodes: Expand unrolls the repeats, Tokenize splits each
// resulting line, and Parse nests the nodes with a stack of open containers. Keywords, attributes
// and their arguments are checked here; whether the objects fit together is left to Checker. Fail
// reports line_, so that must be set before a line is worked on.
class Parser {
public:
  Parser(std::string file, UI_PROGRAM program) : file_(std::move(file)), program_(program) {}

  [[noreturn]] void Fail(const std::string& what) const { throw Fault(file_, line_, what); }
  [[noreturn]] void FailAt(int line, const std::string& what) const { throw Fault(file_, line, what); }

  std::vector<std::unique_ptr<Node>> Parse(const std::string& text) {
    std::vector<std::unique_ptr<Node>> windows;
    // The innermost container is last. The raw pointers stay valid while siblings are added,
    // because the vectors hold unique_ptrs and moving those does not move the nodes.
    std::vector<Node*> open;
    std::vector<SourceLine> source;
    {
      std::istringstream in(text);
      std::string raw;
      for (int number = 1; std::getline(in, raw); ++number) source.push_back({number, raw});
    }
    std::vector<SourceLine> lines;
    std::size_t from = 0;
    Variables variables;
    Expand(source, from, variables, lines);
    // Applies to the windows after the directive until another @programs replaces it; nested
    // objects take their container's mask instead.
    unsigned filePrograms = kForBoth;
    line_ = 0;
    for (const SourceLine& sourceLine : lines) {
      line_ = sourceLine.line;
      const std::string& raw = sourceLine.text;
      std::vector<Token> tokens = Tokenize(raw);
      if (tokens.empty()) continue;
      const std::string& first = tokens[0].text;
      if (!tokens[0].quoted && first == "@programs") {
        if (tokens.size() != 2) Fail("@programs wants one program");
        filePrograms = ProgramBit(tokens[1].text);
        continue;
      }
      if (tokens[0].quoted || first[0] == '@') Fail("'" + first + "' is not a kind");
      if (first == "end") {
        if (tokens.size() != 1) Fail("'end' takes nothing after it");
        if (open.empty()) Fail("'end' without an open container");
        open.pop_back();
        continue;
      }
      auto kind = Kinds().find(first);
      if (kind == Kinds().end()) Fail("unknown kind '" + first + "'");
      auto node = std::make_unique<Node>();
      node->kind = first;
      node->line = line_;
      node->record.classId = kind->second.classId;
      // Must be set before ParseAttributes, which narrows this mask when it meets 'only'.
      node->programs = open.empty() ? filePrograms : open.back()->programs;
      std::size_t at = 1;
      // A misspelt attribute in this position is taken for an identifier, so 'prompt txet "A"' is
      // reported at the string and not at the word.
      if (at < tokens.size() && !tokens[at].quoted && AttributeKinds().count(tokens[at].text) == 0) {
        node->id = tokens[at].text;
        CheckIdentifier(node->id, kMaxRecordStringId, "identifier");
        node->record.stringId = node->id;
        ++at;
      }
      ParseAttributes(*node, tokens, at);
      // Taken before the move: node is null afterwards, but a container still has to go onto the
      // stack.
      Node* raw_node = node.get();
      if (open.empty()) {
        if (node->kind != "window") Fail("a '" + node->kind + "' outside a window");
        windows.push_back(std::move(node));
      } else {
        if (node->kind == "window") Fail("a window inside another object");
        open.back()->children.push_back(std::move(node));
      }
      if (kind->second.container) open.push_back(raw_node);
    }
    // Names the innermost open container at its own line, since line_ by now stands at the last
    // line read.
    if (!open.empty()) FailAt(open.back()->line, "'" + open.back()->kind + "' is not closed with 'end'");
    return windows;
  }

private:
  struct SourceLine {
    int line;
    std::string text;
  };
  using Variables = std::map<std::string, long long>;

  // Rows of fields that differ only by a number are written once:
  //
  //   @repeat n 1..16
  //     combo WFI_TGM_{n:02}_01 at 6,{n+1} size 12x1
  //   @end
  //
  // repeats the lines between for each value; inside them "{expression}"
  // (numbers, the names of the enclosing repeats, + - * and brackets) gives
  // its value in decimal, "{expression:02}" with leading zeros to two places.
  // Errors name the line of the source.
  void Expand(const std::vector<SourceLine>& source, std::size_t& at, Variables& variables,
              std::vector<SourceLine>& out) {
    // One call handles one nesting level. The outermost call has no variables and runs to the end
    // of the source; a call for a repeat body returns at the matching '@end'.
    while (at < source.size()) {
      const SourceLine& sourceLine = source[at];
      line_ = sourceLine.line;
      // Substitution comes before tokenizing, so a nested '@repeat m 1..{n}' sees a plain number,
      // and braces in strings and in # comments count as well. Outside a repeat, braces are left
      // as they are.
      const std::string text = variables.empty() ? sourceLine.text : Substitute(sourceLine.text, variables);
      const std::vector<Token> tokens = Tokenize(text);
      const bool directive = !tokens.empty() && !tokens[0].quoted;
      // Returns with at still on the '@end' line: the caller goes back to the body for the next
      // value and steps over this line once, after the last one.
      if (directive && tokens[0].text == "@end") {
        if (tokens.size() != 1) Fail("'@end' takes nothing after it");
        if (variables.empty()) Fail("'@end' without '@repeat'");
        return;
      }
      ++at;
      if (!directive || tokens[0].text != "@repeat") {
        out.push_back({sourceLine.line, text});
        // Nested repeats multiply: three levels of 1..100 around one line would give a million
        // lines. The count covers the whole text, ordinary lines included.
        if (out.size() > kMaxExpandedLines) Fail("the repeats make more than 100000 lines");
        continue;
      }
      if (tokens.size() != 3 || tokens[1].quoted || tokens[2].quoted)
        Fail("'@repeat' wants a name and first..last");
      const std::string name = tokens[1].text;
      CheckIdentifier(name, 16, "repeat name");
      // An inner repeat with the same name would overwrite the outer value and then erase it.
      if (variables.count(name) != 0) Fail("repeat name '" + name + "' is already in use");
      const std::string& range = tokens[2].text;
      const std::size_t dots = range.find("..");
      if (dots == std::string::npos) Fail("'@repeat' wants first..last");
      const long long first = Number(range.substr(0, dots), 0, kMaxRepeatValue, "repeat start");
      // Using first as the lower bound refuses 5..3, so the body is expanded at least once and at
      // ends on the matching '@end'.
      const long long last = Number(range.substr(dots + 2), first, kMaxRepeatValue, "repeat end");
      const std::size_t body = at;
      const int opened = sourceLine.line;
      for (long long value = first; value <= last; ++value) {
        at = body;
        variables[name] = value;
        Expand(source, at, variables, out);
        // The nested call stops before the end of the source only at an '@end', so arriving at the
        // end means that it is missing. The opening line is passed in because line_ has moved on
        // by then.
        if (at >= source.size()) FailAt(opened, "'@repeat' is not closed with '@end'");
      }
      // Ends the name's scope. After an outermost repeat this leaves the map empty again, which is
      // how a stray '@end' is recognized.
      variables.erase(name);
      ++at;  // the @end
    }
  }

  static constexpr std::size_t kMaxExpandedLines = 100000;
  static constexpr long long kMaxRepeatValue = 9999;

  std::string Substitute(const std::string& text, const Variables& variables) const {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '}') Fail("'}' without '{'");
      if (text[i] != '{') {
        out += text[i];
        continue;
      }
      const std::size_t close = text.find('}', i);
      if (close == std::string::npos) Fail("'{' without '}'");
      std::string expression = text.substr(i + 1, close - i - 1);
      std::size_t width = 0;
      if (const std::size_t colon = expression.find(':'); colon != std::string::npos) {
        // The width is read as a number, so the 02 in {n:02} means 2. With n = 7, {n+1:02} gives
        // 08 and {n*10+5:02} gives 75; a value longer than the width is not cut.
        width = static_cast<std::size_t>(Number(expression.substr(colon + 1), 1, 9, "width"));
        expression.resize(colon);
      }
      std::size_t at = 0;
      const long long value = Sum(expression, at, variables);
      SkipBlanks(expression, at);
      // Sum stops at the first character it cannot use, so anything left over, as in {n 1}, is an
      // error.
      if (at != expression.size()) Fail("'{" + expression + "}' is not an expression");
      std::string digits = std::to_string(value < 0 ? -value : value);
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      // The sign goes before the zeros and is not counted in the width: -5 with :02 gives -05.
      out += (value < 0 ? "-" : "") + digits;
      // The loop's own increment then steps past the closing brace.
      i = close;
    }
    return out;
  }

  static void SkipBlanks(const std::string& s, std::size_t& at) {
    while (at < s.size() && s[at] == ' ') ++at;
  }

  // Sum, Product and Factor form a recursive-descent evaluator and share the position at. Products
  // bind tighter, and equal operators run from left to right: with n = 3, {2*n+1} is 7 and
  // {10-n-2} is 5. There is no unary minus, so {-1} is refused while {0-1} works.
  long long Sum(const std::string& s, std::size_t& at, const Variables& variables) const {
    long long value = Product(s, at, variables);
    for (SkipBlanks(s, at); at < s.size() && (s[at] == '+' || s[at] == '-'); SkipBlanks(s, at)) {
      const char op = s[at++];
      const long long term = Product(s, at, variables);
      value = op == '+' ? value + term : value - term;
    }
    return value;
  }

  long long Product(const std::string& s, std::size_t& at, const Variables& variables) const {
    long long value = Factor(s, at, variables);
    for (SkipBlanks(s, at); at < s.size() && s[at] == '*'; SkipBlanks(s, at)) {
      ++at;
      value *= Factor(s, at, variables);
    }
    return value;
  }

  // Values stay small (repeat values and numbers below 10000, a few
  // operators), so nothing here overflows for any layout that fits a window.
  long long Factor(const std::string& s, std::size_t& at, const Variables& variables) const {
    SkipBlanks(s, at);
    if (at < s.size() && s[at] == '(') {
      ++at;
      const long long value = Sum(s, at, variables);
      SkipBlanks(s, at);
      if (at >= s.size() || s[at] != ')') Fail("'(' without ')' in '{" + s + "}'");
      ++at;
      return value;
    }
    const std::size_t start = at;
    while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) != 0 || s[at] == '_')) ++at;
    const std::string word = s.substr(start, at - start);
    if (word.empty()) Fail("'{" + s + "}' is not an expression");
    // The first character decides: a digit starts a number, so 3n is refused by Number rather than
    // looked up as a name.
    if (std::isdigit(static_cast<unsigned char>(word[0])) != 0) return Number(word, 0, kMaxRepeatValue, "number");
    auto found = variables.find(word);
    if (found == variables.end()) Fail("'" + word + "' is not the name of an enclosing repeat");
    return found->second;
  }

  unsigned ProgramBit(const std::string& name) const {
    if (name == "kvtw") return kForKvtw;
    if (name == "qm230kvt") return kForQm230;
    Fail("unknown program '" + name + "'");
  }

  std::vector<Token> Tokenize(const std::string& raw) const {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < raw.size()) {
      const char c = raw[i];
      // A carriage return counts as a blank because CompileFile reads in binary mode, so the line
      // ends of a CRLF file arrive here with it.
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      if (c == '#') break;
      Token token;
      if (c == '"') {
        token.quoted = true;
        std::string utf8;
        bool closed = false;
        for (++i; i < raw.size(); ++i) {
          if (raw[i] == '"') {
            closed = true;
            ++i;
            break;
          }
          if (raw[i] == '\\') {
            // A backslash as the last character leaves the string open, which the check after the
            // loop reports.
            if (++i == raw.size()) break;
            switch (raw[i]) {
              case '"': utf8 += '"'; break;
              case '\\': utf8 += '\\'; break;
              case 'n': utf8 += '\n'; break;
              default: Fail(std::string("unknown escape \\") + raw[i]);
            }
            continue;
          }
          utf8 += raw[i];
        }
        if (!closed) Fail("a string is not closed");
        // Conversion comes after the escapes, so the length limits checked later count Latin-1
        // bytes, one for each character.
        if (!ToLatin1(utf8, token.text)) Fail("a string holds a character outside ISO 8859-1");
        // Only a blank or the end of the line may follow a string, so even a # comment needs a
        // space before it.
        if (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') Fail("text right after a string");
      } else {
        // A quote ends a bare word too, so text"OK" gives the same two tokens as text "OK".
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r' && raw[i] != '"' &&
               raw[i] != '#') {
          token.text += raw[i++];
        }
      }
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

  void CheckIdentifier(const std::string& id, std::size_t maximum, const char* what) const {
    if (id.empty() || id.size() > maximum) {
      Fail(std::string(what) + " '" + id + "' must have 1 to " + std::to_string(maximum) + " characters");
    }
    // The ranges are spelled out, so unlike with isalnum the outcome does not depend on the
    // locale.
    for (char c : id) {
      const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) Fail(std::string(what) + " '" + id + "' may hold only letters, digits and '_'");
    }
  }

  long long Number(const std::string& word, long long low, long long high, const std::string& name) const {
    if (word.empty()) Fail(name + " wants a number");
    // strtoll reports overflow through errno and does not clear it on success, so a stale ERANGE
    // would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    // Base 0 takes 0x1F as well as 31 and, by the same rule, reads a leading zero as octal: 010 is
    // 8, and 08 is not a number. This matters when an attribute's number is built with {n:02}.
    const long long n = std::strtoll(word.c_str(), &end, 0);
    if (end == word.c_str() || *end != '\0' || errno == ERANGE) Fail(name + ": '" + word + "' is not a number");
    if (n < low || n > high) {
      Fail(name + " " + word + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return n;
  }

  // "C,R" or "WxH".
  void Pair(const std::string& word, char separator, int low, int& a, int& b, const std::string& name) const {
    // Splits at the first separator: 12x1 gives width 12 and height 1. A size cannot be written in
    // hexadecimal, because the x of 0x10 would be taken as the separator. Callers pass low as 0
    // for a place and 1 for a size, which keeps empty rectangles out of Checker's overlap test.
    const std::size_t at = word.find(separator);
    if (at == std::string::npos) Fail(name + " wants two numbers separated by '" + separator + "'");
    a = static_cast<int>(Number(word.substr(0, at), low, kMaxRecordCell, name));
    b = static_cast<int>(Number(word.substr(at + 1), low, kMaxRecordCell, name));
  }

  // Takes 20 and -1.5 but refuses an empty text, +1, .5, 1. and 1e3, so the strtod calls in Range
  // see nothing but plain decimal numbers.
  static bool IsDecimal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digits) return false;
    if (i < s.size() && s[i] == '.') {
      const std::size_t fraction = ++i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      if (i == fraction) return false;
    }
    return i == s.size();
  }

  void Range(Node& node, const std::string& text) const {
    const std::size_t dots = text.find("..");
    // Without the dots both halves stay empty and fail IsDecimal, so one message covers a missing
    // separator and a bad number.
    const std::string low = dots == std::string::npos ? std::string() : text.substr(0, dots);
    const std::string high = dots == std::string::npos ? std::string() : text.substr(dots + 2);
    if (!IsDecimal(low) || !IsDecimal(high)) Fail("range '" + text + "' is not \"min..max\"");
    if (std::strtod(low.c_str(), nullptr) > std::strtod(high.c_str(), nullptr)) {
      Fail("range '" + text + "' has its minimum above its maximum");
    }
    // A scroll bar stores whole numbers, so 0.5..2 passes IsDecimal but is refused by Number here.
    // The other kinds keep the range as text, exactly as written.
    if (node.kind == "scrollbar") {
      node.record.minimum = static_cast<std::int32_t>(Number(low, INT32_MIN, INT32_MAX, "range"));
      node.record.maximum = static_cast<std::int32_t>(Number(high, INT32_MIN, INT32_MAX, "range"));
      return;
    }
    if (text.size() > kMaxRecordRange) Fail("range text longer than 63 characters");
    node.record.rangeText = text;
  }

  void ParseAttributes(Node& node, const std::vector<Token>& tokens, std::size_t at) {
    UI_RECORD& r = node.record;
    std::set<std::string> seen;
    while (at < tokens.size()) {
      const Token& token = tokens[at++];
      if (token.quoted) Fail("a string where an attribute was expected");
      const std::string& name = token.text;
      auto applies = AttributeKinds().find(name);
      if (applies == AttributeKinds().end()) Fail("unknown attribute '" + name + "'");
      if (!applies->second.empty() && applies->second.count(node.kind) == 0) {
        Fail("attribute '" + name + "' does not apply to a " + node.kind);
      }
      if (!seen.insert(name).second) Fail("attribute '" + name + "' given twice");
      // Consumes the next token, so an attribute must call it exactly once for each value it
      // takes. The token's quoting has to match: 'text' wants a string, 'at' a bare word. The
      // reference points into tokens, which outlives the loop.
      auto argument = [&](bool quoted) -> const std::string& {
        if (at >= tokens.size()) Fail("'" + name + "' wants " + (quoted ? "a string" : "a value"));
        const Token& value = tokens[at++];
        if (value.quoted != quoted)
          Fail("'" + name + "' wants " + (quoted ? "a string" : "a value, not a string"));
        return value.text;
      };
      if (name == "at") {
        Pair(argument(false), ',', 0, node.atColumn, node.atRow, "at");
        node.hasAt = true;
      } else if (name == "size") {
        Pair(argument(false), 'x', 1, node.width, node.height, "size");
        node.hasSize = true;
      } else if (name == "text") {
        r.text = argument(true);
        if (r.text.size() > kMaxRecordText) Fail("text longer than 4095 characters");
      } else if (name == "value") {
        r.value = static_cast<std::int32_t>(Number(argument(false), INT32_MIN, INT32_MAX, "value"));
        node.hasValue = true;
      } else if (name == "send") {
        // Or-ed in, as 'buttonflags' is below, so the two attributes can stand in either order
        // without one wiping out the other.
        r.buttonFlags |= kButtonSendMessage;
      } else if (name == "flags") {
        r.woFlags = static_cast<std::uint16_t>(Number(argument(false), 0, 0xFFFF, "flags"));
      } else if (name == "buttonflags") {
        r.buttonFlags |= static_cast<std::uint16_t>(Number(argument(false), 0, 0xFFFF, "buttonflags"));
      } else if (name == "selected") {
        r.status |= kStatusSelected;
      } else if (name == "call") {
        r.userFunction = argument(false);
        CheckIdentifier(r.userFunction, kMaxRecordUserFunction, "user function");
      } else if (name == "font") {
        r.font = static_cast<std::uint8_t>(Number(argument(false), 0, 3, "font"));
      } else if (name == "help") {
        r.helpContext = static_cast<std::uint16_t>(Number(argument(false), 0, 0xFFFF, "help"));
      } else if (name == "range") {
        Range(node, argument(true));
      } else if (name == "length") {
        r.maxLength = static_cast<std::uint16_t>(Number(argument(false), 1, 4095, "length"));
      } else if (name == "decimals") {
        // Replaces the low four bits only and keeps the rest of numberFlags.
        r.numberFlags =
            static_cast<std::uint16_t>((r.numberFlags & ~0x000Fu) | Number(argument(false), 0, 15, "decimals"));
      } else if (name == "rows") {
        r.rows = static_cast<std::uint16_t>(Number(argument(false), 1, 100, "rows"));
      } else if (name == "delta") {
        r.delta = static_cast<std::int32_t>(Number(argument(false), INT32_MIN, INT32_MAX, "delta"));
      } else if (name == "key") {
        r.shortcut = argument(true);
        if (r.shortcut.empty() || r.shortcut.size() > kMaxRecordShortcut) Fail("key must have 1 to 31 characters");
      } else if (name == "number") {
        r.numberId = static_cast<std::int16_t>(Number(argument(false), INT16_MIN, INT16_MAX, "number"));
      } else if (name == "image") {
        r.imageName = argument(false);
        CheckIdentifier(r.imageName, kMaxRecordImage, "image");
      } else if (name == "mask") {
        r.mask = argument(true);
        if (r.mask.empty() || r.mask.size() > kMaxRecordMask) Fail("mask must have 1 to 64 characters");
        if (r.mask.find('_') == std::string::npos) Fail("mask has no input place '_'");
      } else if (name == "readonly") {
        r.kitFlags |= kKitFlagViewOnly;
      } else if (name == "modal") {
        r.kitFlags |= kKitFlagModal;
      } else if (name == "frame") {
        r.kitFlags |= kKitFlagFrame;
      } else if (name == "nodestroy") {
        r.kitFlags |= kKitFlagNoDestroy;
      } else if (name == "editable") {
        r.kitFlags |= kKitFlagEditable;
      } else if (name == "class") {
        // Only the role's name is stored, after a check that it suits the keyword. Its class
        // number differs between the programs, so Describe looks it up while building for one of
        // them.
        node.role = argument(false);
        auto role = Roles().find(node.role);
        if (role == Roles().end()) Fail("unknown class role '" + node.role + "'");
        if (node.kind != role->second.kind) {
          Fail("class role '" + node.role + "' is a " + role->second.kind + ", not a " + node.kind);
        }
      } else if (name == "plain") {
        node.plain = true;
      } else if (name == "nominimize") {
        node.noMinimize = true;
      } else if (name == "nomaximize") {
        node.noMaximize = true;
      } else if (name == "horizontal") {
        r.orientation = 1;
      } else if (name == "records") {
        r.recordCount = static_cast<std::uint16_t>(Number(argument(false), 0, 0xFFFF, "records"));
      } else if (name == "only") {
        const unsigned bit = ProgramBit(argument(false));
        // At this point the mask still holds what the file or container allows, so 'only kvtw'
        // under '@programs qm230kvt' is caught here.
        if ((node.programs & bit) == 0) Fail("'only' names a program that the file or container leaves out");
        node.programs = bit;
      }
    }
    (void)program_;
  }

  std::string file_;
  UI_PROGRAM program_;
  int line_ = 0;
};

// Structure, places and names of one program's view of a window.
class Checker {
public:
  Checker(std::string file, UI_PROGRAM program) : file_(std::move(file)), program_(program) {}

  [[noreturn]] void Fail(const Node& node, const std::string& what) const { throw Fault(file_, node.line, what); }

  UI_RECORD Build(Node& window) {
    windowIds_.clear();
    const bool frame = (window.record.kitFlags & kKitFlagFrame) != 0;
    if (!window.hasSize) Fail(window, "a window needs 'size'");
    // A window without 'at' is put at 0,0. The region is set before the copy below so that root
    // carries it.
    SetRegion(window.record, window.hasAt ? window.atColumn : 0, window.hasAt ? window.atRow : 0, window.width,
              window.height);
    UI_RECORD root = window.record;
    root.children.clear();
    // Added before the layout's own objects, so the title is the first child of root. These
    // records count toward the limit on children too.
    AddFrameControls(window, root);
    if (frame) {
      std::set<std::string> bars;
      for (auto& child : Visible(window)) {
        if (child->kind != "menubar" && child->kind != "toolbar" && child->kind != "statusbar") {
          Fail(*child, "a frame window holds only a menu bar, a tool bar and a status bar, not a " + child->kind);
        }
        // Allowed looks at one child at a time and cannot notice a second bar of the same kind, so
        // that is checked here.
        if (!bars.insert(child->kind).second) Fail(*child, "a second " + child->kind + " in one frame");
      }
    }
    BuildChildren(window, root, Client{window.width, window.height, true}, false);
    return root;
  }

private:
  struct Client {
    int width = 0;
    int height = 0;
    bool bounded = false;
  };

  bool ForProgram(const Node& node) const {
    return (node.programs & (program_ == UI_PROGRAM::KVTW ? kForKvtw : kForQm230)) != 0;
  }

  std::vector<Node*> Visible(Node& node) const {
    std::vector<Node*> out;
    for (auto& child : node.children) {
      if (ForProgram(*child)) out.push_back(child.get());
    }
    return out;
  }

  static void SetRegion(UI_RECORD& r, int column, int row, int width, int height) {
    r.left = static_cast<std::int16_t>(column);
    r.top = static_cast<std::int16_t>(row);
    // Both ends are inclusive: column 6 with width 12 gives left 6 and right 17, and a height of 1
    // makes bottom equal to top.
    r.right = static_cast<std::int16_t>(column + width - 1);
    r.bottom = static_cast<std::int16_t>(row + height - 1);
  }

  static void AddFrameControls(const Node& window, UI_RECORD& root) {
    UI_RECORD title;
    title.classId = kClassTitle;
    title.numberId = -5;
    title.text = window.record.text;
    root.children.push_back(title);
    // A plain window gets its title and nothing else, so 'nominimize' and 'nomaximize' make no
    // difference to it.
    if (window.plain) return;
    UI_RECORD control;
    // push_back copies the record, so this one is reused with another class for each control.
    control.classId = kClassBorder;
    root.children.push_back(control);
    if (!window.noMinimize) {
      control.classId = kClassMinimizeButton;
      root.children.push_back(control);
    }
    if (!window.noMaximize) {
      control.classId = kClassMaximizeButton;
      root.children.push_back(control);
    }
    control.classId = kClassSystemButton;
    root.children.push_back(control);
  }

  bool InTable(std::uint16_t classId) const {
    // A layout shared by both programs has to mark its formatted strings and notebooks 'only
    // kvtw', or building it for QM230KVT fails in Describe.
    if (program_ == UI_PROGRAM::QM230KVT && (classId == kClassFormattedString || classId == kClassNotebook)) {
      return false;
    }
    return true;
  }

  // What a container may hold.
  bool Allowed(const std::string& parent, const std::string& child, bool frame) const {
    // 'option' is not in this set but is added for groups and bars below, so a window or page
    // cannot hold a loose one. 'item' is left out as well, since it belongs in a combo or a list.
    static const std::set<std::string> fields = {"prompt",   "button", "check", "string",    "text", "formatted",
                                                 "integer",  "bignum", "real",  "scrollbar", "icon", "group",
                                                 "notebook", "combo",  "list",  "spin",      "table"};
    if (parent == "window") {
      if (frame) return child == "menubar" || child == "toolbar" || child == "statusbar";
      return fields.count(child) != 0;
    }
    if (parent == "page") return fields.count(child) != 0;
    if (parent == "group") return fields.count(child) != 0 || child == "option";
    if (parent == "toolbar" || parent == "statusbar") {
      return child != "notebook" && child != "table" && (fields.count(child) != 0 || child == "option");
    }
    if (parent == "notebook") return child == "page";
    if (parent == "combo") return child == "item";
    if (parent == "list") return child == "item" || child == "string";
    if (parent == "spin") return child == "integer" || child == "bignum" || child == "real";
    if (parent == "menubar") return child == "menu";
    if (parent == "menu" || parent == "submenu") {
      return child == "menuitem" || child == "separator" || child == "submenu";
    }
    if (parent == "table") return child == "header" || child == "record";
    if (parent == "header" || parent == "record") {
      return fields.count(child) != 0 && child != "group" && child != "notebook" && child != "table" &&
             child != "spin" && child != "list";
    }
    return false;
  }

  // Tells whether children give their own place and size. In the other containers the region comes
  // from the parent or from a running column. BuildChildren also leaves out frame windows, whose
  // bars have no place.
  static bool Placed(const std::string& parent) {
    return parent == "window" || parent == "page" || parent == "group" || parent == "toolbar" ||
           parent == "statusbar";
  }

  void Describe(const Node& node, UI_RECORD& r) {
    if (!node.role.empty()) {
      const std::uint16_t id = LayoutRoleClass(node.role, program_);
      if (id == 0) Fail(node, "class role '" + node.role + "' has no class in this program");
      r.classId = id;
    }
    // Looks at the keyword's own class, because r may already carry the number of a role.
    if (!InTable(node.record.classId))
      Fail(node, "a " + node.kind + " has no class in this program's object table");
    if (node.kind == "check") r.style = kButtonCheck;
    if (node.kind == "option") r.style = kButtonOption;
    if (node.kind == "separator") r.style = kItemSeparator;
    if (node.kind == "page") r.kitFlags |= kKitFlagPage;
    // Tests the flag and not the attribute, so a 'buttonflags' number that includes 0x0200 needs a
    // value as well.
    if ((r.buttonFlags & kButtonSendMessage) != 0 && !node.hasValue) Fail(node, "a 'send' button needs a value");
    if (node.kind == "menuitem" && !node.hasValue) Fail(node, "a menu item needs a value (its command)");
    // Without 'length' the mask sets the limit, its fixed characters included: "__.__" gives 5.
    if (node.kind == "formatted" && r.maxLength == 0) r.maxLength = static_cast<std::uint16_t>(r.mask.size());
    if (node.kind == "formatted" && r.mask.empty()) Fail(node, "a formatted string needs a 'mask'");
  }

  void BuildChildren(Node& parent, UI_RECORD& out, Client client, bool insideRepeating) {
    const bool frame = parent.kind == "window" && (parent.record.kitFlags & kKitFlagFrame) != 0;
    std::set<std::string> siblingIds;
    std::vector<Node*> placed;
    // The counts below see this program's children only, so a spin may list two number fields when
    // one is 'only kvtw' and the other 'only qm230kvt'.
    std::vector<Node*> visible = Visible(parent);
    if (parent.kind == "spin" && visible.size() != 1) {
      Fail(parent, "a spin control holds exactly one number field");
    }
    if (parent.kind == "table") {
      int headers = 0;
      int records = 0;
      // Anything other than a header counts as a record here. A single stray prompt passes this
      // count and is then refused by Allowed below.
      for (Node* child : visible) (child->kind == "header" ? headers : records)++;
      if (records != 1 || headers > 1) Fail(parent, "a table holds exactly one record and at most one header");
    }
    int column = 0;
    for (Node* child : visible) {
      if (!Allowed(parent.kind, child->kind, frame)) {
        if (frame) Fail(*child, "a frame window holds only a menu bar, a tool bar and a status bar");
        Fail(*child, "a " + child->kind + " cannot be inside a " + parent.kind);
      }
      UI_RECORD r = child->record;
      r.children.clear();
      Describe(*child, r);
      if (parent.kind == "toolbar" && child->kind == "button") r.style = kButtonTool;
      if (!child->id.empty()) {
        if (!siblingIds.insert(child->id).second)
          Fail(*child, "identifier " + child->id + " appears twice in one container");
        // Inside a combo, list or group an identifier may occur again elsewhere in the window, so
        // there only the sibling check applies. The flag describes the parent: a combo placed
        // directly in a window still enters its own name.
        if (!insideRepeating && !windowIds_.insert(child->id).second) {
          Fail(*child, "identifier " + child->id + " appears twice in one window");
        }
      }
      Client inner;
      if (Placed(parent.kind) && !frame) {
        if (!child->hasAt || !child->hasSize) Fail(*child, "a " + child->kind + " here needs 'at' and 'size'");
        SetRegion(r, child->atColumn, child->atRow, child->width, child->height);
        // Places are relative to the parent: in a client 40 wide, a field at column 30 with width
        // 10 ends at the edge and fits. A bar without 'size' has an unbounded client, so its
        // children need places but are not held to an edge.
        if (client.bounded &&
            (child->atColumn + child->width > client.width || child->atRow + child->height > client.height)) {
          Fail(*child, child->kind + " " + child->id + " lies outside its parent's client area (" +
                           std::to_string(client.width) + "x" + std::to_string(client.height) + ")");
        }
        for (Node* other : placed) {
          // Touching is not overlapping: a 12x1 field at 0,0 and another at 12,0 are apart because
          // 12 >= 0 + 12. Only this program's siblings are compared, so fields for different
          // programs may share a place.
          const bool apart = child->atColumn >= other->atColumn + other->width ||
                             other->atColumn >= child->atColumn + child->width ||
                             child->atRow >= other->atRow + other->height ||
                             other->atRow >= child->atRow + child->height;
          if (!apart) {
            Fail(*child, child->kind + " " + child->id + " overlaps " + other->kind + " " + other->id + " (line " +
                             std::to_string(other->line) + ")");
          }
        }
        placed.push_back(child);
        inner = Client{child->width, child->height, true};
        // Pages get one row less than the notebook: one of 40x10 gives its pages a region of 40x9,
        // and their fields must fit into that.
        if (child->kind == "notebook") inner.height = child->height - 1;
      } else if (parent.kind == "header" || parent.kind == "record") {
        if (!child->hasSize) Fail(*child, "a table column needs 'size'");
        // Columns follow one another: widths 5 and 8 start at 0 and 5. An 'at' moves the running
        // position, so after a column at 20 with width 4 the next one starts at 24.
        const int left = child->hasAt ? child->atColumn : column;
        SetRegion(r, left, 0, child->width, child->height);
        column = left + child->width;
      } else {
        if (child->hasAt) Fail(*child, "a " + child->kind + " in a " + parent.kind + " has no place of its own");
        if (child->hasSize && child->kind != "toolbar" && child->kind != "statusbar") {
          Fail(*child, "a " + child->kind + " in a " + parent.kind + " has no size of its own");
        }
        if (parent.kind == "spin") {
          // The number field fills the whole spin control, in coordinates relative to it.
          SetRegion(r, 0, 0, parent.width, parent.height);
        } else if (parent.kind == "notebook") {
          SetRegion(r, 0, 0, client.width, client.height);
          // Passes the notebook's client on to the page; inner would otherwise stay unbounded and
          // the page's fields would not be held to an edge.
          inner = client;
          // A page is a window: its tab text is its title.
          UI_RECORD title;
          title.classId = kClassTitle;
          title.numberId = -5;
          title.text = r.text;
          // Added before the recursion below, so the title stays the first child of the page.
          r.children.push_back(title);
        } else if (child->hasSize) {
          SetRegion(r, 0, 0, child->width, child->height);
          inner = Client{child->width, child->height, true};
        }
      }
      // Covers what lies inside the child, not the child itself, and once set it stays set for all
      // deeper levels.
      const bool repeating =
          insideRepeating || child->kind == "combo" || child->kind == "list" || child->kind == "group";
      // Runs for leaves as well; with no visible children it adds nothing to the record.
      BuildChildren(*child, r, inner, repeating);
      out.children.push_back(std::move(r));
    }
    // Containers that mean nothing empty.
    if (visible.empty() && (parent.kind == "spin" || parent.kind == "notebook" || parent.kind == "menu" ||
                            parent.kind == "submenu")) {
      // Goes by the visible children, so a menu whose entries all belong to the other program
      // counts as empty. An empty combo, list or menu bar is accepted.
      Fail(parent, "an empty " + parent.kind);
    }
    if (out.children.size() > kMaxRecordChildren) Fail(parent, "more than 2048 objects in one container");
  }

  std::string file_;
  UI_PROGRAM program_;
  std::set<std::string> windowIds_;
};

// Counts levels with the record itself included: a leaf is 1, and a window holding a group of
// plain fields is 3.
int Depth(const UI_RECORD& r) {
  int deepest = 0;
  for (const UI_RECORD& child : r.children) deepest = std::max(deepest, Depth(child));
  return deepest + 1;
}

}  // namespace

// Zero stands both for an unknown role and for one that the program has no class for, so a caller
// needs only one test.
std::uint16_t LayoutRoleClass(const std::string& role, UI_PROGRAM program) {
  auto it = Roles().find(role);
  if (it == Roles().end()) return 0;
  return program == UI_PROGRAM::KVTW ? it->second.kvtw : it->second.qm230;
}

// Adds the windows of one text to windows_, which carries over between calls, so an identifier
// must be unique across all texts compiled with this object. On a fault it returns false with the
// message in error_; windows already added from the same text stay in windows_.
bool LayoutCompiler::Compile(const std::string& fileName, const std::string& text) {
  error_.clear();
  try {
    Parser parser(fileName, program_);
    std::vector<std::unique_ptr<Node>> windows = parser.Parse(text);
    Checker checker(fileName, program_);
    const unsigned bit = program_ == UI_PROGRAM::KVTW ? kForKvtw : kForQm230;
    for (auto& window : windows) {
      // Windows of the other program are left out only after parsing, so a syntax error in one
      // still fails the text, while its structure and places go unchecked.
      if ((window->programs & bit) == 0) continue;
      if (window->id.empty()) throw Fault(fileName, window->line, "a window needs an identifier");
      for (const LayoutWindow& other : windows_) {
        if (other.name == window->id) {
          throw Fault(fileName, window->line,
                      "window " + window->id + " is also at " + other.file + ":" + std::to_string(other.line));
        }
      }
      LayoutWindow compiled;
      compiled.name = window->id;
      compiled.file = fileName;
      compiled.line = window->line;
      compiled.record = checker.Build(*window);
      // Measured on the finished tree, so the title records that Checker adds are part of the
      // depth.
      if (Depth(compiled.record) > kMaxRecordDepth) {
        throw Fault(fileName, window->line, "window " + window->id + " nests objects more than 16 deep");
      }
      windows_.push_back(std::move(compiled));
    }
  } catch (const Fault& fault) {
    error_ = fault.Text();
    return false;
  }
  return true;
}

bool LayoutCompiler::CompileFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Set here because Compile, which otherwise clears and fills error_, is not reached.
    error_ = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Compile(path, text.str());
}

}  // namespace kvt
