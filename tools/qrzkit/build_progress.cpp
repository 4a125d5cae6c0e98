/*
 * Turns the calls packKit makes into text: a bar for a large member, a line per member and a line
 * per disk. memberStarted names the bar and draws it, partCoded moves it, and memberPacked or
 * diskFilled wipes it before printing. A filled barName_ says the current member has a bar;
 * barShown_ says it stands on the terminal's line.
 */
#include "build_progress.h"

namespace qrz::kit {
namespace {

// A member this large takes long enough to pack to be worth a bar: it is
// coded in parts (pk::EncoderOptions::partSize), each of which moves it.
constexpr std::uint64_t kLargeMember = std::uint64_t{8} << 20;
// clearBar's 24 further columns cover the rest of drawBar's line, which is 22 for a name of up to
// 12 characters.
constexpr int kBarWidth = 40;

}  // namespace

BuildProgress::BuildProgress(Verbosity verbosity, bool terminal, std::FILE* out)
    : lines_(verbosity == Verbosity::kVerbose || (verbosity == Verbosity::kNormal && terminal)),
      members_(verbosity == Verbosity::kVerbose),
      bars_(terminal && verbosity != Verbosity::kQuiet),
      out_(out) {}

void BuildProgress::memberStarted(const SourceFile& file, std::size_t) {
  if (!bars_ || file.size < kLargeMember) return;
  barName_ = file.name;
  barTotal_ = file.size;
  barDone_ = 0;
  drawBar();
}

void BuildProgress::partCoded(std::size_t bytes) {
  if (barName_.empty()) return;
  barDone_ += bytes;
  drawBar();
}

void BuildProgress::drawBar() {
  // Multiplied before dividing, as integer division would otherwise give 0 until the end: 4 MB of
  // 16 MB gives 4 * 40 / 16 = 10 marks and 25%.
  const auto filled = static_cast<int>(barTotal_ == 0 ? 0 : barDone_ * kBarWidth / barTotal_);
  std::fprintf(out_, "\r  %-12s [%s%s] %3d%%", barName_.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(),
               static_cast<int>(barTotal_ == 0 ? 0 : barDone_ * 100 / barTotal_));
  std::fflush(out_);
  barShown_ = true;
}

void BuildProgress::clearBar() {
  if (!barShown_) return;
  std::fprintf(out_, "\r%*s\r", kBarWidth + 24, "");
  barShown_ = false;
  barName_.clear();
}

void BuildProgress::memberPacked(const PackedMember& member, std::size_t disk) {
  clearBar();
  if (!members_) return;
  std::fprintf(out_, "  disk%zu.qrz  %-12s %c %10u bytes, packed %10zu\n", disk, member.file->name.c_str(),
               member.part->script.letter, member.size, member.stream.size());
  std::fflush(out_);
}

void BuildProgress::diskFilled(const PackedDisk& disk, std::size_t number) {
  // packKit may call this between a member's start and its memberPacked, with that member's bar
  // still drawn.
  clearBar();
  if (!lines_) return;
  std::fprintf(out_, "disk%zu.qrz: %zu members, %llu bytes\n", number, disk.members.size(),
               static_cast<unsigned long long>(disk.bytes));
  std::fflush(out_);
}

}  // namespace qrz::kit
