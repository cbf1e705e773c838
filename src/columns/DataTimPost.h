// The design settings of a timber post or stud (section size, strength class, load duration,
// members, wet exposure) and the process-wide default that a new post starts from: the settings
// of the post designed last.
#pragma once

#include "columns/DataBaseCol.h"

#include <string>

class TTimPostData : public TBaseColData {
public:
  std::string TimbXP; // width b in mm, an expression text
  std::string TimdXP; // depth d in mm, an expression text
  int TimGradeNo = 0; // index in the timber grade list
  int TimK3idx = 0;   // load duration 0..3: long, medium, short, very short term
  int TimMembers = 0; // 0 load-sharing system, 1 to 4 members acting together
  bool TimLoadSharing = false;
  bool TimWet = false; // service class 3

  bool IsTimber() const override { return true; }
  // The base settings (not the owner number), then, from another post's settings, its own.
  void Assign(const TBaseColData* Source) override;
  void CopyDefault() override;
  // The default takes these settings without the notes.
  void MakeDefault() override;
};

// The default post settings, created on first call: 100 x 100, one member, details shown.
TTimPostData& DefaultTimPostData();
// Frees the default (at main window close); the next call creates it again.
void FreeDefaultTimPostData();
