/*
 * Writes shared text to a stream and, when a clipboard command is set, passes it to that program
 * through runProgram(). The share is recorded first, so the text and count stand even if the
 * clipboard fails.
 */
#include "platform/share/share_sheet.hpp"

#include <cstdlib>
#include <iostream>

#include "platform/service/service_slot.hpp"
#include "platform/share/run_program.hpp"

namespace platform {

namespace {
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

std::vector<std::string> ShareSheet::detectClipboardCommand() {
    if (envSet("WAYLAND_DISPLAY") && !findProgram("wl-copy").empty()) return {"wl-copy"};
    // xclip would otherwise fill the primary selection, so the clipboard is named.
    if (envSet("DISPLAY") && !findProgram("xclip").empty()) return {"xclip", "-selection", "clipboard"};
    return {};
}

ShareSheet::ShareSheet() : ShareSheet(std::cout) {}

ShareSheet::ShareSheet(std::ostream& out) : out_(&out) {}

void ShareSheet::share(const std::string& text) {
    last_ = text;
    ++count_;
    if (out_) *out_ << "share: " << text << std::endl;
    clipboardError_.reset();
    // A helper still running after a second counts as success.
    if (!clipboard_.empty()) clipboardError_ = runProgram(clipboard_, text, std::chrono::milliseconds(1000));
}

ShareSheet& shareSheet() {
    return ServiceSlot<ShareSheet>::get();
}

void setShareSheet(std::unique_ptr<ShareSheet> sheet) {
    ServiceSlot<ShareSheet>::set(std::move(sheet));
}

}  // namespace platform
