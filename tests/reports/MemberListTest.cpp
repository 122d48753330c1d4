// The member list in both layouts, on the recording canvas: every line of a
// two-member club as the layout prescribes, the positions of the blocks,
// and the count of a list whose picked member has gone.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerM.h"
#include "reports/QxMedlLista.h"
#include "sharedforms/ERapport.h"

namespace {

class MemberList : public ReportTest {
 protected:
  void TwoMembers() {
    AddMember({.first = "Anna", .last = "Berg", .lnr = "0012", .si = 123456, .em = 77, .ranking = 12,
               .funkt = T("Kassör")});
    AddMember({.first = "Bo", .last = "Ek", .persnr = "051231-0000", .aktiv = "H16"});
    pick->recs = AllMembers();
  }
};

TEST_F(MemberList, BothLayoutsLineByLine) {
  const std::string club = "01";
  const std::string categories = "      2,  S     2,        0,        0,        0,  ZZ    0,  ";
  struct Case {
    int mode;
    std::vector<std::string> lines;
  } cases[] = {
      {1,
       {"medlemsrapport", club, "Testklubben OK", categories,
        T("Lnr.  Efternamn.....................  Förnamn.......  Adress................  Postnr.  Adrort......  "),
        "Telefon.......  Persnr.....  Ut  Av  Funkt...  BrickSI.  BrickEM.  Klass...  Ranking  ",
        "0012  Berg                            Anna            Storgatan 1             123 45   Byn           ",
        // Card numbers in their captions' width of 8, the ranking in brackets:
        // every value under its caption.
        T("08-123456       800101-1234  A   S   Kassör      123456        77  H21       (   12)  "),
        "9999  Ek                              Bo              Storgatan 1             123 45   Byn           ",
        // Without cards and ranking the columns keep their widths.
        "08-123456       051231-0000  A   S             " + std::string(20, ' ') + "H16     " +
            std::string(2 + 9, ' '),
        "Antal utskrivna medlemmar:  2"}},
      {2,
       {"medlemsrapport", club, "Testklubben OK", categories,
        T("Efternamn.....................  Förnamn.......  Persnr.....  "),
        "Adress................  Postnr.  Adrort......  Telefon.......  ",
        "Berg                            Anna            800101-1234  ",
        "Storgatan 1             123 45   Byn           08-123456       ",
        "Ek                              Bo              051231-0000  ",
        "Storgatan 1             123 45   Byn           08-123456       ",
        "Antal utskrivna medlemmar:  2"}},
  };
  TwoMembers();
  for (const Case& c : cases) {
    canvas.Log().Clear();
    PrintMedlLista(&owner, c.mode);
    EXPECT_EQ(Texts(), c.lines) << "mode " << c.mode;
    EXPECT_FALSE(PrRunning());
  }
  EXPECT_EQ(Jobs(), 2);
  EXPECT_EQ(pick->made, 2);
  // The list shows the filter and sort dialogs and keeps the club's settings.
  EXPECT_TRUE(pick->multi);
  EXPECT_EQ(pick->title, T("Välj medlem(mar)"));
  EXPECT_TRUE(pick->options.sorter && pick->options.sforce && pick->options.filter && pick->options.fforce);
  EXPECT_FALSE(pick->options.nrforce);
}

// Where the blocks stand: the heading at the top left in the large font,
// the club line in N, the list in S (mode 1) or N (mode 2) from column 1,
// each member two lines under a rule of the small font's descent.
TEST_F(MemberList, PositionsOfTheBlocks) {
  struct Case {
    int mode;
    const char* text;
    int x, y;
  } cases[] = {
      {1, "medlemsrapport", 0, 0},
      {1, "Testklubben OK", 5 * 50, 264},
      // The line after the small font starts at its column 1.
      {1, "Antal utskrivna medlemmar:  2", 40, 1092},
      {2, "Berg                            Anna            800101-1234  ", 50, 752},
      {2, "Ek                              Bo              051231-0000  ", 50, 988},
      {2, "Antal utskrivna medlemmar:  2", 50, 1224},
  };
  TwoMembers();
  for (int mode : {1, 2}) {
    canvas.Log().Clear();
    PrintMedlLista(&owner, mode);
    for (const Case& c : cases) {
      if (c.mode != mode) continue;
      const testsupport::CanvasOp* op = Find(c.text);
      ASSERT_NE(op, nullptr) << c.text;
      EXPECT_EQ(op->x, c.x) << c.text;
      EXPECT_EQ(op->y, c.y) << c.text;
    }
  }
  // Mode 1 prints its member lines in S: 88 pixels apart.
  canvas.Log().Clear();
  PrintMedlLista(&owner, 1);
  const auto* first = Find("0012  Berg                            Anna            Storgatan 1             123 45   Byn           ");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 40);
  EXPECT_EQ(first->y, 708);
}

// A picked member that can no longer be read ends the list there; the
// closing line counts what was printed.
TEST_F(MemberList, AMemberGoneEndsTheListAndTheCountSaysSo) {
  TwoMembers();
  const std::int32_t extra = AddMember({.first = "Cia", .last = "Falk"});
  pick->recs = {pick->recs[0], extra, pick->recs[1]};
  DeleteMedl(RcRtn, "", extra, true);
  ASSERT_TRUE(IsamSucceeded);
  PrintMedlLista(&owner, 2);
  const std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Antal utskrivna medlemmar:  1");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ek                              Bo              051231-0000  "), 0);
}

}  // namespace
