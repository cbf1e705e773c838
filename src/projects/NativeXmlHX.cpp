// The readable XML writer over the pugixml document model.
#include "NativeXmlHX.h"

#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

namespace {

// The library's own readable form: indented, empty elements as a start and an end tag.
TStrings LibraryLines(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_empty_element_tags,
           pugi::encoding_utf8);
  TStrings lines;
  std::istringstream in(out.str());
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at "\n" alone, so a carriage return before it would otherwise stay in the
    // entry.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

void Unindent(std::string& indent) {
  // Popping an empty string is undefined, so an end tag met at depth zero leaves the indent as it
  // is.
  if (!indent.empty())
    indent.pop_back();
}

} // namespace

TStrings ReadableXmlLines(const pugi::xml_document& doc) {
  const TStrings source = LibraryLines(doc);
  TStrings out;
  if (source.empty())
    return out;
  // The declaration is copied whole: the attribute loop below would split it and drop the "?"
  // before its ">".
  out.push_back(source[0]);
  // The depth reached so far, one blank per open level, carried from line to line. It replaces the
  // library's own indentation, which Trim removes.
  std::string indent;
  for (std::size_t i = 1; i < source.size(); ++i) {
    std::string line = Trim(source[i]);
    if (line.empty())
      continue;
    if (line.find('"') != std::string::npos) {
      const auto blank = line.find(' ');
      out.push_back(indent + line.substr(0, blank));
      indent += " ";
      // The rest of the line is walked once, from `at` on: an element with thousands of
      // attributes (a note's lines) costs its length, not its square.
      std::size_t at = blank == std::string::npos ? line.size() : blank + 1;
      // Attributes: a name, "=", a quoted value, then a blank or ">".
      while (true) {
        // For <Item A="1" B="2"> the walk starts at 6, writes A="1", moves to 12, writes B="2">
        // and ends at 18, the line's length.
        const auto q1 = line.find('"', at);
        if (q1 == std::string::npos)
          break;
        // A ">" before the next quote ends the tag.
        if (std::string_view(line).substr(at, q1 - at).find('>') != std::string_view::npos)
          break;
        // pugixml writes a quote inside a value as an entity, so the next quote closes the value,
        // and a ">" within the value does not end the tag.
        const auto q2 = line.find('"', q1 + 1);
        if (q2 == std::string::npos)
          break;
        const char next = q2 + 1 < line.size() ? line[q2 + 1] : '\0';
        std::string attr = indent;
        attr.append(line, at, q2 + 1 - at);
        if (next == '>')
          attr += '>';
        out.push_back(std::move(attr));
        at = std::min(q2 + 2, line.size());
      }
      // A start tag alone on its line leaves nothing here, and the indent stays raised for its
      // children. With <Item A="1"></Item> the end tag is still left, so the level is closed at
      // once.
      const auto gt = line.find('>', at);
      if (gt != std::string::npos) {
        Unindent(indent);
        out.push_back(indent + line.substr(at, gt + 1 - at));
        if (gt + 1 < line.size())
          out.push_back(indent + line.substr(gt + 1));
      }
    } else if (const auto join = line.find("><"); join != std::string::npos) {
      // An empty element without attributes, <Note></Note>, becomes two lines at the same depth;
      // the indent does not change.
      out.push_back(indent + line.substr(0, join + 1));
      out.push_back(indent + line.substr(join + 1));
    } else if (line.find("</") != std::string::npos) {
      Unindent(indent);
      out.push_back(indent + line);
    } else {
      // The indent grows before the tag is written, so the tag stands at the same depth as its
      // child elements that have attributes.
      indent += " ";
      out.push_back(indent + line);
    }
  }
  return out;
}

bool SaveReadableXml(const pugi::xml_document& doc, const std::filesystem::path& fileName) {
  std::string error;
  if (!WriteFileReplacing(fileName, LinesToFileBytes(ReadableXmlLines(doc)), &error)) {
    PrjWarning("File error",
               "A error occurred when trying to create the file shown below. Error: " + error,
               "File: " + fileName.string());
    return false;
  }
  return true;
}

TStrings XMLStringList(const pugi::xml_document& doc) {
  const TStrings source = LibraryLines(doc);
  TStrings out;
  if (source.empty())
    return out;
  out.push_back(source[0]);
  for (std::size_t i = 1; i < source.size(); ++i) {
    const std::string& line = source[i];
    const auto lt = line.find('<');
    std::size_t b = 0;
    if (lt != std::string::npos && lt != 0) {
      const auto blank = line.find(' ', lt);
      // The column of the blank before the first attribute. A line whose "<" is at column 0 keeps
      // b at 0.
      b = blank == std::string::npos ? 0 : blank;
    }
    if (line.find("\" ") == std::string::npos) {
      out.push_back(line);
      continue;
    }
    std::size_t start = 0;
    bool firstPiece = true;
    while (true) {
      const auto cut = line.find("\" ", start);
      const std::string piece =
          line.substr(start, cut == std::string::npos ? std::string::npos : cut + 1 - start);
      out.push_back(firstPiece ? piece : std::string(b, ' ') + piece);
      firstPiece = false;
      if (cut == std::string::npos)
        break;
      // The next piece keeps its leading blank, which completes the alignment: in a line indented
      // by two, <Item A="1" B="2"> gives b = 7, and seven blanks plus that one put B at column 8,
      // under A.
      start = cut + 1;
    }
  }
  return out;
}
