// Compound files through libgsf: what is written reads back whole, and bad input is refused.
#include "platform/CompoundFile.h"

#include "support/TestData.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Makes a stream element in memory. Only the name and the bytes are set, so whatever marks an
// element as a storage keeps its default.
TCompoundElement Stream(const std::string& name, const std::string& bytes) {
  TCompoundElement e;
  e.Name = name;
  e.Bytes = bytes;
  return e;
}

// The stream's destructor flushes and closes the file on return, so a caller can open it by path
// straight afterwards.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

} // namespace

TEST(CompoundFile, StreamsAndStoragesReadBackByteForByte) {
  // A stream larger than the small-block limit (4096) takes the other allocation path.
  const std::string big(10000, 'x');
  // The length is given because the text starts with a NUL: built from the literal alone, the
  // string would be empty and the case would test nothing.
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
  // Elements are looked up by name, so the order in which they come back is not part of the check.
  // With equal counts and distinct names, finding each wanted one also rules out extra ones.
  for (const auto& want : root) {
    const auto it = std::find_if(back.begin(), back.end(),
                                 [&](const TCompoundElement& e) { return e.Name == want.Name; });
    // This has to stop the test, since the iterator is dereferenced on the next lines.
    ASSERT_NE(it, back.end()) << want.Name;
    EXPECT_EQ(it->IsStorage, want.IsStorage) << want.Name;
    EXPECT_EQ(it->Bytes, want.Bytes) << want.Name;
    // Also guards the index into the children of "Sub" after the loop: a missing child ends the
    // test here.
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

  // A second object reads the file anew, so what it finds has gone through Commit and the disk.
  TCompoundStorage opened = TCompoundStorage::Open(file);
  EXPECT_TRUE(opened.HasStream("TITLES"));
  opened.WriteStream("titles", "two\r\n");
  opened.Commit();

  const TCompoundStorage again = TCompoundStorage::Open(file);
  // Two elements, not three: "titles" took the place of "Titles" instead of being added beside it.
  EXPECT_EQ(again.ElementNames().size(), 2u);
  EXPECT_EQ(again.ReadStream("Titles"), "two\r\n");
  EXPECT_EQ(again.ReadStream("keep"), "untouched");
  EXPECT_THROW(again.ReadStream("missing"), ECompoundFile);
}

TEST(CompoundFile, RefusesBadNamesAndFilesThatAreNotCompoundFiles) {
  kvtest::TempDir dir;
  TCompoundStorage storage = TCompoundStorage::Create(dir / "x");
  // The limit lies between 31 and 32 characters, and both sides of it are tried. An empty name is
  // refused as well.
  EXPECT_THROW(storage.WriteStream(std::string(32, 'n'), "x"), ECompoundFile);
  EXPECT_THROW(storage.WriteStream("", "x"), ECompoundFile);
  EXPECT_NO_THROW(storage.WriteStream(std::string(31, 'n'), "x"));

  const std::string valid = BuildCompoundBytes({Stream("Titles", "t\r\n")});
  // Two rows begin with the true signature, one followed by filler and one cut off after 700
  // bytes. IsCompoundFile must refuse these too, so matching the first 8 bytes is not enough for
  // it.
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
  // A missing file is a plain "no" for IsCompoundFile, while Open reports it by throwing.
  EXPECT_FALSE(IsCompoundFile(dir / "missing"));
  EXPECT_THROW(TCompoundStorage::Open(dir / "missing"), ECompoundFile);
}

TEST(CompoundFile, NamesAreCountedInCharactersAsTheFileHoldsThem) {
  kvtest::TempDir dir;
  TCompoundStorage storage = TCompoundStorage::Create(dir / "names");
  std::string accents;
  for (int i = 0; i < 31; ++i)
    accents += "\u00e9"; // 31 characters, 62 bytes of UTF-8
  std::string faces;
  for (int i = 0; i < 16; ++i)
    faces += "\U0001F600"; // 16 characters beyond the basic plane: 32 code units in the file
  EXPECT_NO_THROW(storage.WriteStream(accents, "a"));
  // One more accent makes 32 characters. A limit counted in bytes would already have refused the
  // 31 before, which take 62.
  EXPECT_THROW(storage.WriteStream(accents + "\u00e9", "b"), ECompoundFile);
  EXPECT_THROW(storage.WriteStream(faces, "c"), ECompoundFile);
  // Each face takes 4 bytes of UTF-8, so substr(4) drops exactly one. The 15 left need 30 code
  // units and fit.
  EXPECT_NO_THROW(storage.WriteStream(faces.substr(4), "d"));
  // The two refused writes came before this, and the storage must still commit the accepted
  // streams.
  storage.Commit();
  const TCompoundStorage back = TCompoundStorage::Open(dir / "names");
  EXPECT_EQ(back.ReadStream(accents), "a");
  EXPECT_EQ(back.ReadStream(faces.substr(4)), "d");
}

TEST(CompoundFile, ARewriteKeepsTheClassOfTheRootStorage) {
  kvtest::TempDir dir;
  // A class id is 16 raw bytes; readable ones make a mismatch easy to see in the output.
  const std::string classId = "0123456789abcdef";
  WriteBytes(dir / "classed", BuildCompoundBytes({Stream("Titles", "t\r\n")}, classId));
  TCompoundStorage storage = TCompoundStorage::Open(dir / "classed");
  storage.WriteStream("0", "note\r\n");
  storage.Commit();
  // The file is read back raw, so the id compared is the one Commit left on disk and not one
  // remembered by the storage object.
  std::ifstream in(dir / "classed", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(CompoundRootClassId(bytes), classId);
}

TEST(CompoundFile, AFolderInThePlaceOfTheFileIsNamed) {
  kvtest::TempDir dir;
  std::filesystem::create_directory(dir / "Notes.kvhl");
  // A try block instead of EXPECT_THROW, because the message matters: it must give the folder's
  // path and say that it is a folder. ADD_FAILURE covers the case where nothing is thrown.
  try {
    TCompoundStorage::Open(dir / "Notes.kvhl");
    ADD_FAILURE() << "a folder opened as a compound file";
  } catch (const ECompoundFile& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "Notes.kvhl").string() + " is a folder"),
              std::string::npos)
        << e.what();
  }
  try {
    TCompoundStorage::Create(dir / "Notes.kvhl").Commit();
    ADD_FAILURE() << "a compound file written over a folder";
  } catch (const ECompoundFile& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "Notes.kvhl").string() + " is a folder"),
              std::string::npos)
        << e.what();
  }
  // The failed commit must not have removed or replaced the folder.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Notes.kvhl"));
}
