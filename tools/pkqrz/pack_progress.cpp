#include "pack_progress.h"

#include "interrupt_exit.h"

namespace qrz::pk {
namespace {

// A file may have grown since its size was taken: never past 100 %.
int percentOf(std::uint64_t done, std::uint64_t whole) {
  if (whole == 0 || done >= whole) return 100;
  return static_cast<int>(done * 100 / whole);
}

// Spaces over the longest line, between two carriage returns.
std::string blankLine(std::size_t length) { return "\r" + std::string(length, ' ') + "\r"; }

}  // namespace

std::string progressLine(const std::string& name, std::uint64_t memberRead, std::uint64_t memberSize,
                         std::uint64_t totalRead, std::uint64_t total) {
  char line[64];
  std::snprintf(line, sizeof line, "  %-12s %3d%%   all %3d%%", name.c_str(), percentOf(memberRead, memberSize),
                percentOf(totalRead, total));
  return line;
}

PackProgress::PackProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

PackProgress::~PackProgress() { clear(); }

void PackProgress::packingStarted(std::uint64_t totalBytes) {
  total_ = totalBytes;
  shown_ = terminal_ && totalBytes >= kShownInput;
}

void PackProgress::memberStarted(const char* name, std::uint64_t size) {
  name_ = name;
  memberSize_ = size;
  memberRead_ = 0;
  drawIfChanged();
}

void PackProgress::inputRead(std::uint64_t bytes) {
  memberRead_ += bytes;
  totalRead_ += bytes;
  drawIfChanged();
}

// A member of less than a hundredth of the input is drawn only when the
// overall figure moves, so that many small members pass without a drawing
// each.
void PackProgress::drawIfChanged() {
  if (!shown_) return;
  const int overall = percentOf(totalRead_, total_);
  const bool large = memberSize_ >= total_ / 100;
  std::string line = progressLine(name_, memberRead_, memberSize_, totalRead_, total_);
  if (drawn_ && overall == overall_ && (!large || line == line_)) return;
  overall_ = overall;
  if (!drawn_) interrupt::setDisplayText(blankLine(line.size()), interrupt::DisplayStream::standardError);
  std::fprintf(out_, "\r%s", line.c_str());
  std::fflush(out_);
  line_ = std::move(line);
  drawn_ = true;
}

void PackProgress::clear() {
  if (!drawn_) return;
  std::fputs(blankLine(line_.size()).c_str(), out_);
  std::fflush(out_);
  interrupt::setDisplayText({}, interrupt::DisplayStream::standardError);
  drawn_ = false;
}

}  // namespace qrz::pk
