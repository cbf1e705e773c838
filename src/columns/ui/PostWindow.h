// The timber post's output window: its page (the details or the summary, with the flag line), its
// hint, its help topic and its own menu and popup commands under the menu name "&Timber".
#pragma once

class TKVTimberPost;
class TMainWin;
class TViewer;

// The post's commands after the window's fixed ones: Edit, Print and the switch to the other view
// (the summary while the details show, else the details).
void AddPostCommands(TViewer& Viewer, bool ShowDetails);

// Shows Post in the output window of its number, made when there is none.
void ShowPostWindow(TMainWin& Main, TKVTimberPost& Post, bool BringToFront);
