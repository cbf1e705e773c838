// The numbers of the main-window requests that the project model, its dialogs and its text and
// page windows send or post: the project's rows of the request catalogue (foundation/GenMsg.h).
// Declared here, the lowest library that sends them, so that the shell's full list
// (shell/KVMessages.h) and every sender share one declaration of each.
#pragma once

#include "foundation/GenMsg.h"

// Each row gives a request's name, its number and a third word; the list declares nothing until a
// macro is passed in as X, so the same rows can be expanded again for another purpose without
// being retyped. Sender and receiver meet through the number, so it must stay unique, and changing
// one means rebuilding both sides. Rows run in ascending order from 2082 to 2366 with gaps, and
// WM_OLEIDCHANGED is the one row marked NoHandler instead of Main. Every row but the last ends in
// a backslash; a // comment inside the list would swallow the rows below it.
#define KV_PROJECT_REQUESTS(X)                                                                     \
  X(WM_CLOSEITEMWINDOW, 2082, Main)                                                                \
  X(WM_EDITACTIVEITEM, 2084, Main)                                                                 \
  X(WM_PRTPRJLISTCHANGED, 2085, Main)                                                              \
  X(WM_GETBEAMEDITDLG, 2098, Main)                                                                 \
  X(WM_GETPOSTEDITDLG, 2099, Main)                                                                 \
  X(WM_GETCOLUMNEDITDLG, 2102, Main)                                                               \
  X(WM_GETSTLCHECKDLG, 2103, Main)                                                                 \
  X(WM_GETITEMWINDOW, 2105, Main)                                                                  \
  X(WM_GETCLIENTHEIGHT, 2149, Main)                                                                \
  X(WM_GETCLIENTWIDTH, 2150, Main)                                                                 \
  X(WM_GETPROJECTFILE, 2191, Main)                                                                 \
  X(WM_GETR1TOTAL, 2196, Main)                                                                     \
  X(WM_GETR1DEAD, 2197, Main)                                                                      \
  X(WM_GETR1LIVE, 2199, Main)                                                                      \
  X(WM_GETR2TOTAL, 2201, Main)                                                                     \
  X(WM_GETR2DEAD, 2202, Main)                                                                      \
  X(WM_GETR2LIVE, 2204, Main)                                                                      \
  X(WM_GETLINKLINES, 2243, Main)                                                                   \
  X(WM_GETCORETEXT, 2258, Main)                                                                    \
  X(WM_GETITEMKIND, 2259, Main)                                                                    \
  X(WM_SAVEHTMLVIEWERRECT, 2262, Main)                                                             \
  X(WM_OPENFROMCATALOGUE, 2281, Main)                                                              \
  X(WM_PRJMGRUPDATE, 2296, Main)                                                                   \
  X(WM_PROJECTSAVED, 2299, Main)                                                                   \
  X(WM_VIEWERCOMMAND, 2300, Main)                                                                  \
  X(WM_REBUILDREOPEN, 2302, Main)                                                                  \
  X(WM_SHOWDLMODE, 2305, Main)                                                                     \
  X(WM_SAVEUTPTEXT, 2311, Main)                                                                    \
  X(WM_OLEIDCHANGED, 2326, NoHandler)                                                              \
  X(WM_SETLINKLINES, 2337, Main)                                                                   \
  X(WM_REDISPLAYITEM, 2343, Main)                                                                  \
  X(WM_SETPROGRESS, 2366, Main)

// Hands each row to KV_DECLARE_REQUEST, so the first becomes
// KV_DECLARE_REQUEST(WM_CLOSEITEMWINDOW, 2082, Main). Nothing is put between the rows, so that
// macro has to yield a complete declaration by itself. It must be known at this line rather than
// where the list is defined, which is why GenMsg.h is included first. KV_PROJECT_REQUESTS stays
// defined afterwards, so a file including this header can expand the rows again with a macro of
// its own.
KV_PROJECT_REQUESTS(KV_DECLARE_REQUEST)
