// qrzkit check: whether a kit is whole and true to its script. One line
// per problem found:
//
// - every disk opens and every member is sound (pkqrz -t's test: its
//   stream ends with its end code and yields its stored size);
// - every letter of [server], [USER] and [FONTS] has members on some disk,
//   and every tag on a disk is the letter of a key;
// - NDISKS is the number of disks there, disk1.qrz to diskN.qrz;
// - each size of install.ins is at least its files' Kb;
// - setup.exe, setup2.exe, upqrz.exe and setup.hlp are there, and setup
//   reads install.ins without refusal;
// - KIT.SUM lists every disk and program, and each matches its digest.
#pragma once

#include <string>
#include <vector>

namespace qrz::kit {

std::vector<std::string> kitProblems(const std::string& kitDir);

}  // namespace qrz::kit
