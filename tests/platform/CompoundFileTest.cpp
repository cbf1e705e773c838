// Compound files through libgsf: what is written reads back whole, and bad input is refused.
#include "platform/CompoundFile.h"

#include "support/TestData.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TCompoundElement Stream(const std::string& name, const std::string& bytes) {
  TCompoundElement e;
  e.Name = name;
  e.Bytes = bytes;
  return e;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

} // namespace

TEST(CompoundFile, StreamsAndStoragesReadBackByteForByte) {
  // A stream larger than the small-block limit (4096) takes the other allocation path.
  const std::string big(10000, 'x');
  const std::string binary("\0\xff\r\n\x01", 5);
  TCompoundElement storage;
  storage.Name = "Sub";
  storage.IsStorage = true;
  storage.Children = {Stream("Inner", "inner bytes")};
  const std::vector<TCompoundElement> root = {Stream("Titles", "a\r\nb\r\n"), Stream("0", big),
                                              Stream("1", binary), Stream("Empty", ""), storage};

  const std::string bytes = BuildCompoundBytes(root);
  ASSERT_TRUE(HasCompoundSignature(bytes));
  const std::vector<TCompoundElement> back = ParseCompoundBytes(bytes);
  ASSERT_EQ(back.size(), root.size());
  for (const auto& want : root) {
    const auto it = std::find_if(back.begin(), back.end(),
                                 [&](const TCompoundElement& e) { return e.Name == want.Name; });
    ASSERT_NE(it, back.end()) << want.Name;
    EXPECT_EQ(it->IsStorage, want.IsStorage) << want.Name;
    EXPECT_EQ(it->Bytes, want.Bytes) << want.Name;
    ASSERT_EQ(it->Children.size(), want.Children.size()) << want.Name;
  }
  const auto sub = std::find_if(back.begin(), back.end(),
                                [](const TCompoundElement& e) { return e.Name == "Sub"; });
  EXPECT_EQ(sub->Children[0].Name, "Inner");
  EXPECT_EQ(sub->Children[0].Bytes, "inner bytes");
}

TEST(CompoundFile, StorageReplacesStreamsByNameWithoutRegardToCase) {
  kvtest::TempDir dir;
  const auto file = dir / "lib.kvhl";
  TCompoundStorage created = TCompoundStorage::Create(file);
  created.WriteStream("Titles", "one\r\n");
  created.WriteStream("Keep", "untouched");
  created.Commit();
  ASSERT_TRUE(IsCompoundFile(file));

  TCompoundStorage opened = TCompoundStorage::Open(file);
  EXPECT_TRUE(opened.HasStream("TITLES"));
  opened.WriteStream("titles", "two\r\n");
  opened.Commit();

  const TCompoundStorage again = TCompoundStorage::Open(file);
  EXPECT_EQ(again.ElementNames().size(), 2u);
  EXPECT_EQ(again.ReadStream("Titles"), "two\r\n");
  EXPECT_EQ(again.ReadStream("keep"), "untouched");
  EXPECT_THROW(again.ReadStream("missing"), ECompoundFile);
}

TEST(CompoundFile, RefusesBadNamesAndFilesThatAreNotCompoundFiles) {
  kvtest::TempDir dir;
  TCompoundStorage storage = TCompoundStorage::Create(dir / "x");
  EXPECT_THROW(storage.WriteStream(std::string(32, 'n'), "x"), ECompoundFile);
  EXPECT_THROW(storage.WriteStream("", "x"), ECompoundFile);
  EXPECT_NO_THROW(storage.WriteStream(std::string(31, 'n'), "x"));

  const std::string valid = BuildCompoundBytes({Stream("Titles", "t\r\n")});
  const struct {
    const char* Name;
    std::string Bytes;
  } bad[] = {
      {"text", "plain text, not a compound file"},
      {"empty", ""},
      {"signature only", valid.substr(0, 8) + std::string(600, '\xee')},
      {"truncated", valid.substr(0, 700)},
  };
  for (const auto& c : bad) {
    const auto file = dir / c.Name;
    WriteBytes(file, c.Bytes);
    EXPECT_FALSE(IsCompoundFile(file)) << c.Name;
    EXPECT_THROW(TCompoundStorage::Open(file), ECompoundFile) << c.Name;
  }
  EXPECT_FALSE(IsCompoundFile(dir / "missing"));
  EXPECT_THROW(TCompoundStorage::Open(dir / "missing"), ECompoundFile);
}
