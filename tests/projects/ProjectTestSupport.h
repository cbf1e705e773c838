// Shared set-up for the project model tests: a main window that answers the requests the model
// sends, a scripted dialog service, and a fresh project before each test.
#pragma once

#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "platform/SafeFile.h"
#include "projects/Brand.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "support/ScriptedDialogs.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

class FakeMainWindow : public TMainMsgHandler {
public:
  struct Msg {
    unsigned msg;
    std::intptr_t w, l;
  };
  std::vector<Msg> sent;
  std::map<unsigned, std::intptr_t> answers;
  std::map<std::pair<unsigned, std::intptr_t>, float> floats;

  std::intptr_t HandleMainMessage(unsigned m, std::intptr_t w, std::intptr_t l) override {
    sent.push_back({m, w, l});
    if (auto f = floats.find({m, w}); f != floats.end())
      return FloatResult(f->second);
    auto a = answers.find(m);
    return a == answers.end() ? 0 : a->second;
  }
  int Count(unsigned m) const {
    int n = 0;
    for (const Msg& s : sent)
      n += s.msg == m;
    return n;
  }
};

class ProjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    previous = SetMainWindow(&main);
    ProjectItems().ZapItems();
    ProjectItems().UserNotes.clear();
    ClearCmdLines();
    PrjInfo.Reset();
    ResetUniqueIds();
    Brand = BuildBrand(); // a test that plays a later version leaves the build's behind
    ConfigShared.UserInitials = "AB";
    SetFixedProjectClock("14 Dec 2026", "093015", " 9:30:15 a.m.");
    main.answers[WM_GETCLIENTWIDTH] = 1000;
    main.answers[WM_GETCLIENTHEIGHT] = 800;
  }
  void TearDown() override {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(previous);
    SetFixedProjectClock("", "", "");
  }
  // Loads a project file through the check step and the queue, as the Open command reads one
  // (without the Open command's refresh of every item that follows: kvtest::OpenAsTheProgramDoes).
  bool Load(const std::filesystem::path& file) {
    const bool ok = ProjectItems().LoadProjectFile(file);
    DispatchPostedMessages();
    return ok;
  }
  // Queues lines as a checked file would give them and processes them.
  void Feed(const TStrings& lines) {
    for (const std::string& l : lines)
      LineQueue.push_back(l);
    ProjectLoading = true;
    ProcessQueue();
    ProjectLoading = false;
    DispatchPostedMessages();
  }

  FakeMainWindow main;
  TMainMsgHandler* previous = nullptr;
  kvtest::ScriptedDialogs dialogs;
};

// A project that may hold OLE pages, whose saves a test may make fail at a step of its choice
// (the fault hook goes again after each test).
class OlePageProjectTest : public ProjectTest {
protected:
  void SetUp() override {
    ProjectTest::SetUp();
    RegisterOlePages();
  }
  void TearDown() override {
    SetReplaceFaultHook({});
    ProjectTest::TearDown();
  }
};
