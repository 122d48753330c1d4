// Every edit of the club, member and competition dialogs takes no more than
// the record field it fills keeps, counted in Windows-1252 bytes, so
// nothing typed is ever cut silently when the record is stored.
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"
#include "clubforms/QxInfoForm.h"
#include "clubforms/qxMedlForm.h"
#include "clubforms/qxTvlForm.h"
#include "platform/CodePage.h"
#include "runtime/EnteredText.h"
#include "sharedforms/FieldLength.h"

namespace {

template <typename Field>
constexpr int Cap() {
  return static_cast<int>(Field::capacity);
}

// The edits of one dialog and the capacity of what each fills; number
// edits take the typed length of their number.
using Limits = std::map<std::string, int>;

const Limits kInfoLimits = {
    {"edklubb", Cap<decltype(InfoRec::Klubb)>()},
    {"edPostgiro", Cap<decltype(InfoRec::EgetPG)>()},
    {"edBankgiro", Cap<decltype(InfoRec::EgetBG)>()},
    {"edCat1", Cap<decltype(CategoryRec::Name)>()}, {"edCat2", Cap<decltype(CategoryRec::Name)>()},
    {"edCat3", Cap<decltype(CategoryRec::Name)>()}, {"edCat4", Cap<decltype(CategoryRec::Name)>()},
    {"edCat5", Cap<decltype(CategoryRec::Name)>()},
    {"edCatAvg1", 10}, {"edCatAvg2", 10}, {"edCatAvg3", 10}, {"edCatAvg4", 10}, {"edCatAvg5", 10},
    {"edElitavg", 10}, {"edUngdavg", 10}, {"edOtheravg", 10}, {"edStartlisteavg", 10},
    {"edResultatavg", 10},
};

const Limits kMedlLimits = {
    {"edSoftnr", Cap<decltype(MedlRec::Lnr)>()},
    {"edSortordn", Cap<decltype(MedlRec::SortOrdn)>()},
    {"edFirstname", Cap<decltype(MedlRec::firstname)>()},
    {"edLastname", Cap<decltype(MedlRec::lastname)>()},
    {"edPersonnr", Cap<decltype(MedlRec::persnr)>()},
    {"edAdress", Cap<decltype(MedlRec::adress)>()},
    {"edPostnummer", Cap<decltype(MedlRec::postnr)>()},
    {"edAdrOrt", Cap<decltype(MedlRec::ort)>()},
    {"edTfn", Cap<decltype(MedlRec::tfn)>()},
    {"edMail", Cap<decltype(MedlRec::emailadr)>()},
    {"edFunkt", Cap<decltype(MedlRec::funkt)>()},
    {"edKod", Cap<decltype(MedlRec::Utdkod)>()},
    {"edAvgkod", Cap<decltype(MedlRec::avgkod)>()},
    {"edAktiv", Cap<decltype(MedlRec::aktiv)>()},
    {"edSportIdNr", 8}, {"edEmitnr", 8}, {"edRanking", 8}, {"edRankingPoints", 8},
};

// A deadline keeps its weekday (7), a blank and the date.
constexpr int kDeadlineDate = Cap<decltype(AnmRec::aDatum)>() - Cap<decltype(AnmRec::Dag)>() - 1;

const Limits kTvlLimits = {
    {"edTvl", Cap<decltype(AnmRec::Tvl)>()},
    {"edArr", Cap<decltype(AnmRec::Arr)>()},
    // The date key without its century: two more digits are typed.
    {"edTvlDatum", Cap<decltype(AnmRec::tDatum)>() - 1 + 2},
    {"edaDatum", kDeadlineDate}, {"edlDatum", kDeadlineDate}, {"edeDatum", kDeadlineDate},
    {"edPostgiro", Cap<decltype(AnmRec::pgiro)>()},
    {"edBankgiro", Cap<decltype(AnmRec::bgiro)>()},
    {"edefaktor", Cap<decltype(AnmRec::efaktor)>()},
    {"edArrurl", Cap<decltype(AnmRec::arrurl)>()},
    {"edElit", 5}, {"edungd", 5}, {"edother", 5}, {"edstartl", 5}, {"edresultat", 5},
    {"edxavg1", 5}, {"edxavg2", 5}, {"edxavg3", 5},
};

// Every edit a user can type in is listed, limited to its field, and
// typing past the limit, also with a character that grows on its way in
// ("™" is stored as "TM"), keeps no more than the field holds.
void CheckEdits(QDialog& dlg, const Limits& limits) {
  SCOPED_TRACE(dlg.objectName().toStdString());
  int seen = 0;
  for (QLineEdit* e : dlg.findChildren<QLineEdit*>()) {
    if (e->isReadOnly()) continue;
    const std::string name = e->objectName().toStdString();
    SCOPED_TRACE(name);
    const auto it = limits.find(name);
    ASSERT_NE(it, limits.end()) << "an edit without a known field";
    ++seen;
    const int cap = it->second;
    EXPECT_EQ(FieldLimit(e), cap);
    EXPECT_EQ(e->maxLength(), cap);
    e->clear();
    QTest::keyClicks(e, QString(cap + 3, QChar('7')));
    EXPECT_EQ(e->text().size(), cap);
    e->clear();
    for (int i = 0; i < cap; ++i) e->insert(QString(QChar(0x2122)));  // as typed, with the validator
    EXPECT_LE(CleanEnteredText(e->text()).size(), static_cast<std::size_t>(cap));
    EXPECT_GE(CleanEnteredText(e->text()).size(), static_cast<std::size_t>(cap - 1));
  }
  EXPECT_EQ(seen, static_cast<int>(limits.size()));
}

// A club with its member file and season 1 open.
class FieldLimitsTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    CreateClubFile();
    AddClub("Klubben");
    Trigger("s01");
  }
};

TEST_F(FieldLimitsTest, EveryDialogEditTakesWhatItsFieldKeeps) {
  UiScript unasked;
  {
    TInfoDlgForm dlg(nullptr, false);
    CheckEdits(dlg, kInfoLimits);
    dlg.reject();
  }
  {
    InitMedlRec();
    TmedlDlg dlg(nullptr, true);
    CheckEdits(dlg, kMedlLimits);
    dlg.reject();
  }
  {
    InitAnmRec();
    TtvlDlg dlg(nullptr, true);
    CheckEdits(dlg, kTvlLimits);
    dlg.reject();
  }
}

}  // namespace
