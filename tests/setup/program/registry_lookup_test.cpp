// readRegistryValue: the branch by sharedForAllUsers, text values only,
// and the limits of 79 characters and of the destination.
#include <gtest/gtest.h>

#include <string>

#include "registry_lookup.h"
#include "session/setup_session.h"
#include "support/kit_test.h"

namespace qrz::testing {
namespace {

class RegistryLookup : public KitTest {
 protected:
  // The path is the same for both branches; sharedForAllUsers alone selects the branch.
  RegistryLookup() { session().registryPath.assign("Software\\Quorix\\NT"); }
};

TEST_F(RegistryLookup, ReadsTheCurrentUsersBranchOrTheDefaultUsers) {
  userRegistry({{"HOMEDIR", "c:\\mine"}});
  defaultUserRegistry({{"HOMEDIR", "c:\\everyone"}});
  FixedText<65> home;
  ASSERT_EQ(readRegistryValue(nullptr, "HOMEDIR", home), 1);
  EXPECT_EQ(home, "c:\\mine");
  session().sharedForAllUsers = 1;
  // Asked for in small letters although the file has capitals: names of values match without
  // regard to case.
  ASSERT_EQ(readRegistryValue(nullptr, "homedir", home), 1);
  EXPECT_EQ(home, "c:\\everyone");
}

TEST_F(RegistryLookup, AMissingKeyOrValueLeavesTheDestinationAsItWas) {
  userRegistry({{"USERDIR", "c:\\u"}});
  FixedText<65> home("kept");
  EXPECT_EQ(readRegistryValue(nullptr, "HOMEDIR", home), 0);
  session().sharedForAllUsers = 1;  // no machine file at all
  EXPECT_EQ(readRegistryValue(nullptr, "USERDIR", home), 0);
  session().sharedForAllUsers = 0;
  session().registryPath.assign("Software\\Other");
  EXPECT_EQ(readRegistryValue(nullptr, "USERDIR", home), 0);
  // One check after three misses: value, branch and key were each missing once, and none of them
  // may touch the text.
  EXPECT_EQ(home, "kept");
  EXPECT_TRUE(messageTexts().empty());
}

// Only REG_SZ counts; of text values at most 79 characters, and only when
// the destination holds them whole.
TEST_F(RegistryLookup, TakesTextValuesThatFitWhole) {
  // The destination needs one character more than the text, for the terminator: 79 fit into 80 and
  // 64 into 65, but 65 do not fit into 65. 80 characters would fit into 81 and are still refused,
  // by the fixed limit. An empty text counts as found.
  const struct {
    std::string data;
    std::size_t capacity;
    bool found;
  } cases[] = {
      {"\"" + std::string(79, 'f') + "\"", 80, true},
      {"\"" + std::string(80, 'f') + "\"", 81, false},
      {"\"" + std::string(64, 'f') + "\"", 65, true},
      {"\"" + std::string(65, 'f') + "\"", 65, false},
      {"hex(2):61,62,00", 80, false},
      {"dword:00000001", 80, false},
      {"\"\"", 80, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    registryFile(folder.path() + "/config/quorix/registry.reg", "HKEY_CURRENT_USER", {{"V", c.data}});
    // Filled with a visible character, so that even a lone terminator or a partly copied value
    // would show.
    std::string destination(c.capacity, '#');
    EXPECT_EQ(readRegistryValue(nullptr, "V", destination.data(), c.capacity), c.found ? 1 : 0);
    if (!c.found) {
      EXPECT_EQ(destination, std::string(c.capacity, '#'));
    }
  }
}

TEST_F(RegistryLookup, AsksTheAdministratorTestItIsGiven) {
  // Both answers are tried, so a constant result cannot pass.
  setAdministrator(true);
  EXPECT_EQ(isUserAdministrator(), 1);
  setAdministrator(false);
  EXPECT_EQ(isUserAdministrator(), 0);
}

}  // namespace
}  // namespace qrz::testing
