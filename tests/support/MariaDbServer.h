// A private MariaDB server for the tests and the benchmarks that load the
// SQL dump: set up in a temporary folder (mariadb-install-db), run without
// networking on a socket of its own (mariadbd), answered by the mariadb
// client, and stopped by its process id. No server or configuration of the
// machine is used: every program runs with --no-defaults.
//
// The server speaks utf8mb4 by default, as the distribution's configured
// servers do, so a script that does not set its own character set is
// caught. It dies with the process that started it.
//
// Header-only, so that the benchmark program can use it too.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

class MariaDbServer {
 public:
  struct Result {
    int exitCode = -1;  // -1: did not run or did not end normally
    QByteArray out;
    QByteArray err;
  };

  MariaDbServer() = default;
  ~MariaDbServer() { Stop(); }
  MariaDbServer(const MariaDbServer&) = delete;
  MariaDbServer& operator=(const MariaDbServer&) = delete;

  // Sets up the data folder and starts the server; false with Error()
  // saying why.
  bool Start() {
    if (Running()) return true;
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) return Fail("no temporary folder for the server");
    const QString installDb = Program("mariadb-install-db");
    const QString server = Program("mariadbd");
    client_ = Program("mariadb");
    if (installDb.isEmpty() || server.isEmpty() || client_.isEmpty())
      return Fail("mariadb-install-db, mariadbd or mariadb not found (packages mariadb-server, mariadb-client)");
    QStringList install = {"--no-defaults", "--auth-root-authentication-method=normal", "--skip-test-db",
                           "--datadir=" + DataDir()};
    if (geteuid() == 0) install << "--user=root";
    const Result set = Run(installDb, install, {}, 120000);
    if (set.exitCode != 0) return Fail("mariadb-install-db failed: " + set.out + set.err);

    QStringList args = {"--no-defaults", "--datadir=" + DataDir(), "--socket=" + Socket(),
                        "--skip-networking", "--character-set-server=utf8mb4",
                        "--pid-file=" + folder_->filePath("server.pid"),
                        "--log-error=" + LogFile()};
    if (geteuid() == 0) args << "--user=root";
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::MergedChannels);
    server_->setStandardOutputFile(folder_->filePath("server.out"));
    // The server goes with the process that started it, also after a crash.
    server_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_->start(server, args);
    if (!server_->waitForStarted(10000)) return Fail("mariadbd did not start: " + server_->errorString().toUtf8());
    for (int waited = 0; waited < 60000; waited += 100) {
      if (server_->state() == QProcess::NotRunning)
        return Fail("mariadbd ended at its start: " + Log());
      if (QFileInfo::exists(Socket()) && Client({"-e", "select 1"}).exitCode == 0) return true;
      QThread::msleep(100);
    }
    return Fail("mariadbd did not answer within 60 s: " + Log());
  }

  // Stops the server by its process id and waits for it.
  void Stop() {
    if (!server_) return;
    if (server_->state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(server_->processId()), SIGTERM);
      if (!server_->waitForFinished(30000)) {
        ::kill(static_cast<pid_t>(server_->processId()), SIGKILL);
        server_->waitForFinished(5000);
      }
    }
    server_.reset();
  }

  bool Running() const { return server_ && server_->state() == QProcess::Running; }
  const QByteArray& Error() const { return error_; }

  // The client as root on the server's socket, in the folder cwd (the
  // server's folder when empty), reading stdinFile when given.
  Result Client(const QStringList& args, const QString& stdinFile = {}, const QString& cwd = {}) const {
    QStringList all = {"--no-defaults", "--socket=" + Socket(), "-uroot"};
    all << args;
    return Run(client_, all, stdinFile, 300000, cwd.isEmpty() ? folder_->path() : cwd);
  }
  // A new empty database of this name.
  bool CreateDatabase(const QString& name) const {
    return Client({"-e", "drop database if exists " + name + "; create database " + name}).exitCode == 0;
  }
  // Loads a script into the database as `mariadb db < file`, without
  // --force, in the folder cwd.
  Result Load(const QString& database, const QString& file, const QString& cwd = {}) const {
    return Client({database}, file, cwd);
  }
  // The rows of a query, tab-separated, without column names.
  Result Query(const QString& database, const QString& sql) const {
    return Client({"-N", "-B", "-D", database, "-e", sql});
  }

 private:
  static QString Program(const QString& name) {
    // mariadbd lives in sbin, which an ordinary user's PATH leaves out.
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
      found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin", "/usr/libexec"});
    return found;
  }

  static Result Run(const QString& program, const QStringList& args, const QString& stdinFile, int timeoutMs,
                    const QString& cwd = {}) {
    QProcess p;
    if (!stdinFile.isEmpty()) p.setStandardInputFile(stdinFile);
    if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(10000)) {
      r.err = p.errorString().toUtf8();
      return r;
    }
    if (stdinFile.isEmpty()) p.closeWriteChannel();
    const bool ended = p.waitForFinished(timeoutMs);
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    if (ended && p.exitStatus() == QProcess::NormalExit) r.exitCode = p.exitCode();
    else p.kill();
    return r;
  }

  QString DataDir() const { return folder_->filePath("data"); }
  QString Socket() const { return folder_->filePath("s"); }
  QString LogFile() const { return folder_->filePath("server.log"); }
  QByteArray Log() const {
    QFile f(LogFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll().right(2000) : QByteArray("(no server log)");
  }
  bool Fail(const QByteArray& why) {
    error_ = why;
    Stop();
    return false;
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QProcess> server_;
  QString client_;
  QByteArray error_;
};

}  // namespace testsupport
