// The printer list and the hand-off against a print system that answers
// late or never: the program waits only within its limits and the answer
// is taken when it comes. A PDF job never speaks to a print server.
#include "platform/PrintCanvas.h"
#include "platform/Printers.h"
#include "platform/QtPrintCanvas.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>

// Every connect() of this test program passes through here, so a test can
// see whether anything spoke to the print server (CUPS: port 631 or its
// local socket).
namespace {
std::atomic<int> g_printServerConnects{0};

bool IsPrintServer(const sockaddr* addr) {
  if (addr == nullptr) return false;
  if (addr->sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(addr)->sin_port) == 631;
  if (addr->sa_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(addr)->sin6_port) == 631;
  if (addr->sa_family == AF_UNIX) return std::strstr(reinterpret_cast<const sockaddr_un*>(addr)->sun_path, "cups") != nullptr;
  return false;
}
}  // namespace

extern "C" int connect(int fd, const sockaddr* addr, socklen_t len) {
  using Real = int (*)(int, const sockaddr*, socklen_t);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "connect"));
  if (IsPrintServer(addr)) ++g_printServerConnects;
  return real(fd, addr, len);
}

namespace {

using std::chrono::milliseconds;
using testsupport::FakeLaser;
using testsupport::ScopedFakePrinters;

TEST(Printers, AListThatNeverComesLeavesThePdfPrinterAndIsTakenWhenItComes) {
  ScopedFakePrinters printers({FakeLaser("Kontor")}, "Kontor");
  printers.System().hangList = true;
  platform::SetPrintSystemLimits({milliseconds(150), milliseconds(300)});
  QElapsedTimer timer;
  timer.start();
  ASSERT_EQ(platform::Printers().size(), 1u);
  EXPECT_TRUE(platform::Printers()[0].isPdf);
  EXPECT_TRUE(platform::DefaultPrinter().isPdf);
  EXPECT_EQ(platform::FindPrinter("Kontor"), nullptr);
  EXPECT_FALSE(platform::PrintSystemAnswered());
  // Waited once, within the limit; later calls do not wait again.
  EXPECT_LT(timer.elapsed(), 1000);
  EXPECT_EQ(printers.System().listCalls(), 1);

  printers.System().Release();
  for (int i = 0; i < 200 && !platform::PrintSystemAnswered(); ++i)
    std::this_thread::sleep_for(milliseconds(5));
  EXPECT_TRUE(platform::PrintSystemAnswered());
  ASSERT_NE(platform::FindPrinter("Kontor"), nullptr);
  EXPECT_EQ(platform::DefaultPrinter().name, "Kontor");
  EXPECT_EQ(printers.System().listCalls(), 1);
}

TEST(Printers, AQueuesRefusalComesBackWithItsReason) {
  ScopedFakePrinters printers({FakeLaser("Kontor")});
  printers.System().answer = {platform::SubmitOutcome::Refused,
                              "lp: Destination \"Kontor\" is not accepting jobs."};
  QTemporaryDir dir;
  const QString file = dir.filePath("job.pdf");
  QFile(file).open(QIODevice::WriteOnly);
  const platform::SubmitOutcome out = platform::SubmitPrintJob({"Kontor", "MedlVW64:x", file, 1}, {});
  EXPECT_EQ(out.kind, platform::SubmitOutcome::Refused);
  EXPECT_EQ(platform::SubmitFailureText(out), "skrivaren tar inte emot utskrifter");
  EXPECT_FALSE(QFile::exists(file));  // the hand-off removes its file
}

TEST(Printers, APdfJobNeverSpeaksToThePrintServer) {
  // The system's own print system: a PDF job must not reach it even so.
  platform::InstallPrinterSource(nullptr);
  FakeClock clock{2024, 3, 5, 9, 7, 3};
  QTemporaryDir dir;
  platform::PrintJobRequest request;
  request.title = "Lista";
  request.pdfFolder = dir.path().toStdString();
  const int before = g_printServerConnects;
  {
    platform::QtPrintCanvas canvas(request);
    ASSERT_TRUE(canvas.Begin("MedlVW64:Lista"));
    platform::CanvasMetrics m;
    canvas.SetFont({"Arial", 10, 0, 0}, m);
    canvas.Text(100, 100, "rad");
    canvas.NewPage();
    canvas.Line(0, 0, 100, 0, 2);
    ASSERT_TRUE(canvas.End());
  }
  EXPECT_EQ(g_printServerConnects - before, 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
