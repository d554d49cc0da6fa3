/*
 * Shares text through a ShareSheet, which writes a "share: " line to a stream and can feed the
 * same text to a clipboard program's standard input. Small system programs play the clipboard, so
 * the tests can read what arrived or force a failure. A clipboard failure is kept for the caller
 * to ask about and does not undo the share. The last test exercises the program runner directly.
 */
#include "platform/share/share_sheet.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/share/run_program.hpp"
#include "tests/platform/temp_dir.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::readFile;
using test_support::TempDir;

namespace {}  // namespace

// "tee FILE" stands in for the clipboard: whatever arrives on its standard input lands in FILE.
TEST(ShareSheet, TextGoesOutAndToTheClipboardVerbatim) {
    TempDir dir;
    const std::string texts[] = {
        "Probaj ovu igru - https://play.google.com/store/apps/details?id=com.kviz.igra",
        "$(touch " + dir.str() + "/pwned); `touch " + dir.str() + "/pwned2`; rm -rf ~ | cat && echo 'x\"",
        "čćžšđ ČĆŽŠĐ\nnew line",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::ostringstream out;
        // A new sheet for each text keeps the share count at 1.
        platform::ShareSheet sheet(out);
        fs::path clip = dir.path() / "clipboard.txt";
        sheet.setClipboardCommand({"tee", clip.string()});
        sheet.share(text);
        EXPECT_EQ(sheet.lastShared(), text);
        EXPECT_EQ(sheet.shareCount(), 1);
        EXPECT_EQ(out.str(), "share: " + text + "\n");
        EXPECT_EQ(sheet.lastClipboardError(), std::nullopt);
        EXPECT_EQ(readFile(clip), text);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "pwned")) << "no shell may see the text";
    EXPECT_FALSE(fs::exists(dir.path() / "pwned2"));
}

TEST(ShareSheet, MissingOrFailingClipboardIsReportedNotFatal) {
    std::ostringstream out;
    platform::ShareSheet sheet(out);
    EXPECT_TRUE(sheet.clipboardCommand().empty()) << "no clipboard is touched unless asked";
    sheet.setClipboardCommand({"kviz-no-such-clipboard-program"});
    sheet.share("tekst");
    ASSERT_TRUE(sheet.lastClipboardError());
    EXPECT_NE(sheet.lastClipboardError()->find("not found"), std::string::npos);
    EXPECT_EQ(out.str(), "share: tekst\n");

    // This program is found but exits with a failure status, the second way a copy can fail.
    sheet.setClipboardCommand({"false"});
    sheet.share("tekst");
    EXPECT_TRUE(sheet.lastClipboardError());

    sheet.setClipboardCommand({});
    // Null output switches the printed line off; the share is still recorded and counted.
    sheet.setOutput(nullptr);
    sheet.share("tiho");
    EXPECT_FALSE(sheet.lastClipboardError());
    EXPECT_EQ(sheet.lastShared(), "tiho");
    EXPECT_EQ(sheet.shareCount(), 3);
}

TEST(RunProgram, DoesNotWaitLongerThanToldForAHelperThatStays) {
    auto before = std::chrono::steady_clock::now();
    // A helper still running at the time limit is not an error: the call returns without one after
    // about 100 ms instead of 3 s.
    EXPECT_EQ(platform::runProgram({"sleep", "3"}, "", 100ms), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // A helper that exits without reading its input does not hurt us.
    EXPECT_EQ(platform::runProgram({"true"}, std::string(1 << 20, 'x'), 2s), std::nullopt);
    // The 1 MiB input above is larger than a usual pipe buffer, so the write meets a closed pipe
    // once the helper exits.
    EXPECT_FALSE(platform::findProgram("sh").empty());
    EXPECT_EQ(platform::findProgram("kviz-no-such-program"), "");
    EXPECT_TRUE(platform::runProgram({}, "", 10ms));
}
