// Address labels on the recording canvas: the member run's labels with its
// first and last label, and the entries run's merging by member and
// address, competition labels of four lines, the club's recipients and the
// organisers. Generated labels are text only, whatever they say.
#include <QDialog>

#include "ReportFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "girolabels/EtikettPrint.h"
#include "reports/QxEtiketter.h"
#include "runtime/GloDefs.h"
#include "sharedforms/ERapport.h"
#include "support/FakeRapportDlg.h"

namespace {

using testsupport::CanvasOp;

class AddressLabels : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    EtikettSetting = TEtikettSetting{};
    EtikettSetting.Env = testsupport::MakeTestEnv({});
    EtikettSetting.Xdeln = 700;
    EtikettSetting.Xw = 640;
    EtikettSetting.Ydeln = 370;
    EtikettSetting.Yh = 360;
    EtikettSetting.Xn = 3;
    EtikettSetting.Yn = 8;
    EtikettSetting.Kopior = 1;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const CanvasOp& op : canvas.Log().Of(CanvasOp::RectText)) out.push_back(op.text);
    return out;
  }
  // The competition pick dialog: every competition, confirmed.
  void PickAllCompetitions() {
    ui.dialog("TEPickForm", [](QDialog& d) {
      uiscript::Click(d, "allbtn");
      uiscript::Click(d, "okBtn");
    });
  }
};

TEST_F(AddressLabels, MemberLabelsBetweenAFirstAndALastLabel) {
  for (int k = 1; k <= 5; ++k) Buf::InfoRec.Category[k].filter = 0;
  Buf::InfoRec.Category[1].filter = 1;
  AddMember({.first = "Anna", .last = "Berg"});
  // A member whose texts name a picture is still printed as text.
  AddMember({.first = "Bo", .last = "Bitmapsson", .adress = "BITMAP/etc/passwd", .ort = T("Ås")});
  pick->recs = AllMembers();
  PrintMedlEtiketter(&owner);
  const std::string category = Buf::InfoRec.Category[1].Name.str() + " ";
  EXPECT_EQ(Labels(), (std::vector<std::string>{
                          "Adresser. ..\rTestklubben OK \r" + category + "\r",
                          "Berg Anna\rStorgatan 1\r123 45 Byn",
                          T("Bitmapsson Bo\rBitmap/Etc/Passwd\r123 45 Ås"),
                          "Utskrivna etiketter:  2 [  2]\r\r",
                      }));
  EXPECT_TRUE(canvas.Log().Of(CanvasOp::Image).empty());
  EXPECT_EQ(pick->made, 1);
  EXPECT_TRUE(pick->options.sorter && pick->options.filter && !pick->options.nrforce);
  EXPECT_FALSE(PrRunning());
  ASSERT_EQ(canvas.Log().Of(CanvasOp::Begin).size(), 1u);
  EXPECT_EQ(canvas.Log().Of(CanvasOp::Begin)[0].text, "MedlVW64:medlemsadresser");
}

TEST_F(AddressLabels, ACancelledPickPrintsNothing) {
  AddMember({.first = "Anna", .last = "Berg"});
  pick->cancel = true;
  PrintMedlEtiketter(&owner);
  EXPECT_EQ(Jobs(), 0);
}

TEST_F(AddressLabels, EntryLabelsMergeMembersAndAddresses) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Berg"});  // Anna's address
  const std::int32_t cilla = AddMember({.first = "Cilla", .last = "Ek", .adress = "Ekgatan 2"});
  persanmRec gone = Entry(anna, "H21", 100);
  gone.prec = 999;
  gone.firstname = "Ingen";
  gone.lastname = "Alls";
  Buf::InfoRec.adressS[1] = "Startlistor";
  Buf::InfoRec.adressR[1] = "Resultat";
  Buf::InfoRec.adressK[1] = T("Kassör");
  AddCompetition("18-05-01", "Arr1", {Entry(anna, "H21", 100), Entry(bo, "H21", 100), gone});
  AddCompetition("18-05-02", "Arr2", {Entry(cilla, "D21", 100), Entry(anna, "H21", 100)});
  AddCompetition("18-05-03", "Arr3", {Entry(cilla, "D21", 100)});
  AddCompetition("18-05-04", "Arr4", {Entry(cilla, "D21", 100)});
  AddCompetition("18-05-05", "Arr5", {Entry(cilla, "D21", 100)});
  PickAllCompetitions();
  PrintAnmMedlEtiketter(&owner);
  ui.finish();
  const std::string anna1 = "Berg Anna\rStorgatan 1\r123 45 Byn";
  const std::string cilla1 = "Ek Cilla\rEkgatan 2\r123 45 Byn";
  auto arr = [](int i) { return "Arr" + std::to_string(i) + "\r\r\r"; };
  EXPECT_EQ(Labels(), (std::vector<std::string>{
                          T("Adresser. ..\rTestklubben OK \rAnmälning\r"),
                          "Arr1 18-05-01\rArr2 18-05-02\rArr3 18-05-03\rArr4 18-05-04\r",
                          "Arr5 18-05-05\r",
                          "Testklubben OK\rStartlistor\r\r\r",
                          "Testklubben OK\rResultat\r\r\r",
                          T("Testklubben OK\rKassör\r\r\r"),
                          arr(1), anna1, arr(2), cilla1, arr(3), arr(4), arr(5),
                      }));
  EXPECT_TRUE(canvas.Log().Of(CanvasOp::Image).empty());
  EXPECT_FALSE(PrRunning());
}

}  // namespace
