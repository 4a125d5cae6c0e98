// Resource-script reader: the script is first cut into tokens, with
// #include files read in place and #define names collected, and the tokens
// are then read as resource statements.
#include "resource_script.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

#include "win_types.h"

namespace qrz {

// Searches in script order, so the first of two dialogs with the same id wins. The pointer leads
// into `dialogs` and is good only until that vector changes or goes away; null means no such id.
const DialogTemplate* ResourceScript::findDialog(int id) const {
  for (const DialogTemplate& dialog : dialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

namespace {

enum class TokenKind { Name, Number, Text, Mark, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::int64_t number = 0;
  std::string where;  // "line N" or "file:line N", for messages
};

// Bounds three chains: #include files within each other, directives within a #define's text, and
// #define names that expand to further names. Without it a file including itself, or a name
// defined as itself, would recurse until the stack ran out.
constexpr int kMaxIncludeDepth = 8;
// Parentheses and minus signs an expression may nest: far more than a
// script needs, and few enough that the reader's recursion stays shallow.
constexpr int kMaxExpressionNesting = 100;

// Names an expression can use without a #define. Reader::symbol looks here first, so a #define of
// one of these names in a script has no effect on its value.
const std::map<std::string, std::uint32_t, std::less<>>& styleNames() {
  static const std::map<std::string, std::uint32_t, std::less<>> names = {
      {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED}, {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER},
      {"WS_VSCROLL", WS_VSCROLL}, {"WS_HSCROLL", WS_HSCROLL}, {"WS_SYSMENU", WS_SYSMENU},
      {"WS_GROUP", WS_GROUP}, {"WS_TABSTOP", WS_TABSTOP}, {"DS_MODALFRAME", DS_MODALFRAME},
      {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
      {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_GROUPBOX", BS_GROUPBOX},
      {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER},
      {"SS_RIGHT", SS_RIGHT}, {"SS_ICON", SS_ICON}, {"SS_NOPREFIX", SS_NOPREFIX},
      {"ES_LEFT", ES_LEFT}, {"ES_MULTILINE", ES_MULTILINE}, {"ES_UPPERCASE", ES_UPPERCASE},
      {"ES_LOWERCASE", ES_LOWERCASE}, {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
      {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"ES_READONLY", ES_READONLY},
      {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT}, {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
      {"CBS_SIMPLE", CBS_SIMPLE}, {"CBS_DROPDOWN", CBS_DROPDOWN},
      {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST}, {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
      {"CBS_SORT", CBS_SORT}, {"IDOK", IDOK}, {"IDCANCEL", IDCANCEL},
  };
  return names;
}

// What a control statement is: its window class, its default style (which a
// resource compiler gives it before the written style is applied) and
// whether it begins with a caption.
struct StatementKind {
  const char* className;
  std::uint32_t defaultStyle;
  bool hasText;
};

const std::map<std::string, StatementKind, std::less<>>& controlStatements() {
  static const std::map<std::string, StatementKind, std::less<>> kinds = {
      {"LTEXT", {"Static", SS_LEFT | WS_GROUP, true}},
      {"CTEXT", {"Static", SS_CENTER | WS_GROUP, true}},
      {"RTEXT", {"Static", SS_RIGHT | WS_GROUP, true}},
      {"GROUPBOX", {"Button", BS_GROUPBOX, true}},
      {"PUSHBUTTON", {"Button", BS_PUSHBUTTON | WS_TABSTOP, true}},
      {"DEFPUSHBUTTON", {"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true}},
      {"AUTORADIOBUTTON", {"Button", BS_AUTORADIOBUTTON | WS_TABSTOP, true}},
      {"RADIOBUTTON", {"Button", BS_RADIOBUTTON | WS_TABSTOP, true}},
      {"CHECKBOX", {"Button", BS_CHECKBOX | WS_TABSTOP, true}},
      {"AUTOCHECKBOX", {"Button", BS_AUTOCHECKBOX | WS_TABSTOP, true}},
      {"EDITTEXT", {"Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false}},
      {"LISTBOX", {"ListBox", LBS_NOTIFY | WS_BORDER, false}},
      {"COMBOBOX", {"ComboBox", CBS_SIMPLE | WS_TABSTOP, false}},
  };
  return kinds;
}

// Class names match in any mix of case, and the result has the one spelling that controlStatements
// also uses. An empty result means an unknown class, which genericControl turns into an error.
std::string canonicalClass(std::string_view name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "BUTTON") return "Button";
  if (upper == "STATIC") return "Static";
  if (upper == "EDIT") return "Edit";
  if (upper == "LISTBOX") return "ListBox";
  if (upper == "COMBOBOX") return "ComboBox";
  return {};
}

// Cuts script text into tokens; #include files are cut in place and
// #define lines go into `defines`.
class Tokenizer {
 public:
  // Both arguments are kept by reference and must outlive the tokenizer. The map is shared by all
  // nested runs, so a #define in an included file is also seen by the script that includes it.
  Tokenizer(const IncludeResolver& includes, std::map<std::string, std::vector<Token>, std::less<>>& defines)
      : includes_(includes), defines_(defines) {}

  // Cuts one text from start to end, appending to `out`. It calls itself through directive() for
  // an included file or a #define's value, each with its own Place, so the position and line
  // number of the outer text are untouched. False means that error() is set and `out` is
  // incomplete.
  bool run(std::string_view text, const std::string& file, int depth, std::vector<Token>& out) {
    Place at{text, file};
    while (true) {
      if (!skipLayout(at)) return false;
      if (at.pos >= text.size()) return true;
      // A '#' counts as a directive only before the first token of its line; elsewhere it becomes
      // an ordinary mark. Blanks and comments in front of it do not matter.
      if (text[at.pos] == '#' && at.lineStart) {
        const std::size_t end = skipToLineEnd(text, at.pos);
        if (!directive(text.substr(at.pos + 1, end - at.pos - 1), at.where(), depth, out)) return false;
        // Stops on the line end and not after it, so that skipLayout still counts the line and
        // sets lineStart again.
        at.pos = end;
        continue;
      }
      at.lineStart = false;
      Token token;
      if (!readToken(at, token)) return false;
      out.push_back(std::move(token));
    }
  }

  const std::string& error() const { return error_; }

 private:
  // Where the tokenizer stands in one text.
  struct Place {
    std::string_view text;
    const std::string& file;
    std::size_t pos = 0;
    int line = 1;
    bool lineStart = true;

    std::string where() const {
      return file.empty() ? "line " + std::to_string(line) : file + ": line " + std::to_string(line);
    }
    // The caller must keep `pos` within the text, since substr throws beyond its end. At the last
    // character the piece is one long and cannot match.
    bool at(std::string_view two) const { return text.substr(pos, 2) == two; }
  };

  // Passes over blanks, line ends and comments.
  bool skipLayout(Place& at) {
    while (at.pos < at.text.size()) {
      const char c = at.text[at.pos];
      if (c == '\n') {
        ++at.line;
        ++at.pos;
        at.lineStart = true;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at.pos;
      } else if (at.at("//")) {
        at.pos = skipToLineEnd(at.text, at.pos);
      } else if (at.at("/*")) {
        const std::size_t end = at.text.find("*/", at.pos + 2);
        if (end == std::string_view::npos) return fail(at.where(), "comment not closed");
        // The jump past the comment would miss the line ends inside it, so they are counted here
        // to keep later messages on the right line.
        for (std::size_t i = at.pos; i < end; ++i) at.line += at.text[i] == '\n';
        at.pos = end + 2;
      } else {
        return true;
      }
    }
    return true;
  }

  // Expects `at` to stand on a character that skipLayout did not pass over. A minus sign comes out
  // as a mark, so negative numbers take shape only in the Reader. The place is noted before
  // reading, so that errors point at the token's start.
  bool readToken(Place& at, Token& token) {
    const std::string_view text = at.text;
    const char c = text[at.pos];
    token.where = at.where();
    if (c == '"') {
      if (!readText(text, at.pos, token)) return fail(token.where, "text not closed");
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (!readNumber(text, at.pos, token)) return fail(token.where, "number out of range");
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = at.pos;
      while (at.pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[at.pos])) || text[at.pos] == '_')) {
        ++at.pos;
      }
      token.kind = TokenKind::Name;
      token.text = std::string(text.substr(start, at.pos - start));
    } else {
      token.kind = TokenKind::Mark;
      token.text = std::string(1, c);
      ++at.pos;
    }
    return true;
  }

  static std::size_t skipToLineEnd(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find('\n', pos);
    return end == std::string_view::npos ? text.size() : end;
  }

  bool fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

  // Starts on the opening quote and ends just after the closing one. A doubled quote is looked for
  // before the text is taken as closed: \"a\"\"b\" yields a\"b. A backslash before a character
  // other than n, r or t yields that character itself. A bare line end or the end of the script
  // inside the quotes is an error.
  static bool readText(std::string_view text, std::size_t& pos, Token& token) {
    token.kind = TokenKind::Text;
    ++pos;
    while (pos < text.size()) {
      const char c = text[pos++];
      if (c == '\n') return false;
      if (c == '"') {
        if (pos < text.size() && text[pos] == '"') {  // "" stands for one quote
          token.text += '"';
          ++pos;
          continue;
        }
        return true;
      }
      if (c == '\\' && pos < text.size()) {
        const char e = text[pos++];
        token.text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        continue;
      }
      token.text += c;
    }
    return false;
  }

  // False for a number that does not fit.
  static bool readNumber(std::string_view text, std::size_t& pos, Token& token) {
    const std::size_t start = pos;
    while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos]))) ++pos;
    token.kind = TokenKind::Number;
    token.text = std::string(text.substr(start, pos - start));
    errno = 0;
    token.number = std::strtoll(token.text.c_str(), nullptr, 0);  // a trailing L or U is ignored
    return errno != ERANGE;
  }

  bool directive(std::string_view body, const std::string& where, int depth, std::vector<Token>& out) {
    std::string_view rest = body;
    const auto word = nextWord(rest);
    if (word == "include") return include(rest, where, depth, out);
    if (word == "define") {
      const auto name = nextWord(rest);
      if (name.empty()) return fail(where, "#define without a name");
      // A directive in a #define's text is read as one too: bound the chain.
      if (depth >= kMaxIncludeDepth) return fail(where, "#define nested too deeply");
      std::vector<Token> value;
      if (!run(rest, "", depth + 1, value)) return false;
      // A name without a value is stored as an empty list, which fails only if an expression uses
      // it. A later #define of the same name replaces the earlier one, and as all text is cut
      // before the Reader starts, the last value holds for the whole script.
      defines_[std::string(name)] = std::move(value);
      return true;
    }
    return true;  // #pragma and the conditional lines carry nothing for us
  }

  bool include(std::string_view rest, const std::string& where, int depth, std::vector<Token>& out) {
    const std::size_t open = rest.find_first_of("\"<");
    // The test for npos comes first because npos + 1 wraps to 0 and would start the search again
    // at the front. Quotes and angle brackets are treated alike, and the resolver is given only
    // the name between them.
    const std::size_t close = open == std::string_view::npos ? open : rest.find_first_of("\">", open + 1);
    if (close == std::string_view::npos) return fail(where, "#include without a file name");
    const std::string_view name = rest.substr(open + 1, close - open - 1);
    if (depth >= kMaxIncludeDepth) return fail(where, "#include nested too deeply");
    const auto included = includes_(name);
    if (!included) return fail(where, "cannot include " + std::string(name));
    // `included` owns the text that the nested run looks at and lives until it returns; the tokens
    // have copied what they need by then.
    return run(*included, std::string(name), depth + 1, out);
  }

  // Takes the next word off the front of `rest`, so that calls in a row read a directive piece by
  // piece. Leading blanks are skipped, which also allows them between '#' and the keyword. An
  // empty word means nothing is left.
  static std::string_view nextWord(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && std::isspace(static_cast<unsigned char>(rest[start]))) ++start;
    std::size_t end = start;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
  }

  const IncludeResolver& includes_;
  std::map<std::string, std::vector<Token>, std::less<>>& defines_;
  std::string error_;
};

// Reads resource statements from the tokens.
class Reader {
 public:
  // Takes over its own tokens and defines. The tokens do not change afterwards, so a reference
  // from current() stays good while pos_ moves.
  Reader(std::vector<Token> tokens, std::map<std::string, std::vector<Token>, std::less<>> defines)
      : tokens_(std::move(tokens)), defines_(std::move(defines)) {}

  bool run(ResourceScript& script) {
    while (!atEnd()) {
      if (isName("STRINGTABLE")) {
        ++pos_;
        if (!stringTable(script)) return false;
        continue;
      }
      std::int64_t id = 0;
      if (!value(id)) return false;
      if (!isName("DIALOG") && !isName("DIALOGEX")) return fail("DIALOG or STRINGTABLE expected");
      const bool extended = isName("DIALOGEX");
      ++pos_;
      DialogTemplate dialog;
      dialog.id = static_cast<int>(id);
      if (!dialogTemplate(dialog, extended)) return false;
      script.dialogs.push_back(std::move(dialog));
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool atEnd() const { return pos_ >= tokens_.size(); }
  // Past the last token this gives a fixed End token, so the tests below need no bounds check and
  // a message can say \"end of script\".
  const Token& current() const {
    static const Token end{TokenKind::End, "", 0, "end of script"};
    return atEnd() ? end : tokens_[pos_];
  }
  bool isName(std::string_view name) const {
    return current().kind == TokenKind::Name && current().text == name;
  }
  bool isMark(char mark) const {
    return current().kind == TokenKind::Mark && current().text[0] == mark;
  }
  // Reports the token at pos_, so the position has to be on the culprit when this is called.
  bool fail(const std::string& what) {
    error_ = current().where + ": " + what;
    if (!atEnd()) error_ += " (at \"" + current().text + "\")";
    return false;
  }
  bool comma() {
    if (!isMark(',')) return fail("\",\" expected");
    ++pos_;
    return true;
  }
  bool isBegin() const { return isName("BEGIN") || isMark('{'); }
  bool isEnd() const { return isName("END") || isMark('}'); }

  bool text(std::string& out) {
    if (current().kind != TokenKind::Text) return fail("text in quotes expected");
    out = current().text;
    ++pos_;
    return true;
  }

  // One operand: a number, a name, a parenthesised value or a negation.
  bool operand(std::int64_t& out) {
    if (isMark('(') || isMark('-')) {
      if (nesting_ >= kMaxExpressionNesting) return fail("expression nested too deeply");
      ++nesting_;
      const bool ok = nestedOperand(out);
      --nesting_;
      return ok;
    }
    const Token& token = current();
    if (token.kind == TokenKind::Number) {
      out = token.number;
      ++pos_;
      return true;
    }
    if (token.kind == TokenKind::Name) return symbol(out);
    return fail("number or name expected");
  }

  bool nestedOperand(std::int64_t& out) {
    if (isMark('(')) {
      ++pos_;
      if (!value(out)) return false;
      if (!isMark(')')) return fail("\")\" expected");
      ++pos_;
      return true;
    }
    ++pos_;  // the minus sign
    if (!operand(out)) return false;
    if (out == std::numeric_limits<std::int64_t>::min()) return fail("value out of range");
    out = -out;
    return true;
  }

  bool symbol(std::int64_t& out) {
    const std::string name = current().text;
    ++pos_;
    if (const auto known = styleNames().find(name); known != styleNames().end()) {
      out = static_cast<std::int64_t>(known->second);
      return true;
    }
    const auto defined = defines_.find(name);
    if (defined == defines_.end()) {
      --pos_;
      return fail("unknown name " + name);
    }
    if (++expansionDepth_ > kMaxIncludeDepth) return fail("#define refers to itself");
    Reader inner(defined->second, defines_);
    inner.expansionDepth_ = expansionDepth_;
    inner.nesting_ = nesting_;
    const bool ok = inner.value(out) && inner.atEnd();
    --expansionDepth_;
    if (!ok) return fail("bad value of " + name);
    return true;
  }

  bool value(std::int64_t& out) {
    if (!operand(out)) return false;
    while (isMark('|') || isMark('+')) {
      const bool plus = isMark('+');
      ++pos_;
      std::int64_t next = 0;
      if (!operand(next)) return false;
      if (!plus) {
        out |= next;
      } else if (__builtin_add_overflow(out, next, &out)) {
        return fail("value out of range");
      }
    }
    return true;
  }

  // A style expression over a default: names after NOT are taken away.
  bool style(std::uint32_t& inOut) {
    std::uint32_t set = 0;
    std::uint32_t clear = 0;
    do {
      if (isMark('|')) ++pos_;
      const bool negate = isName("NOT");
      if (negate) ++pos_;
      std::int64_t bits = 0;
      if (!operand(bits)) return false;
      (negate ? clear : set) |= static_cast<std::uint32_t>(bits);
    } while (isMark('|'));
    inOut = (inOut | set) & ~clear;
    return true;
  }

  bool numbers(std::initializer_list<int*> targets) {
    bool first = true;
    for (int* target : targets) {
      if (!first && !comma()) return false;
      first = false;
      std::int64_t number = 0;
      if (!value(number)) return false;
      *target = static_cast<int>(number);
    }
    return true;
  }

  bool dialogTemplate(DialogTemplate& dialog, bool extended) {
    if (!numbers({&dialog.x, &dialog.y, &dialog.cx, &dialog.cy})) return false;
    if (extended && isMark(',')) {  // help id
      ++pos_;
      std::int64_t ignored = 0;
      if (!value(ignored)) return false;
    }
    while (!isBegin()) {
      if (atEnd()) return fail("BEGIN expected");
      if (!dialogOption(dialog)) return false;
    }
    ++pos_;
    while (!isEnd()) {
      if (atEnd()) return fail("END expected");
      ControlTemplate control;
      if (!controlStatement(control)) return false;
      dialog.controls.push_back(std::move(control));
    }
    ++pos_;
    return true;
  }

  bool dialogOption(DialogTemplate& dialog) {
    if (isName("STYLE")) {
      ++pos_;
      return style(dialog.style);
    }
    if (isName("EXSTYLE")) {
      ++pos_;
      std::uint32_t ignored = 0;
      return style(ignored);
    }
    if (isName("CAPTION")) {
      ++pos_;
      return text(dialog.caption);
    }
    if (isName("FONT")) {  // the point size, the face, and for DIALOGEX weight, italic, charset
      ++pos_;
      std::int64_t size = 0;
      std::string face;
      if (!value(size) || !comma() || !text(face)) return false;
      while (isMark(',')) {
        ++pos_;
        std::int64_t ignored = 0;
        if (!value(ignored)) return false;
      }
      return true;
    }
    if (isName("LANGUAGE")) {
      ++pos_;
      int primary = 0;
      int sub = 0;
      return numbers({&primary, &sub});
    }
    return fail("dialog option expected");
  }

  // Reads one control. Its style begins as a visible child, gains the default of its statement and
  // is last changed by the written style, so NOT can remove any of these bits.
  bool controlStatement(ControlTemplate& control) {
    if (current().kind != TokenKind::Name) return fail("control statement expected");
    const std::string keyword = current().text;
    ++pos_;
    control.style = WS_CHILD | WS_VISIBLE;
    if (keyword == "CONTROL") return genericControl(control);
    const auto kind = controlStatements().find(keyword);
    if (kind == controlStatements().end()) {
      --pos_;
      return fail("unknown control statement");
    }
    control.className = kind->second.className;
    control.style |= kind->second.defaultStyle;
    // Statements without a caption, such as EDITTEXT, go straight on to the id.
    if (kind->second.hasText && (!text(control.text) || !comma())) return false;
    if (!numbers({&control.id, &control.x, &control.y, &control.cx, &control.cy})) return false;
    return trailingStyles(control);
  }

  // The CONTROL form names its class and puts the style before the rectangle, where the other
  // statements have it at the end. Only the visible-child default applies here, so a bit such as
  // WS_TABSTOP has to be written out.
  bool genericControl(ControlTemplate& control) {
    if (!text(control.text) || !comma() || !numbers({&control.id}) || !comma()) return false;
    if (current().kind == TokenKind::Text || current().kind == TokenKind::Name) {
      control.className = canonicalClass(current().text);
      ++pos_;
    }
    if (control.className.empty()) return fail("unknown control class");
    if (!comma() || !style(control.style) || !comma()) return false;
    if (!numbers({&control.x, &control.y, &control.cx, &control.cy})) return false;
    if (isMark(',')) {
      ++pos_;
      std::uint32_t ignored = 0;
      return style(ignored);
    }
    return true;
  }

  // Both the style and the extended style after it may be left out. The second is read only to
  // move past it.
  bool trailingStyles(ControlTemplate& control) {
    if (!isMark(',')) return true;
    ++pos_;
    if (!style(control.style)) return false;
    if (!isMark(',')) return true;
    ++pos_;
    std::uint32_t ignored = 0;
    return style(ignored);
  }

  bool stringTable(ResourceScript& script) {
    while (!isBegin()) {  // options such as LANGUAGE
      if (atEnd()) return fail("BEGIN expected");
      ++pos_;
    }
    ++pos_;
    while (!isEnd()) {
      if (atEnd()) return fail("END expected");
      std::int64_t id = 0;
      if (!value(id)) return false;
      if (isMark(',')) ++pos_;
      std::string entry;
      if (!text(entry)) return false;
      script.strings[static_cast<int>(id)] = std::move(entry);
    }
    ++pos_;
    return true;
  }

  std::vector<Token> tokens_;
  std::map<std::string, std::vector<Token>, std::less<>> defines_;
  std::size_t pos_ = 0;
  // How many #define expansions lie between the script and this reader; 0 for the outermost one.
  int expansionDepth_ = 0;
  int nesting_ = 0;  // parentheses and minus signs open around the operand
  std::string error_;
};

}  // namespace

// Cuts the whole text first and reads statements after that, so a tokenizer error leaves the
// script empty, while a reader error can leave the part read before it. Callers should look at
// `ok` before using `script`.
ResourceScriptResult parseResourceScript(std::string_view text, const IncludeResolver& includes) {
  ResourceScriptResult result;
  std::map<std::string, std::vector<Token>, std::less<>> defines;
  std::vector<Token> tokens;
  Tokenizer tokenizer(includes, defines);
  if (!tokenizer.run(text, "", 0, tokens)) {
    result.error = tokenizer.error();
    return result;
  }
  // The tokenizer still refers to `defines`, so it must not run again once the map has been moved
  // away.
  Reader reader(std::move(tokens), std::move(defines));
  if (!reader.run(result.script)) {
    result.error = reader.error();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace qrz
