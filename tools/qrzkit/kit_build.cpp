/*
 * Makes a kit from a source folder: buildKit checks the target, reads source and programs, tries
 * the script against setup's rules, packs, and hands the files to writeKitFolder as a list in
 * memory. The cheap checks come before the packing and the writing comes last, so a refusal before
 * it leaves the target folder alone. The helpers turn the source or the packed disks into what
 * kitScript and writeKitFolder take; the vectors of parts and of Kb share the order of
 * source.parts.
 */
#include "kit_build.h"

#include <iterator>
#include <map>
#include <optional>

#include "host_files.h"
#include "kit_files.h"
#include "kit_folder.h"
#include "kit_source.h"
#include "script_check.h"

namespace qrz::kit {
namespace {

std::vector<std::uint64_t> sourceKb(const KitSource& source) {
  std::vector<std::uint64_t> kb;
  for (const SourcePart& part : source.parts) kb.push_back(part.filesKb);
  return kb;
}

// The Kb of what was packed: a file that changed since it was first looked
// at counts as it was packed.
std::vector<std::uint64_t> packedKb(const KitSource& source, const PackedKit& packed) {
  // Members carry pointers into source.parts, so the address of a part serves as its key. A part
  // spread over two disks is summed across both, and one without members comes out as 0.
  std::map<const SourcePart*, std::uint64_t> kb;
  for (const PackedDisk& disk : packed.disks) {
    for (const PackedMember& member : disk.members) kb[member.part] += wholeKb(member.size);
  }
  std::vector<std::uint64_t> inOrder;
  for (const SourcePart& part : source.parts) inOrder.push_back(kb[&part]);
  return inOrder;
}

std::vector<ScriptPart> scriptsOf(const KitSource& source) {
  std::vector<ScriptPart> parts;
  for (const SourcePart& part : source.parts) parts.push_back(part.script);
  return parts;
}

std::string refusalOfSetup(const std::string& script) {
  const std::string refusal = setupRefusal(script);
  return refusal.empty() ? refusal : "setup would refuse the kit's install.ins: " + refusal;
}

std::string readPrograms(const std::string& programsDir, std::vector<KitFile>& files) {
  for (const char* name : setup2::kKitPrograms) {
    const std::string path = shownPath(programsDir, name);
    std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path);
    if (!bytes) return "cannot read " + path + " (--programs names the folder of setup.exe, setup2.exe and upqrz.exe)";
    files.push_back({name, std::move(*bytes), KitFileKind::kProgram});
  }
  return {};
}

std::vector<KitFile> diskFiles(const PackedKit& packed) {
  std::vector<KitFile> files;
  for (std::size_t i = 0; i < packed.disks.size(); ++i) {
    // Index 0 becomes disk1.qrz, the number packKit gives the watcher for the same disk.
    files.push_back({"disk" + std::to_string(i + 1) + ".qrz", archiveImage(packed.disks[i]), KitFileKind::kDisk});
  }
  return files;
}

KitFile textFile(const char* name, const std::string& text) {
  return {name, std::vector<std::uint8_t>(text.begin(), text.end()), KitFileKind::kText};
}

}  // namespace

// Rewrites one value after another on the growing script. A part with the letter A, no size and 37
// Kb gets the value 37A; one whose sizeKb is set, even to 0, is passed over.
std::string kitScript(const std::string& authorScript, const std::vector<ScriptPart>& parts,
                      const std::vector<std::uint64_t>& kb, std::size_t disks) {
  std::string script = authorScript;
  for (std::size_t i = 0; i < parts.size() && i < kb.size(); ++i) {
    const ScriptPart& part = parts[i];
    if (part.sizeKb) continue;  // the author's own, at least the files' Kb
    script = withValue(script, part.section, part.key, std::to_string(kb[i]) + part.letter);
  }
  return withValue(script, "setup", "NDISKS", std::to_string(disks));
}

std::vector<std::string> buildKit(const BuildRequest& request, PackingWatcher& watcher) {
  // Found out early to spare a long packing; writeKitFolder asks once more before it replaces
  // anything.
  if (std::string fault = kitFolderFault(request.kitDir); !fault.empty()) return {fault};
  const SourceReading reading = readKitSource(request.sourceDir);
  if (!reading.refusals.empty()) return reading.refusals;
  const KitSource& source = reading.source;
  std::vector<KitFile> files;
  if (std::string fault = readPrograms(request.programsDir, files); !fault.empty()) return {fault};
  // What setup says of the script before the packing, which takes long;
  // the disk count is checked against setup's limit by the packing.
  const std::vector<ScriptPart> parts = scriptsOf(source);
  // The real disk count is known only after the packing, so this trial script says 1.
  if (std::string refusal = refusalOfSetup(kitScript(source.script, parts, sourceKb(source), 1)); !refusal.empty()) {
    return {refusal};
  }
  const PackedKit packed = packKit(source, request.diskSize, watcher);
  if (!packed.refusal.empty()) return {packed.refusal};
  const std::string script = kitScript(source.script, parts, packedKb(source, packed), packed.disks.size());
  // Asked again, as the sizes may differ from the trial's when a file changed before it was
  // packed, and NDISKS is now the real count.
  if (std::string refusal = refusalOfSetup(script); !refusal.empty()) return {refusal};
  const std::optional<std::vector<std::uint8_t>> help = readRegularFile(source.helpPath);
  if (!help) return {"cannot read " + source.helpPath};
  std::vector<KitFile> disks = diskFiles(packed);
  // Disks go in front of the programs, and sumsOf keeps this order, so KIT.SUM lists disk1.qrz
  // first.
  files.insert(files.begin(), std::make_move_iterator(disks.begin()), std::make_move_iterator(disks.end()));
  files.push_back(textFile("install.ins", script));
  files.push_back({"setup.hlp", *help, KitFileKind::kText});
  if (std::string fault = writeKitFolder(request.kitDir, files); !fault.empty()) return {fault};
  return {};
}

}  // namespace qrz::kit
