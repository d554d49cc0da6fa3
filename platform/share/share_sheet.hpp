#pragma once
// The share sheet on the desktop: the text is written out (standard output unless told otherwise)
// and handed to a clipboard program. None is set by default, so tests touch no clipboard; the
// program installs detectClipboardCommand() (wl-copy or xclip, when present) at start.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ShareSheet {
public:
    ShareSheet();  // standard output, no clipboard program
    explicit ShareSheet(std::ostream& out);

    void share(const std::string& text);

    const std::string& lastShared() const { return last_; }
    int shareCount() const { return count_; }
    const std::optional<std::string>& lastClipboardError() const { return clipboardError_; }

    // The program that takes the text on its standard input; empty for none.
    void setClipboardCommand(std::vector<std::string> argv) { clipboard_ = std::move(argv); }
    const std::vector<std::string>& clipboardCommand() const { return clipboard_; }
    // Where the shared text is written (for example standard error when standard output carries
    // the control protocol); null for nowhere.
    void setOutput(std::ostream* out) { out_ = out; }

    static std::vector<std::string> detectClipboardCommand();

private:
    std::ostream* out_;
    std::vector<std::string> clipboard_;
    std::string last_;
    int count_ = 0;
    std::optional<std::string> clipboardError_;
};

ShareSheet& shareSheet();
void setShareSheet(std::unique_ptr<ShareSheet> sheet);

}  // namespace platform
