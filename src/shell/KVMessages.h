// The numbers of the requests that item windows, editors, dialogs and design code send or post to
// the main window, and of the commands that items put into their output windows' menus: the rest
// of the request catalogue (foundation/GenMsg.h), and the whole catalogue joined and checked.
// Numbers are fixed: they travel between units and some are stored in menus; never renumber.
#pragma once

#include "foundation/GenMsg.h"
#include "projects/ProjectRequests.h"

#include <span>

// Platform messages that the main window also handles: end of a move or resize, files dropped,
// the platform's print request. They lie outside the interface's range.
inline constexpr unsigned WM_EXITSIZEMOVE = 562;
// Declared by hand and not as a row of KV_SHELL_REQUESTS, so it never reaches RequestCatalogue and
// neither build check below looks at it. The number is the platform's own and cannot be chosen
// here. If a platform header had already defined a macro of this name, the name would be replaced
// by a number before the declaration is read and this line would not compile.
inline constexpr unsigned WM_DROPFILES = 563;
// Like the two numbers above, this one has no row in the catalogue. Moving it into
// KV_SHELL_REQUESTS would stop the build, because the range check accepts only numbers from
// WM_KVFIRST to WM_KVLAST and the platform's numbers lie outside them.
inline constexpr unsigned WM_PRINT = 791;

// WM_IGNOREDnnnn: the main window takes the number and does nothing; WM_LOOKATACTIVEnnnn: it looks
// up the active item and does nothing with it; WM_CLOSEEDITORnnnn: sent, in their turn, when the
// main window closes the item editors, for editors this program does not have.
#define KV_SHELL_REQUESTS(X)                                                                       \
  X(WM_ITEMDUPLICATE, 2053, Main)                                                                  \
  X(WM_MAINTOFRONT, 2055, Main)                                                                    \
  X(WM_IGNORED2057, 2057, Main)                                                                    \
  X(WM_MAINGROWHEIGHT, 2058, Main)                                                                 \
  X(WM_SETFONTSETTING, 2059, Main)                                                                 \
  X(WM_OLEHINTCHANGED, 2060, NoHandler)                                                            \
  X(WM_CLOSEEDITOR2062, 2062, NoHandler)                                                           \
  X(WM_CLOSEEDITOR2063, 2063, NoHandler)                                                           \
  X(WM_CLOSEEDITOR2064, 2064, NoHandler)                                                           \
  X(WM_CLOSEBEAMEDIT, 2065, Main)                                                                  \
  X(WM_CLOSEMAIN, 2066, Main)                                                                      \
  X(WM_CLOSEPOSTEDIT, 2067, Main)                                                                  \
  X(WM_CLOSECOLUMNEDIT, 2068, Main)                                                                \
  X(WM_CLOSESTLCHECK, 2069, Main)                                                                  \
  X(WM_CLOSETEXTEDITOR, 2070, Main)                                                                \
  X(WM_TEXTPAGECONVERT, 2073, Main)                                                                \
  X(WM_ITEMCOPY, 2075, Main)                                                                       \
  X(WM_IGNORED2076, 2076, Main)                                                                    \
  X(WM_COPYVIEWERTEXT, 2077, Main)                                                                 \
  X(WM_COPYVIEWERRTF, 2078, Main)                                                                  \
  X(WM_COPYVIEWERSOURCE, 2079, Main)                                                               \
  X(WM_ITEMCUT, 2080, Main)                                                                        \
  X(WM_IGNORED2083, 2083, Main)                                                                    \
  X(WM_EXPANDACTIVE, 2087, Main)                                                                   \
  X(WM_IGNORED2088, 2088, Main)                                                                    \
  X(WM_VIEWEREXPORTHTML, 2089, NoHandler)                                                          \
  X(WM_LISTSECTIONNAMESA, 2092, Main)                                                              \
  X(WM_LISTSECTIONNAMESB, 2093, Main)                                                              \
  X(WM_LISTCHECKSECTIONS, 2094, Main)                                                              \
  X(WM_GETPRJMGR, 2101, Main)                                                                      \
  X(WM_GETTEXTEDITOR, 2104, Main)                                                                  \
  X(WM_FOCUSDLGCONTROL, 2106, OwnWindow)                                                           \
  X(WM_OUTPUTFONTSMALLER, 2107, Main)                                                              \
  X(WM_OUTPUTFONTLARGER, 2108, Main)                                                               \
  X(WM_FORCEGRIDCELLEDIT, 2109, OwnWindow)                                                         \
  X(WM_GETACTIVEWINNO, 2110, Main)                                                                 \
  X(WM_GETAUTOOW, 2112, Main)                                                                      \
  X(WM_LISTREACTIONSOURCES, 2113, Main)                                                            \
  X(WM_GETBMSFPRINTWITHLOADS, 2114, NoHandler)                                                     \
  X(WM_GETBMAT, 2115, Main)                                                                        \
  X(WM_GETBEAMPICTURE2, 2119, Main)                                                                \
  X(WM_GETBEAMDATA, 2120, Main)                                                                    \
  X(WM_LISTBEAMSBEFORE, 2121, Main)                                                                \
  X(WM_GETBEAMLOADCOUNT, 2122, Main)                                                               \
  X(WM_GETBEAMPICTURE1, 2123, Main)                                                                \
  X(WM_GETBEAMLOADS, 2124, Main)                                                                   \
  X(WM_GETBEAMLOADNOTES, 2125, Main)                                                               \
  X(WM_GETCALCITEM, 2128, Main)                                                                    \
  X(WM_GETCANCLOSE, 2129, OwnWindow)                                                               \
  X(WM_GETLHCANTLEN, 2131, Main)                                                                   \
  X(WM_GETRHCANTLEN, 2132, Main)                                                                   \
  X(WM_GETITEMCAPTION, 2133, Main)                                                                 \
  X(WM_GETCHARTBMAT, 2134, Main)                                                                   \
  X(WM_GETCHARTSFAT, 2135, Main)                                                                   \
  X(WM_GETCOLUMNDATAOF, 2136, Main)                                                                \
  X(WM_GETCOLUMNLOADCOUNT, 2137, Main)                                                             \
  X(WM_GETCOLUMNPICTURE, 2138, Main)                                                               \
  X(WM_GETCOLUMNDATA, 2139, Main)                                                                  \
  X(WM_GETCOLUMNLOADS, 2140, Main)                                                                 \
  X(WM_IGNORED2141, 2141, Main)                                                                    \
  X(WM_IGNORED2143, 2143, Main)                                                                    \
  X(WM_GETMAXBMAT, 2146, Main)                                                                     \
  X(WM_GETSFAT, 2147, Main)                                                                        \
  X(WM_GETBEAMFAILMSG, 2153, Main)                                                                 \
  X(WM_GETSECCLASSNAME, 2155, Main)                                                                \
  X(WM_GETSECCLASSNAME2, 2156, Main)                                                               \
  X(WM_GETITEM, 2164, Main)                                                                        \
  X(WM_GETCLIPBOARDITEMNAME, 2165, Main)                                                           \
  X(WM_LISTALLITEMS, 2167, Main)                                                                   \
  X(WM_GETACTIVEITEMID, 2168, Main)                                                                \
  X(WM_GETLOADDIAGPRINTWITHLOADS, 2169, NoHandler)                                                 \
  X(WM_GETPROJECTDLFLAG, 2170, Main)                                                               \
  X(WM_GETBEAMLOCATION, 2171, Main)                                                                \
  X(WM_GETR1FACTMIN, 2172, Main)                                                                   \
  X(WM_GETR2FACTMIN, 2173, Main)                                                                   \
  X(WM_GETOLEPICTURE, 2175, Main)                                                                  \
  X(WM_GETPOINTLOADCOUNT, 2178, Main)                                                              \
  X(WM_GETPLPERCENT, 2179, Main)                                                                   \
  X(WM_GETPOINTLOAD, 2180, Main)                                                                   \
  X(WM_GETPRINTBMSF, 2181, Main)                                                                   \
  X(WM_GETPRINTLOADDIAG, 2182, Main)                                                               \
  X(WM_GETPROJECTFIELD, 2183, Main)                                                                \
  X(WM_GETPROJECTFIELDNAME, 2184, Main)                                                            \
  X(WM_PROJECTDETAILS, 2185, Main)                                                                 \
  X(WM_GETITEMLINE, 2186, Main)                                                                    \
  X(WM_LISTITEMSRENUMBERED, 2187, Main)                                                            \
  X(WM_GETPROGRAMTITLE, 2188, Main)                                                                \
  X(WM_GETPROGRAMVERSION, 2189, Main)                                                              \
  X(WM_GETPROJECTNAME, 2190, Main)                                                                 \
  X(WM_GETPRTPRJOPS, 2192, Main)                                                                   \
  X(WM_GETR1BYDURATION, 2206, Main)                                                                \
  X(WM_GETR2BYDURATION, 2207, Main)                                                                \
  X(WM_GETKINDCAPTION, 2208, Main)                                                                 \
  X(WM_IGNORED2213, 2213, Main)                                                                    \
  X(WM_GETBEAMSPAN, 2214, Main)                                                                    \
  X(WM_GETSTLCOLUMNDATA, 2219, Main)                                                               \
  X(WM_LISTSTLCOLUMNS, 2220, Main)                                                                 \
  X(WM_GETCOLSUMSTRESS, 2224, Main)                                                                \
  X(WM_STLBEAMAUTOSELECT, 2225, Main)                                                              \
  X(WM_LISTSTLBEAMS, 2226, Main)                                                                   \
  X(WM_GETSTLBEAMBEARINGS, 2227, Main)                                                             \
  X(WM_GETSTLBEAMDATA, 2229, Main)                                                                 \
  X(WM_GETSTLGRADE, 2230, NoHandler)                                                               \
  X(WM_GETRESTCOND, 2231, Main)                                                                    \
  X(WM_GETTHISSTL, 2232, Main)                                                                     \
  X(WM_GETNOOFSECS, 2233, Main)                                                                    \
  X(WM_GETSECTIONTABLE2, 2234, Main)                                                               \
  X(WM_GETSECTIONTABLE3, 2235, Main)                                                               \
  X(WM_GETSECTIONTABLE1, 2236, Main)                                                               \
  X(WM_GETSTLSECDEPTH, 2237, Main)                                                                 \
  X(WM_GETSTLSECINDEX, 2238, Main)                                                                 \
  X(WM_GETSTLSECNAME, 2239, Main)                                                                  \
  X(WM_GETSTLSECWIDTH, 2240, Main)                                                                 \
  X(WM_GETGRADECLASSNAME, 2241, Main)                                                              \
  X(WM_GETGRADECLASSNAME2, 2242, Main)                                                             \
  X(WM_GETTIMBEAMBEARINGS, 2244, Main)                                                             \
  X(WM_GETTIMBEAMDATA, 2245, Main)                                                                 \
  X(WM_GETTIMBEAMDEPTH, 2246, Main)                                                                \
  X(WM_IGNORED2247, 2247, Main)                                                                    \
  X(WM_LISTTIMBERGRADES, 2248, Main)                                                               \
  X(WM_GETPCOMP, 2249, Main)                                                                       \
  X(WM_GETPCOMPLINE, 2250, Main)                                                                   \
  X(WM_GETTIMBEAMNAME, 2251, Main)                                                                 \
  X(WM_GETTIMBERGRADE, 2252, Main)                                                                 \
  X(WM_GETTIMBEAMNETWIDTH, 2253, Main)                                                             \
  X(WM_GETTIMBEAMOAWIDTH, 2254, Main)                                                              \
  X(WM_GETVALIDPRTOPS, 2257, Main)                                                                 \
  X(WM_GETITEMWINNO, 2260, Main)                                                                   \
  X(WM_LOOKATACTIVE2263, 2263, Main)                                                               \
  X(WM_COPYDISPLINES, 2264, Main)                                                                  \
  X(WM_IGNORED2265, 2265, Main)                                                                    \
  X(WM_GETACTIVEEXPANDED, 2266, NoHandler)                                                         \
  X(WM_ITEMIDCHANGED, 2267, OwnWindow)                                                             \
  X(WM_MAINMAXIMIZE, 2270, Main)                                                                   \
  X(WM_ITEMMOVEDOWN, 2272, Main)                                                                   \
  X(WM_ITEMMOVEUP, 2273, Main)                                                                     \
  X(WM_SHOWNEXTITEM, 2274, Main)                                                                   \
  X(WM_ITEMCHANGED, 2275, Main)                                                                    \
  X(WM_IGNORED2276, 2276, Main)                                                                    \
  X(WM_RESETSPLITTER, 2278, Main)                                                                  \
  X(WM_IGNORED2279, 2279, Main)                                                                    \
  X(WM_ITEMPASTE, 2282, Main)                                                                      \
  X(WM_PRINTBMDIAG, 2284, Main)                                                                    \
  X(WM_IGNORED2286, 2286, Main)                                                                    \
  X(WM_PRINTOPENINGDIAG, 2287, Main)                                                               \
  X(WM_PRINTACTIVE, 2290, MenuCommand)                                                             \
  X(WM_ASSIGNITEMIDS, 2292, Main)                                                                  \
  X(WM_PRJMGRCHANGEFONT, 2293, Main)                                                               \
  X(WM_PRJMGRDBLCLICK, 2294, Main)                                                                 \
  X(WM_PRJMGRSELECTITEM, 2295, Main)                                                               \
  X(WM_REFRESHACTIVE, 2303, Main)                                                                  \
  X(WM_LISTALLITEMS2, 2306, Main)                                                                  \
  X(WM_LOADUTPTEXT, 2308, MenuCommand)                                                             \
  X(WM_SAVEMAINSETTINGS, 2309, Main)                                                               \
  X(WM_FILESAVE, 2310, Main)                                                                       \
  X(WM_LOOKATACTIVE2312, 2312, Main)                                                               \
  X(WM_IGNORED2313, 2313, Main)                                                                    \
  X(WM_IGNORED2314, 2314, Main)                                                                    \
  X(WM_SETAUTOOW, 2318, Main)                                                                      \
  X(WM_FONTSHELPERA, 2320, Main)                                                                   \
  X(WM_FONTSHELPERB, 2321, Main)                                                                   \
  X(WM_SETBEAMLOCATION, 2325, Main)                                                                \
  X(WM_SETPRINTBMSF, 2327, Main)                                                                   \
  X(WM_SETPRINTLOADDIAG, 2328, Main)                                                               \
  X(WM_SETPRTPRJOPS, 2330, Main)                                                                   \
  X(WM_SETSCRIPTERVARS, 2331, Main)                                                                \
  X(WM_SETBEAMSPAN, 2332, Main)                                                                    \
  X(WM_SETSTLSECTION, 2335, Main)                                                                  \
  X(WM_SETNOOFSECS, 2336, Main)                                                                    \
  X(WM_SETITEMKIND, 2338, Main)                                                                    \
  X(WM_SHOWBMSFDIAG, 2339, MenuCommand)                                                            \
  X(WM_SHOWITEM, 2344, Main)                                                                       \
  X(WM_SHOWLOADDIAG, 2345, MenuCommand)                                                            \
  X(WM_SHOWLOADS, 2346, MenuCommand)                                                               \
  X(WM_ITEMCOPIED, 2347, Main)                                                                     \
  X(WM_SHOWSTEEL, 2350, MenuCommand)                                                               \
  X(WM_SHOWANALYSIS, 2351, Main)                                                                   \
  X(WM_TOGGLEDETAILS, 2353, Main)                                                                  \
  X(WM_SHOWTIMANALYSIS, 2354, Main)                                                                \
  X(WM_SHOWDETAILED, 2355, Main)                                                                   \
  X(WM_SHOWSUMMARYONLY, 2356, Main)                                                                \
  X(WM_SHOWTIMBER, 2357, MenuCommand)                                                              \
  X(WM_FOCUSVIEWER, 2358, Main)                                                                    \
  X(WM_RELOADEDITDLG, 2360, OwnWindow)                                                             \
  X(WM_STEELCHECK, 2361, Main)                                                                     \
  X(WM_TILEALL, 2362, Main)                                                                        \
  X(WM_PRJMGREXPAND, 2364, Main)                                                                   \
  X(WM_RESTOREACTIVE, 2365, Main)                                                                  \
  X(WM_SETUPDONE, 2367, Main)                                                                      \
  X(WM_VIEWERACTIVATED, 2368, Main)                                                                \
  X(WM_SAVEVIEWERRECT, 2369, Main)                                                                 \
  X(WM_CLEARPROJECTFILE, 2370, Main)

// First use of the list: KV_DECLARE_REQUEST is applied to each row's name, number and answer.
// RequestCatalogue expands the same list again, so a request added as one row is both declared and
// checked, and the two cannot drift apart. There is no semicolon here, so each expansion has to
// bring its own. Inside the list every row but the last must end in a backslash; a line comment
// after a row would swallow all the rows that follow, because lines are joined before comments are
// removed.
KV_SHELL_REQUESTS(KV_DECLARE_REQUEST)

// The whole catalogue, one row per declared request.
struct TRequestRow {
  // Points to a string literal made from the row's own spelling, such as "WM_ITEMDUPLICATE", so it
  // lives as long as the program and nobody frees it. The two checks below do not read it; it lets
  // code that holds a row tell which request it is.
  const char* Name;
  // The only field that the checks compare, against the other rows and against the range. It comes
  // straight from the list and is unsigned like the template parameter that carries it into a
  // build error, so it gets there without conversion.
  unsigned Number;
  // The list above uses four values: Main, NoHandler, OwnWindow and MenuCommand. A word that is no
  // enumerator of TRequestAnswer does not compile, but a valid word on the wrong row passes,
  // because neither check looks at this field. Changing who answers a request therefore means
  // changing its row by hand.
  TRequestAnswer Answer;
};

// Turns X(WM_ITEMDUPLICATE, 2053, Main) into TRequestRow{"WM_ITEMDUPLICATE", 2053,
// TRequestAnswer::Main} and a comma. The values are placed by position, so the order here must
// follow the order of the struct's fields. The comma in the macro separates the rows and also
// joins the three lists, which stand in the array with nothing between them; the one left after
// the last row is allowed in a braced list. The # operator takes the name as spelled, even if a
// macro of that name exists.
#define KV_REQUEST_ROW(Name, Number, Answer) TRequestRow{#Name, Number, TRequestAnswer::Answer},
// clang-format off
inline constexpr TRequestRow RequestCatalogue[] = {
    KV_FOUNDATION_REQUESTS(KV_REQUEST_ROW)
    KV_PROJECT_REQUESTS(KV_REQUEST_ROW)
    KV_SHELL_REQUESTS(KV_REQUEST_ROW)
};
// clang-format on
#undef KV_REQUEST_ROW

// The first row whose number an earlier row already has, or nullptr when every number is used once.
constexpr const TRequestRow* FirstReusedRequestNumber(std::span<const TRequestRow> Rows) {
  // Each row is compared with all the rows before it, and the later of the two is returned. For
  // the numbers 2053, 2055, 2053 the match is found at i = 2 and j = 0, so the third row comes
  // back. In RequestCatalogue the foundation rows come first, then the project rows, then those
  // above, so a clash between two lists names the row of the later list. The work grows with the
  // square of the count: 400 rows take up to 79,800 comparisons, all done while compiling, where
  // compilers limit the number of steps.
  for (std::size_t i = 0; i < Rows.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (Rows[j].Number == Rows[i].Number)
        return &Rows[i];
  // Reached only when every pair has been compared. An empty span and a single row end here too,
  // since the inner loop then has nothing to compare. The result is either null or a pointer into
  // the caller's rows, so it must be tested before use and must not outlive those rows.
  return nullptr;
}

// The first row whose number lies outside WM_KVFIRST to WM_KVLAST, or nullptr.
constexpr const TRequestRow* FirstRequestOutOfRange(std::span<const TRequestRow> Rows) {
  // The loop variable has to be a reference: the function returns its address, and with a copy
  // that would be the address of a local that is gone after the return. Both ends of the range are
  // allowed, so a number equal to WM_KVFIRST or WM_KVLAST passes. The rows are tested in catalogue
  // order and the search stops at the first one outside, so later ones show up only once that one
  // has a number inside the range.
  for (const TRequestRow& r : Rows)
    if (r.Number < WM_KVFIRST || r.Number > WM_KVLAST)
      return &r;
  // Also the answer for an empty span. As with the other search, null means that no row was found,
  // and the caller must not read through it.
  return nullptr;
}

// A new request on a number already in use would silently take over the other's handler or
// posted message: take an unused number inside the range instead. The build then stops "in
// instantiation of" the check below with the number as its argument.
template <bool Fault, unsigned Number> struct TRequestNumberDeclaredTwice {
  // The condition has to depend on a template parameter. It is then judged only when the template
  // is instantiated with real arguments, while a plain false could stop every build that includes
  // this header. The message must be a fixed literal and cannot contain the number, which is why
  // Number is a template parameter although the body never uses it: a second row on 2053 would
  // name TRequestNumberDeclaredTwice<true, 2053>.
  static_assert(!Fault, "a request number is declared twice: the number is the second argument "
                        "of TRequestNumberDeclaredTwice above");
};
// Works like the template above but is a type of its own, so that the name in the build error
// already tells which rule was broken. The messages of both refer to the number as the second
// argument, so the order of the parameters must stay as it is.
template <bool Fault, unsigned Number> struct TRequestNumberOutsideTheRange {
  // With Fault false this holds and the struct is an ordinary empty class, which is what the
  // sizeof check at the end needs. The text names the template, so renaming the template means
  // changing the text as well.
  static_assert(!Fault, "a request number lies outside WM_KVFIRST to WM_KVLAST: the number is the "
                        "second argument of TRequestNumberOutsideTheRange above");
};
// Being constexpr, this makes the compiler run the search. A constexpr pointer may only point to
// an object with static storage, which RequestCatalogue has as a namespace-scope array; a pointer
// into a local or temporary array would be refused here. Being inline, it is one and the same
// variable in all units that include the header.
inline constexpr const TRequestRow* ReusedRequestRow = FirstReusedRequestNumber(RequestCatalogue);
// Searched on its own and not only when the first search finds nothing, so a catalogue that breaks
// both rules gets both errors in one build. A number outside the range that is also used twice is
// caught by each search.
inline constexpr const TRequestRow* OutOfRangeRequestRow = FirstRequestOutOfRange(RequestCatalogue);
// Becomes the Fault argument of the check below. It is kept apart from the number because no
// number can serve as a sign for "none found": the 0 used on the next line is only a filler.
inline constexpr bool RequestNumberReused = ReusedRequestRow != nullptr;
// The test before the arrow is essential. In a sound catalogue the pointer is null, and reading
// through null is not allowed in a constant expression, so without the test the build would stop
// exactly when nothing is wrong. The 0 then goes with Fault = false, where the template ignores
// it.
inline constexpr unsigned ReusedRequestNumber = RequestNumberReused ? ReusedRequestRow->Number : 0;
// True when at least one row lies outside the range; it does not tell how many there are.
inline constexpr bool RequestOutOfRange = OutOfRangeRequestRow != nullptr;
// Follows the same pattern as ReusedRequestNumber: the row is read only when there is one, and
// otherwise 0 is passed on. Only the first offending row is named, so after several wrong numbers
// each build reports the next one.
inline constexpr unsigned OutOfRangeNumber = RequestOutOfRange ? OutOfRangeRequestRow->Number : 0;
// Taking sizeof needs the complete class, and that forces the template to be instantiated and its
// inner static_assert to be judged. Merely naming the type, for instance in an alias, would not do
// so and the check would pass unnoticed. The outer assertion never fails by itself, because even
// an empty class has a size of at least 1.
static_assert(sizeof(TRequestNumberDeclaredTwice<RequestNumberReused, ReusedRequestNumber>));
// A separate statement, so that a failure of the check above does not keep this one from being
// judged. Both stand at namespace scope in the header, so every unit that includes it repeats
// them, and a bad row stops the build wherever the catalogue is used.
static_assert(sizeof(TRequestNumberOutsideTheRange<RequestOutOfRange, OutOfRangeNumber>));
