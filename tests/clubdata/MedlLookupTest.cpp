// The shared lookup of an entry's member: by record number when the names
// still match, else by the names among every member of that name key.
#include <gtest/gtest.h>

#include <string>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMedlLookup.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/ESmall.h"

namespace {

std::int32_t Add(const char* last, const char* first, const char* adress, const char* persnr) {
  InitMedlRec();
  Buf::MedlRec.lastname = W(last);
  Buf::MedlRec.firstname = W(first);
  Buf::MedlRec.adress = W(adress);
  Buf::MedlRec.persnr = persnr;
  Buf::MedlRec.tfn = W(std::string(first) + " " + adress);  // tells members apart
  std::int32_t rec = 0;
  AddMedl(true, rec);
  EXPECT_TRUE(IsamSucceeded) << last;
  return rec;
}

class MedlLookupTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    StartTestClub();
  }
};

}  // namespace

TEST_F(MedlLookupTest, FindsTheEntrysMemberByNumberThenByEveryMemberOfItsNameKey) {
  // Three members share the name key "Berg" + "Karl-"; in key order the
  // addresses put Karl-Anders first, so a single search would miss the
  // others.
  const std::int32_t anders = Add("Berg", "Karl-Anders", "Aspv\xC3\xA4gen", "60");
  const std::int32_t erik = Add("Berg", "Karl-Erik", "Storgatan", "65");
  const std::int32_t erik2 = Add("Berg", "Karl-Erik", "Torget", "70");
  const std::int32_t asa = Add("\xC3\x96" "berg", "\xC3\x85sa", "", "80");
  const std::int32_t gone = Add("Lund", "Dan", "", "90");
  DeleteMedl(RcRtn, "", gone, true);
  ASSERT_TRUE(IsamSucceeded);

  struct Case {
    std::int32_t prec;
    const char* first;  // UTF-8, as the entry keeps them
    const char* last;
    std::int32_t found;
  } cases[] = {
      {erik2, "Karl-Erik", "Berg", erik2},            // by number
      {erik2, "KARL-ERIK", "BERG", erik2},            // names compared upper-cased
      {asa, "\xC3\xA5sa", "\xC3\xB6" "berg", asa},    // Swedish letters too
      {anders, "Karl-Erik", "Berg", erik},            // number now holds another name
      {0, "Karl-Erik", "Berg", erik},                 // no number
      {999, "Karl-Anders", "Berg", anders},           // number beyond the file
      {gone, "Dan", "Lund", 0},                       // deleted: unknown
      {erik, "Karl-Eri", "Berg", 0},                  // another name, same key part
      {anders, "Karl", "Berg", 0},
  };
  for (const Case& c : cases) {
    const std::int32_t found = FindEntryMedl(c.prec, W(c.first), W(c.last));
    EXPECT_EQ(found, c.found) << c.prec << " " << c.first << " " << c.last;
    if (found > 0) {
      EXPECT_EQ(UpperStr(Buf::MedlRec.firstname.view()), UpperStr(W(c.first)));
      EXPECT_EQ(MedlPos.RecNo, found);
    } else {
      EXPECT_EQ(Buf::MedlRec.firstname.str(), kUnknownMedlFirstname);
      EXPECT_EQ(Buf::MedlRec.lastname.str(), kUnknownMedlLastname);
      EXPECT_EQ(Buf::MedlRec.firstname.str(), W("Okänd"));
    }
  }

  persanmRec entry{};
  entry.prec = static_cast<std::int16_t>(anders);
  entry.firstname = "Karl-Anders";
  entry.lastname = "Berg";
  EXPECT_EQ(FindEntryMedl(entry), anders);
}
