// The wrapper: the network switch, the failed-start box, names and keys.
#include "recordfiles/Efiler.h"
#include "platform/CodePage.h"
#include "support/EngineFixture.h"
#include "support/FileSetChecker.h"
#include "support/UiScript.h"

#include <QFile>
#include <cstring>

namespace {

// The result is 2 when "/net" occurs anywhere inside one parameter, so "/network" counts, and 0
// otherwise. "/NE T" and a bare "net" do not match, and in the long case the slash is character
// 261.
TEST(EfilerNetTest, NetSwitchInAnyParameterAnyCase) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, 0},
      {{"c:\\x /Net"}, 2},
      {{"/net"}, 2},
      {{"x", "/network"}, 2},
      {{"/NE T", "net"}, 0},
      {{std::string(260, 'x') + "/NET"}, 0},  // beyond the 255 characters looked at
  };
  for (const auto& [params, mode] : cases) EXPECT_EQ(NetModeFromParams(params), mode) << params.size();
}

class EfilerTest : public EngineTest {
 protected:
  // The base fixture leaves the engine running. It is stopped here because EInitIsamWith has to
  // make the start itself, and a second start is refused.
  void SetUp() override {
    EngineTest::SetUp();
    ExitIsam();
  }
};

TEST_F(EfilerTest, StartsWithTheSwitchAndReportsAFailedStart) {
  EXPECT_TRUE(EInitIsamWith({"/net"}));
  EXPECT_EQ(IsamNetMode(), 2);
  EExitIsam();
  EXPECT_TRUE(EInitIsamWith({}));
  EXPECT_EQ(IsamNetMode(), 0);
  EExitIsam();

  // A limit of 5 page buffers is under the minimum of 8, so the next start must fail.
  IsamSetBufferLimit(5);
  UiScript script;
  // The answer to the box has to be queued before the failing start, which shows the box during
  // the call.
  script.box(201, platform::kIdOk);
  EXPECT_FALSE(EInitIsamWith({}));
  script.finish();
  EXPECT_EQ(IsamError, isam::kNoPageBuffers);
  const std::string text = MyMsg.str();
  // The text is cut at 160 characters, which is why it ends in the middle of a word.
  EXPECT_EQ(text.size(), 160u);
  EXPECT_EQ(text.rfind(W("IsamDosError:   0 IsamError: 10000 IsamErrorClass:  4Ej tillräckligt"), 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 17), "eller, Arbetsstat");
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_TRUE(script.boxes()[0].text.startsWith("IsamDosError:"));
}

TEST_F(EfilerTest, NamesAndKeys) {
  ASSERT_TRUE(EInitIsamWith({}));
  KeyDefTable keys{};
  keys[1] = TKeyDef{30, false};
  for (const std::string& bad : {SetName(std::string(190, 'x')), SetName("a;b")}) {
    ECreateFileBlock(bad, 30, 1, keys);
    EXPECT_EQ(IsamError, isam::kPathNotFound) << "refused, never cut";
  }
  const std::string name = SetName("w");
  ECreateFileBlock(name, 30, 1, keys);
  ASSERT_TRUE(IsamSucceeded);
  TFileBlockHandle h;
  EOpenFileBlock(h, name);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(name + ".DIA"))) << "the first open makes the journal";
  const std::string rec = Record(30, "x");
  std::int32_t recNo = 0;
  char bytes[30];
  std::memcpy(bytes, rec.data(), sizeof bytes);
  EAddRec(h, recNo, bytes);
  ASSERT_EQ(recNo, 1);
  // The key is defined with 30 characters, so the last five of these 35 are dropped both on adding
  // and on finding.
  const std::string longKey = std::string(30, 'K') + "TAIL5";
  EAddKey(h, 1, recNo, longKey);
  ASSERT_TRUE(IsamSucceeded);
  std::int32_t found = 0;
  EFindKey(h, 1, found, longKey);
  EXPECT_EQ(found, 1) << "a 35-character key finds its first 30";
  EFindKey(h, 1, found, std::string(30, 'K'));
  EXPECT_TRUE(IsamSucceeded);
  ECloseFileBlock(h);
  EXPECT_TRUE(h.IsNull());
  EXPECT_TRUE(CheckFileSet(name).ok());
  EExitIsam();
}

}  // namespace
