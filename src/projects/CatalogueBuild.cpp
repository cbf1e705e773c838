// Building the project catalogue page.
#include "projects/CatalogueBuild.h"

#include "foundation/ColourFont.h"
#include "foundation/DateFunc.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "platform/Paths.h"
#include "projects/HtmlText.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <filesystem>
#include <set>

// Turns a file mask into a page held as a list of HTML lines: the mask becomes a sorted set of
// paths, each file is read whole and tested, and one that passes gets a numbered link and the
// paragraphs found in its head lines. The mask is passed by reference and the search text is
// global, so what the options dialog changes in them is used at once and outlives the call. Links
// written into the page are read back by the two functions at the end, which tell a file from the
// mask by the scheme.
std::string CatalogueSearchText;
TCatalogueHooks CatalogueHooks;

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

void AddHead(TStrings& page, const std::string& title) {
  TFont normal;
  ApplyFontSetting(cvFontNormal, &normal);
  const std::string font = "font-family: Arial, Helvetica, sans-serif; ";
  // The margin below comes before the margin above: heading("h1", 14, 8, 12) gives 14pt,
  // margin-bottom 8px and margin-top 12px.
  const auto heading = [&font](const char* tag, int pt, int below, int above) {
    return std::string(tag) + " {" + font + "font-size: " + std::to_string(pt) +
           "pt; margin-bottom: " + std::to_string(below) +
           "px; margin-top: " + std::to_string(above) +
           "px; text-align: center; font-weight: bold; padding: 0px;}";
  };
  page.push_back("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">");
  page.push_back("<HTML><HEAD><TITLE>" + HtmlEscape(title) + "</TITLE>");
  page.push_back("<STYLE TYPE=\"text/css\">");
  // The rules stand inside an HTML comment, opened here and closed after h4, so that a browser
  // without style support does not show them as text.
  page.push_back("<!--body{ background-color: " + ColourToRGBText(SettingColour(cvColourOther)) +
                 ";color: " + ColourToRGBText(normal.Color) + "; " + font + "font-size: 9pt;}");
  page.push_back("p {" + font + "font-size: 9pt; margin:0px; padding: 0px;}");
  page.push_back(heading("h1", 14, 8, 12));
  page.push_back(heading("h2", 12, 6, 10));
  page.push_back(heading("h3", 11, 6, 8));
  page.push_back(heading("h4", 10, 6, 6));
  page.push_back("-->");
  page.push_back("</STYLE>");
  page.push_back("</HEAD><BODY>");
}

// The paragraphs of one listed file, from its lines 4 to 16.
void AddFileLines(TStrings& page, const TStrings& lines) {
  for (std::size_t i = 3; i < lines.size() && i <= 15; ++i) {
    std::string line = lines[i];
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    // Quotes go before the tests below, so a line that opens with one can still be seen to begin
    // with "jt".
    std::erase(line, '"');
    if (const auto date = HeaderDateOfLine(line)) {
      if (line.find('=') != std::string::npos)
        page.push_back(
            (*date == THeaderDate::Started ? "<p>Project started: " : "<p>Last saved: ") +
            HtmlEscape(FreeTextValue(line)) + "</p>");
    } else if (line.starts_with("jt")) {
      // A field of the project as the project reads it, shown only when it has a value; any
      // other "jt" line as it stands.
      std::string value;
      const bool field = ProjectFieldOfLine(line, value) != 0;
      const auto open = line.find('[');
      const auto close = line.find("]=");
      // With "jt[Site]=  North", open is 2 and close is 7. If the line is no project field, the
      // value is cut from after "]=" and the paragraph reads "Site: North". A labelled line with
      // an empty value adds nothing.
      const bool labelled = open != std::string::npos && close != std::string::npos && close > open;
      if (labelled && !field)
        value = line.substr(close + 2);
      value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
      if (labelled && !value.empty())
        page.push_back("<p>" + HtmlEscape(line.substr(open + 1, close - open - 1) + ": " + value) +
                       "</p>");
      else if (!labelled && (!field || !value.empty()))
        page.push_back("<p>" + HtmlEscape(line) + "</p>");
    }
  }
}

} // namespace

std::vector<std::string> CatalogueFiles(const std::string& mask) {
  std::string patterns = mask;
  std::replace(patterns.begin(), patterns.end(), ';', ',');
  std::set<std::string> files;
  std::size_t from = 0;
  // For "a*.kvp;b*.kvp" the first piece ends at 6 and the second starts at 7; with no further
  // comma, from becomes 14, one past the size, which ends the loop.
  while (from <= patterns.size()) {
    const auto comma = patterns.find(',', from);
    const std::string item =
        Trim(patterns.substr(from, comma == std::string::npos ? comma : comma - from));
    from = comma == std::string::npos ? patterns.size() + 1 : comma + 1;
    if (item.empty())
      continue;
    const auto slash = item.find_last_of('/');
    // The folder keeps its slash, so "/x.kvp" gives "/" and not an empty folder. A pattern without
    // a slash is looked for in the current folder.
    const std::string folder =
        slash == std::string::npos ? std::string(".") : item.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? item : item.substr(slash + 1);
    std::vector<std::string> found;
    ListFiles(folder, pattern, found, true);
    for (const std::string& f : found) {
      std::error_code ec;
      // With the error code, a path that cannot be examined counts as no regular file instead of
      // throwing.
      if (!f.ends_with("~") && std::filesystem::is_regular_file(ToFsPath(f), ec))
        files.insert(f);
    }
  }
  return {files.begin(), files.end()};
}

TStrings BuildProjectCatalogue(const std::string& title, std::string& mask, bool ask) {
  TStrings page;
  AddHead(page, title);
  if (ask) {
    // A cancel leaves before the flash message is put up, so there is none to take down.
    if (CatalogueHooks.AskOptions && !CatalogueHooks.AskOptions(mask, CatalogueSearchText))
      return page;
  }
  PrjFlash("Please wait");
  const std::string search = UpperAscii(CatalogueSearchText);
  const std::vector<std::string> files = CatalogueFiles(mask);
  // Expanded only after the dialog, which may have edited the mask.
  const std::string fullMask = HtmlEscape(ExpandFileName(mask));
  page.push_back("<H2>Dravenko file summary produced " + HtmlEscape(TodayText()) + "</H2>");
  page.push_back("");
  page.push_back("<H3>File mask:  <A HREF=\"" + std::string(CatalogueMaskScheme) + fullMask +
                 "\">" + fullMask + "</A></H3>");
  page.push_back("");
  page.push_back("<P>Filter: " +
                 (search.empty()
                      ? std::string("None - all files catalogued")
                      : "Files containing \"" + HtmlEscape(CatalogueSearchText) + "\" only") +
                 "</P>");
  // The count is known only after the loop, so its place is kept as an index: an iterator would
  // not survive the lines added meanwhile.
  const std::size_t countAt = page.size();
  page.push_back("<HR>");
  page.push_back("");
  int listed = 0;
  if (files.empty()) {
    page.push_back("No files found");
    page.push_back("");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Progress counts the files looked at, including those skipped below, so it still reaches the
    // total.
    PrjSend(WM_SETPROGRESS, static_cast<std::intptr_t>(i + 1),
            static_cast<std::intptr_t>(files.size()));
    TStrings lines;
    if (!ReadFileLines(ToFsPath(files[i]), lines))
      continue;
    std::string text;
    for (const std::string& l : lines)
      text += l + "\n";
    // A file without "jt" anywhere in its text is passed over, whatever the mask says. Like an
    // unreadable file, it takes no number.
    if (text.find("jt") == std::string::npos)
      continue;
    if (!search.empty() && UpperAscii(text).find(search) == std::string::npos)
      continue;
    ++listed;
    const std::string name = std::filesystem::path(ToFsPath(files[i])).filename().string();
    page.push_back("<P>" + std::to_string(listed) + ": FILE: <B><A HREF=\"" +
                   HtmlEscape(FileLinkOfPath(files[i])) + "\">" + HtmlEscape(name) +
                   "</A></B></P>");
    AddFileLines(page, lines);
  }
  page.push_back("<HR>");
  page.insert(page.begin() + static_cast<std::ptrdiff_t>(countAt),
              "<P>" + std::to_string(listed) + " files found</P>");
  page.push_back("</BODY></HTML>");
  PrjKillFlash();
  return page;
}

// Only a file's path was percent-encoded when the page was built. The mask's link was not, so a
// "%" in it must stay as it is.
std::string CatalogueLinkMessage(const std::string& href) {
  if (href.starts_with(CatalogueFileScheme))
    return std::string(CatalogueFileScheme) +
           PercentDecode(href.substr(CatalogueFileScheme.size()));
  return href;
}

TCatalogueLink ReadCatalogueLink(const std::string& link) {
  // A file's path may hold the mask's scheme ("File mask: old/job.kvp"): its link opens the file.
  if (!link.starts_with(CatalogueFileScheme) && link.find(CatalogueMaskScheme) != std::string::npos)
    return {true, link.substr(link.find(':') + 1, 255)};
  constexpr std::size_t schemeLength = 7;
  return {false, link.size() > schemeLength ? TrimStr(link.substr(schemeLength)) : std::string()};
}
