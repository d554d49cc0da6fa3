/*
 * Tests the file helpers shared by the tools: reading a whole file with a reason on failure,
 * removing a leading byte-order mark, and replacing a file in one step. Each helper is called
 * directly on files or strings, and the failing cases also look at what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/temp_dir.hpp"
#include "tools/tool_io/text_file.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

TEST(ToolFiles, ReadGivesTheBytesOrSaysWhyNot) {
    TempDir dir;
    // The "bom" case shows that readFile leaves the mark in place; removing it is a separate call.
    // The "nul" text is given its length, because a string built from the bare literal would end
    // at the zero byte.
    const struct {
        const char* name;
        std::string content;
    } files[] = {
        {"empty", ""}, {"text", "riba\nzec\n"}, {"bom", "\xEF\xBB\xBFriba"}, {"nul", std::string("a\0b", 3)}};
    for (const auto& f : files) {
        dir.write(f.name, f.content);
        std::string error;
        const auto read = tool_io::readFile(dir / f.name, &error);
        ASSERT_TRUE(read) << f.name << ": " << error;
        EXPECT_EQ(*read, f.content) << f.name;
    }
    // A folder is tried as well as a missing file, and the message must name the path in both
    // cases.
    for (const fs::path& bad : {dir / "missing", dir.path()}) {
        std::string error;
        EXPECT_FALSE(tool_io::readFile(bad, &error)) << bad;
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
}

TEST(ToolFiles, OnlyALeadingByteOrderMarkIsDropped) {
    const struct {
        // A mark at the end, an incomplete mark and a second mark after the first all count as
        // text and stay.
        std::string in, out;
    } cases[] = {{"\xEF\xBB\xBFriba", "riba"},
                 {"riba\xEF\xBB\xBF", "riba\xEF\xBB\xBF"},
                 {"\xEF\xBB", "\xEF\xBB"},
                 {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
                 {"", ""}};
    for (const auto& c : cases) {
        // The helper changes its argument in place, so it works on a copy of the constant case.
        std::string text = c.in;
        tool_io::dropByteOrderMark(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(ToolFiles, AnAtomicWriteReplacesTheFileOrLeavesItAsItWas) {
    TempDir dir;
    const auto file = dir.write("s.txt", "old");
    ASSERT_TRUE(tool_io::writeFileAtomically(file, "new and longer"));
    EXPECT_EQ(test_support::readFile(file), "new and longer");
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // Neither into a folder that is not there nor over a folder.
    std::string error;
    EXPECT_FALSE(tool_io::writeFileAtomically(dir / "missing" / "s.txt", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    fs::create_directories(dir / "taken");
    // The target name belongs to a folder, so the write cannot be completed; the folder must
    // survive and the temporary file beside it must be gone.
    EXPECT_FALSE(tool_io::writeFileAtomically(dir / "taken", "x", &error));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_FALSE(fs::exists(dir / "taken.tmp")) << "no temporary file may be left behind";
    EXPECT_EQ(test_support::readFile(file), "new and longer");
}

}  // namespace
