/*
 * Checks how the text of QRZ_DRIVES becomes a drive table. The first three tests hand a string
 * straight to parseDriveSetting and look at the map it returns: good text leaves the error empty,
 * bad text leaves the drive list empty. The last two set the variable itself and go through
 * findDrive and driveSettingError, so their ScopedSetting has to be alive during those calls.
 */
#include "platform/drive_map.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace qrz::platform {
namespace {

using testing::ScopedSetting;

struct GoodSetting {
  const char* text;
  char letter;
  const char* folder;
  std::optional<DriveType> type;
};

// The type is what follows the last colon: "E=/a:b:fixed" gives folder "/a:b" and type fixed. A
// trailing slash is dropped, but the root "/" stays.
TEST(DriveMap, ReadsEachEntryOfTheSetting) {
  const GoodSetting cases[] = {
      {"C=/", 'C', "/", std::nullopt},
      {"c=/srv/qrz/c", 'C', "/srv/qrz/c", std::nullopt},
      {"A=/media/floppy:removable", 'A', "/media/floppy", DriveType::kRemovable},
      {"N=/mnt/kit/:remote", 'N', "/mnt/kit", DriveType::kRemote},
      {"D=/srv/cd:cdrom", 'D', "/srv/cd", DriveType::kCdrom},
      {"R=/run/ram:ramdisk", 'R', "/run/ram", DriveType::kRamdisk},
      {"E=/a:b:fixed", 'E', "/a:b", DriveType::kFixed},
  };
  for (const GoodSetting& c : cases) {
    const DriveMap map = parseDriveSetting(c.text);
    ASSERT_TRUE(map.error.empty()) << c.text << ": " << map.error;
    // Stops the test here on an empty list, as drives[0] below would be out of range.
    ASSERT_EQ(map.drives.size(), 1u) << c.text;
    EXPECT_EQ(map.drives[0].letter, c.letter) << c.text;
    EXPECT_EQ(map.drives[0].folder, c.folder) << c.text;
    EXPECT_EQ(map.drives[0].type, c.type) << c.text;
  }
}

TEST(DriveMap, KeepsSeveralDrivesInOrder) {
  const DriveMap map = parseDriveSetting("C=/srv/qrz/c,A=/media/floppy:removable,N=/mnt/kit:remote");
  ASSERT_TRUE(map.error.empty()) << map.error;
  ASSERT_EQ(map.drives.size(), 3u);
  EXPECT_EQ(map.drives[1].letter, 'A');
  EXPECT_EQ(map.drives[2].type, DriveType::kRemote);
}

// One bad entry spoils the whole setting: "C=/x," starts well and still maps nothing. "C=/a,c=/b"
// names one letter twice, since letters ignore case, while type words do not: "Fixed" is refused.
TEST(DriveMap, RefusesMalformedSettingsWithAMessage) {
  const char* cases[] = {
      "",            "C",          "C=",         "C=relative/dir", "CC=/x",  "1=/x",
      "C=/x:floppy", "C=/x:Fixed", "C=/a,c=/b",  "C=/x,",          ",C=/x",  "C=/x:",
  };
  for (const char* text : cases) {
    const DriveMap map = parseDriveSetting(text);
    EXPECT_FALSE(map.error.empty()) << '"' << text << '"';
    EXPECT_NE(map.error.find("QRZ_DRIVES"), std::string::npos) << map.error;
    EXPECT_TRUE(map.drives.empty()) << text;
  }
}

TEST(DriveMap, WithoutTheSettingDriveCIsTheHostRoot) {
  const ScopedSetting unset("QRZ_DRIVES", std::nullopt);
  EXPECT_TRUE(driveSettingError().empty());
  const std::optional<DriveMapping> c = findDrive('c');
  ASSERT_TRUE(c);
  EXPECT_EQ(c->folder, "/");
  EXPECT_FALSE(findDrive('D'));
}

TEST(DriveMap, AMalformedSettingMapsNoDrive) {
  const ScopedSetting bad("QRZ_DRIVES", "C=/x:tape");
  EXPECT_NE(driveSettingError().find("tape"), std::string::npos);
  EXPECT_FALSE(findDrive('C'));
}

}  // namespace
}  // namespace qrz::platform
