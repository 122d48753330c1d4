// The label and giro register files: keys, adding, changing and deleting a
// record with its key, duplicates refused without leaving a record behind,
// deletions that never take another record's key, the two giro files of the
// five kinds, and stored records read within their fields.
#include "SheetFixture.h"
#include "clubdata/ExitProcs.h"
#include "clubdata/QXDataBas.h"
#include "girolabels/EtikettFile.h"
#include "girolabels/GiroFile.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "support/FileSetChecker.h"

#include <cstring>

namespace {

class RegisterFiles : public SheetTest {
 protected:
  static std::int32_t AddLabel(const std::string& text) {
    ClearEtikettRec();
    EtikettRec.Etk = text;
    std::int32_t rec = 0;
    EtikettAddRec(true, rec);
    return IsamSucceeded ? rec : 0;
  }
  static std::int32_t AddForm(const std::string& mottagare, const std::string& lnr) {
    ClearGiroRec();
    GiroRec.Mottagare = mottagare;
    GiroRec.Lnr = lnr;
    std::int32_t rec = 0;
    GiroAddRec(true, rec);
    return IsamSucceeded ? rec : 0;
  }
  // The set as the engine left it, checked independently.
  static FileSetReport Checked(const std::string& stem) {
    return CheckFileSet(platform::W1252ToUtf8(DataPath(stem)));
  }
  static std::vector<std::pair<std::string, std::int32_t>> Keys(const FileSetReport& r) { return r.keys[1].items; }
};

TEST(RegisterKeys, FirstLinesAndRecipients) {
  EXPECT_EQ(EtikettKey("Hej\r\nrad 2"), "Hej");
  EXPECT_EQ(EtikettKey("Rad\rannan"), "Rad");
  EXPECT_EQ(EtikettKey(std::string(40, 'a')), std::string(30, 'a'));
  EXPECT_EQ(StoredEtikettKey(""), "XXX");
  EXPECT_EQ(GiroKey("Klubben", "A"), "Klubben_A");
  EXPECT_EQ(GiroKey("Klubben", ""), "Klubben");
  EXPECT_EQ(GiroKey(std::string(29, 'k'), "AB"), std::string(29, 'k') + "_");
  EXPECT_EQ(StoredGiroKey("", "B"), "XXX_B");
  struct Pic {
    const char* text;
    bool picture;
    const char* name;
  } pics[] = {{"BITMAPc:\\bild.bmp", true, "c:\\bild.bmp"},
              {"Bitmap", true, ""},
              {"Se bitmap/home/a.bmp\r\nrad", true, "/home/a.bmp"},
              {"Text\r\nBITMAP/x.bmp", false, ""},
              {"Vanlig etikett", false, ""}};
  for (const Pic& p : pics) {
    std::string name = "old";
    EXPECT_EQ(GetEtikettPicture(p.text, name), p.picture) << p.text;
    EXPECT_EQ(name, p.name) << p.text;
  }
  EXPECT_EQ(GiroKindOf(static_cast<Tgirotyp>(7)), Tgirotyp::plusgiro);
  EXPECT_EQ(GiroKindOf(Tgirotyp::bankgiro1), Tgirotyp::bankgiro1);
}

TEST_F(RegisterFiles, LabelsAreStoredWithTheirKeysAndDuplicatesLeaveNothing) {
  OpenEtikettFile();
  ASSERT_TRUE(EtikettOpen);
  EXPECT_TRUE(ExitProcInstalled(CloseEtikettFile));
  const std::int32_t a = AddLabel("Hej\r\nrad 2");
  const std::int32_t x = AddLabel("");
  ASSERT_GT(a, 0);
  ASSERT_GT(x, 0);
  EXPECT_EQ(EtikettRec.Etk.str(), "XXX");
  EXPECT_EQ(AddLabel("Hej\r\nen annan"), 0) << "the key is taken";
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(EtikettUsedRecs(), 2) << "the refused record is gone again";
  EXPECT_TRUE(EtikettKeyExists("Hej"));

  // A change: the key out, the record edited, written and keyed again.
  EtikettDelRec(RcRtn, "", a, false);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_FALSE(EtikettKeyExists("Hej"));
  EtikettRec.Etk = "Tjena";
  std::int32_t rec = a;
  EtikettAddRec(false, rec);
  ASSERT_TRUE(IsamSucceeded);

  MyMsg.clear();
  EtikettDelRec(FindRtn, "XXX", 0, true);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(MyMsg.str(), W("Etikett \"XXX\", raderad..."));
  EtikettDelRec(RcRtn, "", 99, true);
  EXPECT_FALSE(IsamSucceeded);
  CloseEtikettFile();
  EXPECT_FALSE(ExitProcInstalled(CloseEtikettFile));

  const FileSetReport r = Checked("Etikett");
  ASSERT_TRUE(r.ok()) << r.Text();
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(Keys(r), (std::vector<std::pair<std::string, std::int32_t>>{{"Tjena", a}}));
}

TEST_F(RegisterFiles, ADeletionLeavesAKeyThatNamesAnotherRecord) {
  OpenEtikettFile();
  const std::int32_t a = AddLabel("A");
  const std::int32_t b = AddLabel("B");
  // Record b rewritten to A's text without its key changing, as a record
  // of an older version may be.
  EtikettRec.Etk = "A";
  EtikettPutRec(b);
  EtikettDelRec(RcRtn, "", b, true);
  ASSERT_TRUE(IsamSucceeded);
  bool found = false, end = false;
  std::int32_t rec = 0;
  EtikettFixtSelect(FindRtn, "A", rec, found, end);
  EXPECT_TRUE(found);
  EXPECT_EQ(rec, a);
  CloseEtikettFile();
  const FileSetReport r = Checked("Etikett");
  EXPECT_EQ(r.records.size(), 1u);
  EXPECT_EQ(Keys(r), (std::vector<std::pair<std::string, std::int32_t>>{{"A", a}, {"B", b}}));
}

TEST_F(RegisterFiles, GiroFormsOfTheFiveKindsLiveInTwoFiles) {
  OpenGiroFile(Tgirotyp::plusgiro);
  ASSERT_TRUE(GiroOpen);
  const std::int32_t k = AddForm("Klubben", "A");
  ASSERT_GT(k, 0);
  EXPECT_GT(AddForm("", ""), 0);
  EXPECT_EQ(GiroRec.Mottagare.str(), "XXX");
  EXPECT_EQ(AddForm("", ""), 0) << "a second empty recipient is a duplicate";
  EXPECT_EQ(GiroUsedRecs(), 2);
  MyMsg.clear();
  GiroDelRec(FindRtn, "XXX", 0, true);
  EXPECT_EQ(MyMsg.str(), W("Girot \"XXX_\", raderad..."));
  CloseGiroFile();

  OpenGiroFile(Tgirotyp::bankgiro);
  EXPECT_EQ(GiroUsedRecs(), 0);
  AddForm("Banken", "");
  CloseGiroFile();
  for (Tgirotyp kind : {Tgirotyp::postgiro, Tgirotyp::postgiro1}) {
    OpenGiroFile(kind);
    bool found = false, end = false;
    std::int32_t rec = 0;
    GiroFixtSelect(FindRtn, "Klubben_A", rec, found, end);
    EXPECT_TRUE(found) << static_cast<int>(kind);
    EXPECT_EQ(rec, k);
    CloseGiroFile();
  }
  OpenGiroFile(Tgirotyp::bankgiro1);
  EXPECT_TRUE(GiroKeyExists("Banken"));
  CloseGiroFile();
  EXPECT_FALSE(GiroKeyExists("Banken")) << "no file open";
  for (const char* stem : {"giroP", "giroB"}) {
    const FileSetReport r = Checked(stem);
    EXPECT_TRUE(r.ok()) << stem << r.Text();
    EXPECT_EQ(r.records.size(), 1u) << stem;
  }
}

TEST_F(RegisterFiles, StoredRecordsAreReadWithinTheirFields) {
  OpenGiroFile(Tgirotyp::plusgiro);
  const std::int32_t rec = AddForm("Klubben", "");
  // Bytes as a damaged or foreign file may hold them: no zeros, length
  // bytes of 255.
  std::memset(GiroRec.gtxt, 'x', sizeof GiroRec.gtxt);
  std::memset(GiroRec.gadrtxt, 'y', sizeof GiroRec.gadrtxt);
  GiroRec.TillG.len = 255;
  GiroRec.Lnr.len = 255;
  GiroPutRec(rec);
  ClearGiroRec();
  bool found = false, end = false;
  std::int32_t r = rec;
  GiroFixtSelect(RcRtn, "", r, found, end);
  ASSERT_TRUE(found);
  EXPECT_EQ(GiroText(GiroRec), std::string(kGtxtMax, 'x'));
  EXPECT_EQ(GiroAdrText(GiroRec), std::string(kGadrtxtMax, 'y'));
  EXPECT_EQ(+GiroRec.TillG.len, 30);
  EXPECT_EQ(+GiroRec.Lnr.len, 2);
  CloseGiroFile();

  OpenEtikettFile();
  const std::int32_t e = AddLabel("Etikett");
  EtikettRec.Etk.len = 255;
  EtikettPutRec(e);
  r = e;
  EtikettFixtSelect(RcRtn, "", r, found, end);
  ASSERT_TRUE(found);
  EXPECT_EQ(+EtikettRec.Etk.len, 240);
}

}  // namespace
