// The numbers of the main-window requests that the project model, its dialogs and its text and
// page windows send or post. Declared here, the lowest library that sends them, so that the
// shell's full list (shell/KVMessages.h) and every sender share one declaration of each.
#pragma once

#include "foundation/GenMsg.h" // WM_PROJECTMODIFIED

inline constexpr unsigned WM_CLOSEITEMWINDOW = 2082;
inline constexpr unsigned WM_EDITACTIVEITEM = 2084;
inline constexpr unsigned WM_PRTPRJLISTCHANGED = 2085;
inline constexpr unsigned WM_GETBEAMEDITDLG = 2098;
inline constexpr unsigned WM_GETPOSTEDITDLG = 2099;
inline constexpr unsigned WM_GETCOLUMNEDITDLG = 2102;
inline constexpr unsigned WM_GETSTLCHECKDLG = 2103;
inline constexpr unsigned WM_GETITEMWINDOW = 2105;
inline constexpr unsigned WM_GETCLIENTHEIGHT = 2149;
inline constexpr unsigned WM_GETCLIENTWIDTH = 2150;
inline constexpr unsigned WM_GETPROJECTFILE = 2191;
inline constexpr unsigned WM_GETR1TOTAL = 2196;
inline constexpr unsigned WM_GETR1DEAD = 2197;
inline constexpr unsigned WM_GETR1LIVE = 2199;
inline constexpr unsigned WM_GETR2TOTAL = 2201;
inline constexpr unsigned WM_GETR2DEAD = 2202;
inline constexpr unsigned WM_GETR2LIVE = 2204;
inline constexpr unsigned WM_GETLINKLINES = 2243;
inline constexpr unsigned WM_GETCORETEXT = 2258;
inline constexpr unsigned WM_SAVEHTMLVIEWERRECT = 2262;
inline constexpr unsigned WM_OPENFROMCATALOGUE = 2281;
inline constexpr unsigned WM_PRJMGRUPDATE = 2296;
inline constexpr unsigned WM_PROJECTSAVED = 2299;
inline constexpr unsigned WM_VIEWERCOMMAND = 2300;
inline constexpr unsigned WM_REBUILDREOPEN = 2302;
inline constexpr unsigned WM_SHOWDLMODE = 2305;
inline constexpr unsigned WM_SAVEUTPTEXT = 2311;
inline constexpr unsigned WM_OLEIDCHANGED = 2326;
inline constexpr unsigned WM_SETLINKLINES = 2337;
inline constexpr unsigned WM_REDISPLAYITEM = 2343;
inline constexpr unsigned WM_SETPROGRESS = 2366;
