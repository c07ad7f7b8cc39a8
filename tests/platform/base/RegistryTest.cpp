/*
 * Exercises a registry that keeps its hives as REGEDIT4 text files, checking both what the Reg
 * functions return and the bytes they leave on disk. Tests either write through the functions and
 * inspect the file with FileText, or plant a hive with WriteFile and read it through the
 * functions. RegHivePath leads into the fixture's temporary root, so a test starts without hives
 * and has to make its own. Later tests pin down when a hive is parsed again, when its file is
 * replaced, how damage is reported, and that writers in several processes keep one another's
 * values.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/FileUtil.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "support/TempRoot.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempRoot;

// The expected file text in DwordsSurviveTheFile and MachineHiveIsReadOnly spells this path out
// again, so a change here must be made there too. Its spaces also show that key names may contain
// them.
constexpr std::u16string_view kKey = u"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate";
constexpr RegHive kUser = RegHive::CurrentUser;
constexpr RegHive kMachine = RegHive::LocalMachine;

// Reads the raw bytes past the Reg functions, so a test can check the form on disk and not just
// what the registry reports about itself.
std::string FileText(const fs::path& p) {
  std::string text;
  ReadWholeFile(p, text);
  return text;
}

// The parent folder is made first because ofstream does not create folders. The stream is a
// temporary, so it is closed and its bytes are handed over before the function returns; binary
// mode keeps line ends exactly as given.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class RegistryTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for every test, so hives written by one test are not
  // carried into the next.
  TempRoot root_;
};

TEST_F(RegistryTest, DwordsSurviveTheFile) {
  const std::vector<std::pair<std::u16string, DWORD>> cases = {
      {u"Zero", 0}, {u"Ten", 10}, {u"Max", 0xFFFFFFFF}, {u"", 0x12345678}};
  // All values are written before the first is read, so each write must also carry over the values
  // already in the hive.
  for (const auto& [name, value] : cases) ASSERT_EQ(RegWriteDword(kUser, kKey, name, value), 0u);
  for (const auto& [name, value] : cases) {
    // Starts at 1 so that the Zero case fails if the read reports success without storing
    // anything.
    DWORD read = 1;
    EXPECT_EQ(RegReadDword(kUser, kKey, name, read), 0u);
    EXPECT_EQ(read, value);
  }
  const std::string text = FileText(RegHivePath(kUser));
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tessaril\\Ovalyne QX21x w\\Quillmate]\n"), std::string::npos);
  // Numbers are written as eight lower-case hex digits, so 10 becomes 0000000a.
  EXPECT_NE(text.find("\"Ten\"=dword:0000000a\n"), std::string::npos);
  EXPECT_NE(text.find("@=dword:12345678\n"), std::string::npos);
}

TEST_F(RegistryTest, StringsSurviveTheFile) {
  // These values hold characters that could break a line-based, quoted format: quotes,
  // backslashes, line ends and a NUL, with quotes and a backslash in a name as well. The NUL case
  // passes its length of 3, since a string built from the pointer alone would stop after the a.
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"Empty", u""},
      {u"Plain", u"Quillmate"},
      {u"Escapes", u"C:\\Path \"quoted\" \\\\server"},
      {u"Unicode", u"\u00DCbung \u4E2D\u6587 \U0001F600"},
      {u"Lines", u"first\r\nsecond\n"},
      {u"Nul", std::u16string(u"a\0b", 3)},
      {u"Name \"with\" \\ marks", u"v"},
  };
  for (const auto& [name, value] : cases) ASSERT_EQ(RegWriteString(kUser, kKey, name, value), 0u);
  for (const auto& [name, value] : cases) {
    std::u16string read;
    EXPECT_EQ(RegReadString(kUser, kKey, name, read), 0u);
    EXPECT_EQ(read, value);
  }
  const std::string text = FileText(RegHivePath(kUser));
  // In the file each backslash and quote gains a backslash in front, and this literal escapes all
  // of that once more for C++. The two backslashes before server are therefore four in the file
  // and eight here.
  EXPECT_NE(text.find("\"Escapes\"=\"C:\\\\Path \\\"quoted\\\" \\\\\\\\server\"\n"), std::string::npos);
  // The bytes C3 9C are U+00DC in UTF-8, the encoding of the hive text. The literal is split after
  // them because a hex escape takes in every hex digit that follows, and the b of the next word is
  // one.
  EXPECT_NE(text.find("\"Unicode\"=\"\xC3\x9C"
                      "bung "),
            std::string::npos);
}

TEST_F(RegistryTest, BinariesSurviveTheFile) {
  // Holds each byte value from 0 to 255 once, so a byte that the hex form mishandles shows up in
  // the comparison.
  std::vector<BYTE> all(256);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<BYTE>(i);
  const std::vector<std::pair<std::u16string, std::vector<BYTE>>> cases = {
      {u"Empty", {}}, {u"Short", {0x01, 0x02, 0xFF}}, {u"AllBytes", all}};
  for (const auto& [name, value] : cases) ASSERT_EQ(RegWriteBinary(kUser, kKey, name, value), 0u);
  for (const auto& [name, value] : cases) {
    // Starts with one byte so that the Empty case proves a read replaces the old contents and does
    // not merely leave them or add to them.
    std::vector<BYTE> read{9};
    EXPECT_EQ(RegReadBinary(kUser, kKey, name, read), 0u);
    EXPECT_EQ(read, value);
    DWORD type = 0;
    EXPECT_EQ(RegValueType(kUser, kKey, name, type), 0u);
    EXPECT_EQ(type, REG_BINARY);
  }
  EXPECT_NE(FileText(RegHivePath(kUser)).find("\"Short\"=hex:01,02,ff\n"), std::string::npos);
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirSpelling) {
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\Tessaril\\App", u"Width", 1), 0u);
  // The same key and value in other letter case must overwrite the first write. The enumeration
  // below then finds a single value, still spelled Width as it was first written.
  ASSERT_EQ(RegWriteDword(kUser, u"SOFTWARE\\tessaril\\APP", u"WIDTH", 2), 0u);
  DWORD value = 0;
  // The trailing backslash is ignored, so this path names the same key.
  EXPECT_EQ(RegReadDword(kUser, u"software\\TESSARIL\\app\\", u"width", value), 0u);
  EXPECT_EQ(value, 2u);
  std::vector<std::u16string> names;
  ASSERT_EQ(RegEnumValues(kUser, u"Software\\Tessaril\\App", names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Width"});
  // The vector still holds Width from the call before; the expected result shows that an
  // enumeration replaces its contents.
  ASSERT_EQ(RegEnumKeys(kUser, u"software", names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Tessaril"});
}

TEST_F(RegistryTest, MissingAndMistypedValues) {
  DWORD number = 0;
  std::u16string text;
  EXPECT_EQ(RegReadDword(kUser, kKey, u"Nothing", number), WinError::FileNotFound);
  // The failed read above must not have created the key as a side effect.
  EXPECT_EQ(RegOpenKey(kUser, kKey), WinError::FileNotFound);
  ASSERT_EQ(RegWriteString(kUser, kKey, u"Name", u"x"), 0u);
  EXPECT_EQ(RegOpenKey(kUser, kKey), 0u);
  EXPECT_EQ(RegReadDword(kUser, kKey, u"Nothing", number), WinError::FileNotFound);
  // A value that exists under another type gives UnsupportedType, which lets a caller tell it from
  // a missing one.
  EXPECT_EQ(RegReadDword(kUser, kKey, u"Name", number), WinError::UnsupportedType);
  ASSERT_EQ(RegWriteDword(kUser, kKey, u"Name", 5), 0u);  // rewriting changes the type
  EXPECT_EQ(RegReadString(kUser, kKey, u"Name", text), WinError::UnsupportedType);
  EXPECT_EQ(RegReadDword(kUser, kKey, u"Name", number), 0u);
  EXPECT_EQ(number, 5u);
}

TEST_F(RegistryTest, EnumerateAndDelete) {
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\T\\A", u"One", 1), 0u);
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\T\\A", u"Two", 2), 0u);
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\T\\A\\Deep", u"X", 3), 0u);
  ASSERT_EQ(RegCreateKey(kUser, u"Software\\T\\B"), 0u);
  // This key shares its first letters with Software\T but is its sibling. Comparing paths as plain
  // text without regard to the separator would list it under T or delete it along with T's keys.
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\T Other", u"Y", 4), 0u);

  std::vector<std::u16string> names;
  ASSERT_EQ(RegEnumKeys(kUser, u"Software\\T", names), 0u);
  // Only direct children are listed: Deep belongs to A and is left out, while B appears although
  // it holds no values.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B"}));
  ASSERT_EQ(RegEnumValues(kUser, u"Software\\T\\A", names), 0u);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"One", u"Two"}));
  EXPECT_EQ(RegOpenKey(kUser, u"Software\\T\\B"), 0u);

  // Deleting ignores letter case too; the value was written as One.
  ASSERT_EQ(RegDeleteValue(kUser, u"Software\\T\\A", u"one"), 0u);
  EXPECT_EQ(RegDeleteValue(kUser, u"Software\\T\\A", u"one"), WinError::FileNotFound);
  ASSERT_EQ(RegEnumValues(kUser, u"Software\\T\\A", names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Two"});

  ASSERT_EQ(RegDeleteKey(kUser, u"Software\\T\\A"), 0u);
  // Deleting a key takes its subkeys with it, so Deep is gone although it was never named.
  EXPECT_EQ(RegOpenKey(kUser, u"Software\\T\\A\\Deep"), WinError::FileNotFound);
  EXPECT_EQ(RegDeleteKey(kUser, u"Software\\T\\A"), WinError::FileNotFound);
  ASSERT_EQ(RegEnumKeys(kUser, u"Software\\T", names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"B"});
  DWORD y = 0;
  EXPECT_EQ(RegReadDword(kUser, u"Software\\T Other", u"Y", y), 0u);
  EXPECT_EQ(RegEnumKeys(kUser, u"Software\\Missing", names), WinError::FileNotFound);
}

// A key thousands of levels deep costs its own path, not one path per level above it:
// read, changed and written back, the hive stays about the size it had.
TEST_F(RegistryTest, ADeeplyNestedKeyStaysTheSizeOfItsOwnPath) {
  std::u16string deep = u"Software";
  // Each level adds two characters, so the path ends up a little over 16,000 characters long. The
  // stored number 1f40 is 8000 in hex, the number of levels.
  for (int level = 0; level < 8000; ++level) deep += u"\\k";
  const std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + Utf16ToUtf8(deep) + "]\n\"Depth\"=dword:1f40\n";
  WriteFile(RegHivePath(kUser), text);

  DWORD depth = 0;
  ASSERT_EQ(RegReadDword(kUser, deep, u"Depth", depth), 0u);
  EXPECT_EQ(depth, 8000u);
  // The planted file has a header for the deepest key alone, yet the levels above it must count as
  // existing keys and be listed as such.
  EXPECT_EQ(RegOpenKey(kUser, u"Software\\k\\k\\k"), 0u);
  std::vector<std::u16string> names;
  ASSERT_EQ(RegEnumKeys(kUser, u"Software\\k", names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"k"});
  ASSERT_EQ(RegEnumKeys(kUser, u"", names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Software"});

  ASSERT_EQ(RegWriteDword(kUser, u"Software\\Tessaril", u"Other", 2), 0u);
  // The planted text is about 16 KB, so the limit is about 32 KB. A header line for each of the
  // 8000 levels would add up to some 64 million characters.
  EXPECT_LT(std::filesystem::file_size(RegHivePath(kUser)), 2 * text.size());
  ASSERT_EQ(RegReadDword(kUser, deep, u"Depth", depth), 0u);
  ASSERT_EQ(RegDeleteKey(kUser, u"Software\\k"), 0u);
  EXPECT_EQ(RegOpenKey(kUser, u"Software\\k"), WinError::FileNotFound);
  // Deleting the whole chain of nested keys must leave its sibling under Software in place.
  EXPECT_EQ(RegOpenKey(kUser, u"Software\\Tessaril"), 0u);
}

// A key of 20,000 values loads in time proportional to its size, and a settled hive is
// read from memory until its file changes, whoever changes it.
TEST_F(RegistryTest, AKeyOfManyValuesIsReadFromMemoryUntilItsFileChanges) {
  constexpr int kValues = 20000;
  std::string text = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Many]\n";
  // Value i holds i % 10, so the number expected for a name can be worked out from the name
  // itself; Value21 holds 1.
  for (int i = 0; i < kValues; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:" + std::to_string(i % 10) + "\n";
  const fs::path hive = RegHivePath(kUser);
  WriteFile(hive, text);
  // Written an hour ago, as a hive is at start-up, so that its time stamp has settled.
  const auto settle = [&] {
    const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    // The second of the two times is the modification time. A failed assertion in here marks the
    // test as failed but leaves just the lambda, so the test itself runs on.
    ASSERT_EQ(utimensat(AT_FDCWD, hive.c_str(), times, 0), 0);
  };
  settle();

  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) {
    DWORD value = 99;
    // The names are seven apart and in upper case, so the lookup must ignore case in a large key
    // as well. For i = 3 it asks for VALUE21 and expects 1. The largest index is 1999 * 7 = 13993,
    // below kValues.
    ASSERT_EQ(RegReadDword(kUser, u"Software\\Many", Utf8ToUtf16("VALUE" + std::to_string(i * 7 % kValues)), value),
              0u);
    EXPECT_EQ(value, static_cast<DWORD>(i * 7 % kValues % 10));
  }
  // Parsing the hive anew for every read would mean 2000 passes over 20,000 lines. The limit is
  // wide enough for a slow machine but is meant to catch that kind of cost.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  // A write through the registry, a value deleted from the middle, and a file replaced
  // from outside are all seen by the next read.
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\Many", u"Value5", 55), 0u);
  ASSERT_EQ(RegDeleteValue(kUser, u"Software\\Many", u"Value100"), 0u);
  DWORD value = 0;
  ASSERT_EQ(RegReadDword(kUser, u"Software\\Many", u"Value5", value), 0u);
  EXPECT_EQ(value, 55u);
  EXPECT_EQ(RegReadDword(kUser, u"Software\\Many", u"Value100", value), WinError::FileNotFound);
  // The last value must still be found after one in front of it was removed, which would fail if
  // lookups kept using positions from before the deletion.
  ASSERT_EQ(RegReadDword(kUser, u"Software\\Many", u"Value19999", value), 0u);
  EXPECT_EQ(value, 9u);
  std::vector<std::u16string> names;
  ASSERT_EQ(RegEnumValues(kUser, u"Software\\Many", names), 0u);
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kValues - 1));

  settle();
  // Reads once with a settled time stamp, so that the hive is in memory before the file is
  // replaced behind the registry's back.
  ASSERT_EQ(RegReadDword(kUser, u"Software\\Many", u"Value5", value), 0u);
  const fs::path edited = hive.string() + ".edited";
  WriteFile(edited, "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Many]\n\"Value5\"=dword:7\n");
  // A rename swaps the file in one step, so a reader finds either the old hive or the new one and
  // never a half-written file.
  fs::rename(edited, hive);
  // Gives the new file an hour-old time too, at most moments later than the old file's and
  // possibly equal to it. The change must then be noticed by more than a newer modification time.
  settle();
  ASSERT_EQ(RegReadDword(kUser, u"Software\\Many", u"Value5", value), 0u);
  EXPECT_EQ(value, 7u);
}

// Covers the opposite of the settled hive above: the file has only just been written, so its time
// stamp is fresh, and reads must still not parse it again and again.
TEST_F(RegistryTest, AJustWrittenHiveIsParsedOncePerChange) {
  constexpr int kValues = 500;
  for (int i = 0; i < kValues; ++i) {
    ASSERT_EQ(RegWriteDword(kUser, u"Software\\Fresh", Utf8ToUtf16("Value" + std::to_string(i)), i), 0u);
  }
  // Reading back everything just written parses nothing: the writes left their text behind.
  const std::size_t parses = RegHiveParseCount();
  for (int i = 0; i < kValues; ++i) {
    DWORD value = 0;
    ASSERT_EQ(RegReadDword(kUser, u"Software\\Fresh", Utf8ToUtf16("Value" + std::to_string(i)), value), 0u);
    EXPECT_EQ(value, static_cast<DWORD>(i));
  }
  // The counter is compared with its earlier reading and not with a fixed number, so parses made
  // before this point do not matter.
  EXPECT_EQ(RegHiveParseCount(), parses);

  // A file replaced from outside at once is seen by the next read, parsed once.
  const fs::path hive = RegHivePath(kUser);
  const fs::path edited = hive.string() + ".edited";
  WriteFile(edited, "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Fresh]\n\"Value7\"=dword:2a\n");
  fs::rename(edited, hive);
  for (int i = 0; i < 3; ++i) {
    DWORD value = 0;
    ASSERT_EQ(RegReadDword(kUser, u"Software\\Fresh", u"Value7", value), 0u);
    EXPECT_EQ(value, 42u);
    // Value8 was among the values written above but is not in the new file, so finding it would
    // mean that old contents were mixed with new.
    EXPECT_EQ(RegReadDword(kUser, u"Software\\Fresh", u"Value8", value), WinError::FileNotFound);
  }
  // Six reads follow the replacement, and together they may cost one parse.
  EXPECT_EQ(RegHiveParseCount(), parses + 1);
}

// The file's inode and modification time: an atomic replace gives a new inode.
std::pair<ino_t, std::int64_t> FileIdentity(const fs::path& p) {
  struct stat st {};
  // A file that cannot be examined gives a pair of zeros.
  if (::stat(p.c_str(), &st) != 0) return {0, 0};
  // The seconds are widened to 64 bits before the multiplication, and the result counts
  // nanoseconds: 2 s and 5 ns give 2000000005.
  return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TEST_F(RegistryTest, WritingAValueAgainUnchangedLeavesTheFileAlone) {
  struct Case {
    // Serves both as the value's name and as the label in failure messages; the key case uses it
    // as a label alone.
    const char* name;
    std::function<DWORD(std::u16string_view)> write;  // writes the value named so
    std::function<DWORD(std::u16string_view)> change;  // writes another value under that name
  };
  // The binary case captures this by reference, so it must be declared before the table and
  // outlive it.
  const std::vector<BYTE> bytes = {1, 2, 3};
  const std::vector<Case> cases = {
      {"dword", [](std::u16string_view n) { return RegWriteDword(kUser, kKey, n, 2); },
       [](std::u16string_view n) { return RegWriteDword(kUser, kKey, n, 3); }},
      {"string", [](std::u16string_view n) { return RegWriteString(kUser, kKey, n, u"192.0.2.7"); },
       [](std::u16string_view n) { return RegWriteString(kUser, kKey, n, u"192.0.2.8"); }},
      {"binary", [&](std::u16string_view n) { return RegWriteBinary(kUser, kKey, n, bytes); },
       [](std::u16string_view n) { return RegWriteBinary(kUser, kKey, n, {1, 2}); }},
      {"key", [](std::u16string_view) { return RegCreateKey(kUser, kKey); },
       [](std::u16string_view) { return RegCreateKey(kUser, std::u16string(kKey) + u"\\Sub"); }},
  };
  const fs::path hive = RegHivePath(kUser);
  // The cases share one hive and run in order. By the time the key case runs, the earlier ones
  // have made kKey, so even its first call creates a key that already exists.
  for (const Case& c : cases) {
    const std::u16string name = qm::Utf8ToUtf16(c.name);
    ASSERT_EQ(c.write(name), 0u) << c.name;
    const auto written = FileIdentity(hive);
    const std::string text = FileText(hive);
    ASSERT_EQ(c.write(name), 0u) << c.name;
    // Comparing the text alone would miss a file rewritten with the same bytes; the inode and time
    // reveal it.
    EXPECT_EQ(FileIdentity(hive), written) << c.name;
    EXPECT_EQ(FileText(hive), text) << c.name;
    // A real change still replaces the file, and is read back.
    ASSERT_EQ(c.change(name), 0u) << c.name;
    EXPECT_NE(FileIdentity(hive), written) << c.name;
    EXPECT_NE(FileText(hive), text) << c.name;
  }
  DWORD number = 0;
  EXPECT_EQ(RegReadDword(kUser, kKey, u"dword", number), 0u);
  EXPECT_EQ(number, 3u);
  std::u16string address;
  EXPECT_EQ(RegReadString(kUser, kKey, u"string", address), 0u);
  EXPECT_EQ(address, u"192.0.2.8");
}

TEST_F(RegistryTest, UserHiveIsPrivate) {
  ASSERT_EQ(RegWriteDword(kUser, kKey, u"V", 1), 0u);
  struct stat st {};
  ASSERT_EQ(stat(RegHivePath(kUser).c_str(), &st), 0);
  // The mask strips the file type bits and keeps the permissions: read and write for the owner,
  // nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(RegHivePath(kUser), root_.path() / "config" / "quillmate" / "user.reg");
}

TEST_F(RegistryTest, ReadsHandWrittenRegedit4) {
  // Gathers forms a person or another tool may write: a byte order mark, CRLF line ends, a
  // comment, a hex value continued on the next line, a short dword and spaces around the equals
  // sign. The Text value is not read back; its line just must not make the hive fail to load.
  WriteFile(RegHivePath(kUser),
            "\xEF\xBB\xBFREGEDIT4\r\n"
            "\r\n"
            "; settings written by hand\r\n"
            "[HKEY_CURRENT_USER\\Software\\Tessaril]\r\n"
            "\"Long\"=hex:00,01,02,\\\r\n"
            "  03,04\r\n"
            "\"Expand\"=hex(2):25,00\r\n"
            "\"Short\"=dword:a\r\n"
            "\"Text\" = \"x\"\r\n");
  std::vector<BYTE> bytes;
  ASSERT_EQ(RegReadBinary(kUser, u"Software\\Tessaril", u"Long", bytes), 0u) << Utf16ToUtf8(RegHiveProblem(kUser));
  EXPECT_EQ(bytes, (std::vector<BYTE>{0, 1, 2, 3, 4}));
  DWORD type = 0;
  ASSERT_EQ(RegValueType(kUser, u"Software\\Tessaril", u"Expand", type), 0u);
  // The number in parentheses after hex is the value's type, so hex(2) gives 2, while plain hex is
  // REG_BINARY.
  EXPECT_EQ(type, 2u);
  DWORD number = 0;
  ASSERT_EQ(RegReadDword(kUser, u"Software\\Tessaril", u"Short", number), 0u);
  EXPECT_EQ(number, 10u);

  // A rewrite keeps values of types the program does not use.
  ASSERT_EQ(RegWriteDword(kUser, u"Software\\Tessaril", u"Short", 11), 0u);
  ASSERT_EQ(RegReadBinary(kUser, u"Software\\Tessaril", u"Expand", bytes), 0u);
  EXPECT_EQ(bytes, (std::vector<BYTE>{0x25, 0x00}));
  // The rewrite keeps the type number in parentheses; writing plain hex would silently turn the
  // value into REG_BINARY.
  EXPECT_NE(FileText(RegHivePath(kUser)).find("\"Expand\"=hex(2):25,00\n"), std::string::npos);
}

TEST_F(RegistryTest, DamagedHiveIsReportedAndLeftAlone) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "line 1"},
      {"REGEDIT5\n[HKEY_CURRENT_USER\\A]\n", "line 1"},
      {"REGEDIT4\n\"v\"=dword:1\n", "line 2"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"v\"=dword:123456789\n", "line 3"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"v\"=\"unterminated\n", "line 3"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"v\"=hex:1,zz\n", "line 3"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"v\"=qword:1\n", "line 3"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\ngarbage\n", "line 3"},
      {"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n", "line 3"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\A\n", "line 2"},
      {"REGEDIT4\n[-HKEY_CURRENT_USER\\A]\n", "line 2"},
  };
  const fs::path hive = RegHivePath(kUser);
  for (const auto& [text, where] : cases) {
    SCOPED_TRACE(text);
    WriteFile(hive, text);
    DWORD number = 0;
    EXPECT_EQ(RegReadDword(kUser, u"A", u"v", number), WinError::BadDb);
    const std::u16string problem = RegHiveProblem(kUser);
    EXPECT_NE(problem.find(u"user.reg: "), std::u16string::npos);
    EXPECT_NE(Utf16ToUtf8(problem).find(where + ": "), std::string::npos) << Utf16ToUtf8(problem);
    // Changing a hive that cannot be parsed must fail, because writing it back would drop whatever
    // was not understood. The file is compared byte for byte below.
    EXPECT_EQ(RegWriteDword(kUser, u"A", u"v", 1), WinError::BadDb);
    EXPECT_EQ(RegDeleteKey(kUser, u"A"), WinError::BadDb);
    EXPECT_EQ(FileText(hive), text);
  }
  // A header alone is a valid hive without keys. Once the file is repaired, reads work again and
  // the old problem text is gone, without a restart.
  WriteFile(hive, "REGEDIT4\n");
  DWORD number = 0;
  EXPECT_EQ(RegReadDword(kUser, u"A", u"v", number), WinError::FileNotFound);
  EXPECT_EQ(RegHiveProblem(kUser), u"");
}

TEST_F(RegistryTest, MachineHiveIsReadOnly) {
  const fs::path hive = RegHivePath(kMachine);
  EXPECT_EQ(hive, root_.path() / "etc" / "quillmate" / "system.reg");
  DWORD number = 0;
  // A machine hive that does not exist counts as one without values, not as an error.
  EXPECT_EQ(RegReadDword(kMachine, kKey, u"AnsiCodePage", number), WinError::FileNotFound);

  const std::string text =
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Ovalyne QX21x "
      "w\\Quillmate]\n\"AnsiCodePage\"=dword:000003a8\n";
  // The file is planted directly because the Reg functions refuse to write this hive.
  WriteFile(hive, text);
  ASSERT_EQ(RegReadDword(kMachine, kKey, u"AnsiCodePage", number), 0u);
  // 3a8 in hex is 3 * 256 + 10 * 16 + 8 = 936.
  EXPECT_EQ(number, 936u);
  EXPECT_EQ(RegWriteDword(kMachine, kKey, u"AnsiCodePage", 1252), WinError::AccessDenied);
  EXPECT_EQ(RegWriteString(kMachine, kKey, u"S", u"x"), WinError::AccessDenied);
  EXPECT_EQ(RegDeleteKey(kMachine, kKey), WinError::AccessDenied);
  EXPECT_EQ(RegCreateKey(kMachine, u"Software\\New"), WinError::AccessDenied);
  EXPECT_EQ(FileText(hive), text);
  // The user hive does not see machine values.
  EXPECT_EQ(RegReadDword(kUser, kKey, u"AnsiCodePage", number), WinError::FileNotFound);
}

// Two processes writing at once each re-read the hive under the lock, so no write is lost.
TEST_F(RegistryTest, ConcurrentWritersKeepEachOthersValues) {
  constexpr int kWriters = 3;
  constexpr int kValuesEach = 20;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The number of failed writes becomes the exit status. It is at most 20, so it fits in the
      // eight bits that the parent gets to see.
      int failures = 0;
      for (int i = 0; i < kValuesEach; ++i) {
        // Gives each writer its own names, such as W2_C for w = 2 and i = 2. One digit and one
        // letter are enough for up to 10 writers and 26 values each.
        const std::u16string name =
            u"W" + std::u16string(1, char16_t(u'0' + w)) + u"_" + std::u16string(1, char16_t(u'A' + i));
        failures += RegWriteDword(kUser, kKey, name, static_cast<DWORD>(w * 100 + i)) != 0;
      }
      // Leaves the child at once, without running destructors or exit handlers. Returning instead
      // would carry on with the test in a second copy of the process.
      _exit(failures);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    // All children must have ended before the values are counted, or writes still under way would
    // look lost.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::u16string> names;
  ASSERT_EQ(RegEnumValues(kUser, kKey, names), 0u);
  // Three writers with 20 values each make 60; a write based on an outdated copy of the hive would
  // leave fewer.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kWriters * kValuesEach));
  DWORD number = 0;
  ASSERT_EQ(RegReadDword(kUser, kKey, u"W2_C", number), 0u);
  EXPECT_EQ(number, 202u);
}

}  // namespace
}  // namespace qm
