// The desktop's store of the game in progress: where its folder is, records that come back whole,
// a failure at any step of a save that leaves the kept game as it was, the one-copy lock, and
// the records it refuses or sets aside. Every store lives in a fresh temporary folder.
#include "platform/store/file_store.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

// About the size of a game's record late in a game.
const std::string kRecord =
    "korvalo game 1\nlevel 4\n"
    "moves d3 c5 f6 f5 e6 e3 c3 f3 c4 b4 b5 d6 c6 f4 b6 a6 d7 e7 g4 g3 h3 g5 h5 h6 f7 e8 "
    "d8 c8 c7 b8 f8 g6 a5 a4 a3 b3 a2 c2 d2 e2 f2 f1 e1 d1 c1 g1 -- h4 g7 h8 g8 h7\n"
    "undone g2 h2 h1\n"
    "note this line makes the record as long as a record of a whole game with its undone turns, "
    "about four hundred bytes, which is what the game hands over after a move late in a game; "
    "it is plain text.\n";

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// One step of a save made to fail, as a full disk or a broken device would.
enum class Step {
  None,
  MakeFolder,
  Create,
  Write,
  WriteNothing,  // a write that takes no byte and reports no error, again and again
  SyncFile,
  Close,
  Rename,
  SyncFolder,
  Trickle
};
Step g_failing = Step::None;
int g_error = 0;
int g_writes = 0;

bool Fails(Step step) {
  if (g_failing != step) return false;
  errno = g_error;
  return true;
}

int FaultyMakeFolder(const char* path, mode_t mode) {
  return Fails(Step::MakeFolder) ? -1 : RealFileCalls().makeFolder(path, mode);
}
int FaultyOpenAt(int folder, const char* name, int flags, mode_t mode) {
  return (flags & O_CREAT) != 0 && Fails(Step::Create)
             ? -1
             : RealFileCalls().openAt(folder, name, flags, mode);
}
ssize_t FaultyWrite(int file, const void* data, size_t size) {
  if (Fails(Step::Write)) return -1;
  if (g_failing == Step::WriteNothing) return 0;
  if (g_failing == Step::Trickle) {
    // Every other write is interrupted by a signal, the others take one byte.
    if (++g_writes % 2 == 0) {
      errno = EINTR;
      return -1;
    }
    size = size > 0 ? 1 : 0;
  }
  return RealFileCalls().write(file, data, size);
}
int FaultySync(int file) {
  struct stat status {};
  ::fstat(file, &status);
  return Fails(S_ISDIR(status.st_mode) ? Step::SyncFolder : Step::SyncFile)
             ? -1
             : RealFileCalls().sync(file);
}
int FaultyClose(int file) {
  // Closing goes ahead even when it reports an error, as on Linux.
  const int result = RealFileCalls().close(file);
  return Fails(Step::Close) ? -1 : result;
}
int FaultyRenameAt(int folder, const char* from, const char* to) {
  return Fails(Step::Rename) ? -1 : RealFileCalls().renameAt(folder, from, to);
}
const FileCalls kFaultyCalls = {FaultyMakeFolder, FaultyOpenAt, FaultyWrite,
                                FaultySync,       FaultyClose,  FaultyRenameAt};

class FileStore : public ::testing::Test {
 protected:
  ~FileStore() override {
    g_failing = Step::None;
    g_writes = 0;
  }
  // Two levels that do not exist yet: the store makes both.
  std::string Folder() const { return temp.Path() + "/state/korvalo"; }
  std::string Kept(const char* name = "game") const {
    std::string text;
    return ReadWholeFile(Folder() + "/" + name, &text) ? text : "(none)";
  }
  void FailNext(Step step, int error) {
    g_failing = step;
    g_error = error;
  }

  TempFolder temp;
};

TEST(FileStoreFolder, IsTheXdgStateHomeOrElseTheStateFolderInHome) {
  struct Case {
    const char* stateHome;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/data/state", "/home/ann", "/data/state/korvalo"},
      {"/data/state/", "/home/ann", "/data/state/korvalo"},
      {nullptr, "/home/ann", "/home/ann/.local/state/korvalo"},
      {"", "/home/ann", "/home/ann/.local/state/korvalo"},          // empty: unset
      {"state", "/home/ann", "/home/ann/.local/state/korvalo"},     // relative: ignored
      {"~/state", "/home/ann/", "/home/ann/.local/state/korvalo"},  // no shell expansion
      {"/", "/home/ann", "/korvalo"},
      {nullptr, "/", "/.local/state/korvalo"},
      {nullptr, nullptr, ""},  // nowhere to keep a game
      {nullptr, "", ""},
      {"relative", "home/ann", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeptGameFolder(c.stateHome, c.home), c.folder)
        << (c.stateHome ? c.stateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(FileStoreFolder, DefaultStoreTakesItsFolderFromTheEnvironment) {
  TempFolder temp;
  const char* saved = std::getenv("XDG_STATE_HOME");
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("XDG_STATE_HOME", temp.Path().c_str(), 1);
  EXPECT_EQ(CFileGameStore().Where(), temp.Path() + "/korvalo");
  if (saved != nullptr) {
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

TEST_F(FileStore, SavedGameComesBackWholeInAPrivateFolder) {
  {
    CFileGameStore store(Folder());
    ASSERT_TRUE(store.Save(kRecord)) << store.LastError();
    EXPECT_EQ(store.Where(), Folder());
  }
  CFileGameStore next(Folder());
  std::string text;
  ASSERT_TRUE(next.Load(&text));
  EXPECT_EQ(text, kRecord);
  EXPECT_EQ(ModeOf(temp.Path() + "/state"), 0700u);
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  EXPECT_EQ(ModeOf(Folder() + "/game"), 0600u);
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game"}));
  // A newer record replaces it.
  ASSERT_TRUE(next.Save("second"));
  ASSERT_TRUE(next.Load(&text));
  EXPECT_EQ(text, "second");
}

TEST_F(FileStore, NothingKeptLoadsNothingAndMakesNoFolder) {
  CFileGameStore store(Folder());
  std::string text = "stale";
  EXPECT_FALSE(store.Load(&text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(store.LastError(), "");
  EXPECT_TRUE(temp.Names().empty());
}

TEST_F(FileStore, FailureAtAnyStepOfASaveLeavesTheKeptGameAsItWasAndNoNewFile) {
  struct Case {
    Step step;
    int error;
    const char* reason;  // what LastError begins with
  };
  const Case cases[] = {
      {Step::Create, EACCES, "cannot make a new file in "},
      {Step::Write, ENOSPC, "cannot write "},
      {Step::WriteNothing, EIO, "cannot write "},
      {Step::SyncFile, EIO, "cannot write "},
      {Step::Close, EDQUOT, "cannot write "},
      {Step::Rename, EROFS, "cannot replace "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    CFileGameStore store(Folder(), kFaultyCalls);
    ASSERT_TRUE(store.Save(kRecord)) << store.LastError();
    FailNext(c.step, c.error);
    EXPECT_FALSE(store.Save("newer"));
    FailNext(Step::None, 0);
    EXPECT_EQ(store.LastError().rfind(c.reason, 0), 0u) << store.LastError();
    EXPECT_NE(store.LastError().find(Folder()), std::string::npos) << store.LastError();
    EXPECT_NE(store.LastError().find(std::strerror(c.error)), std::string::npos)
        << store.LastError();
    EXPECT_EQ(Kept(), kRecord);
    EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game"}));
    // The next save goes through.
    EXPECT_TRUE(store.Save("after"));
    EXPECT_EQ(Kept(), "after");
  }
}

TEST_F(FileStore, FolderThatCannotBeSyncedAfterTheRenameIsReportedWithTheNewGameWhole) {
  CFileGameStore store(Folder(), kFaultyCalls);
  ASSERT_TRUE(store.Save(kRecord));
  FailNext(Step::SyncFolder, EIO);
  // Whether the rename survives a power cut is unknown: a failure, with either record whole.
  EXPECT_FALSE(store.Save("newer"));
  EXPECT_EQ(store.LastError(), "cannot sync the folder " + Folder() + ": " + std::strerror(EIO));
  EXPECT_EQ(Kept(), "newer");
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game"}));
}

TEST_F(FileStore, FolderThatCannotBeMadeKeepsNothing) {
  CFileGameStore store(Folder(), kFaultyCalls);
  FailNext(Step::MakeFolder, EACCES);
  EXPECT_EQ(store.Claim(), ClaimResult::Unusable);
  EXPECT_EQ(store.LastError(),
            "cannot make the folder " + temp.Path() + "/state: " + std::strerror(EACCES));
  EXPECT_FALSE(store.Save(kRecord));
  EXPECT_TRUE(temp.Names().empty());
}

TEST_F(FileStore, WritesTakenAByteAtATimeOrInterruptedStillKeepTheWholeRecord) {
  CFileGameStore store(Folder(), kFaultyCalls);
  FailNext(Step::Trickle, 0);
  ASSERT_TRUE(store.Save(kRecord)) << store.LastError();
  EXPECT_EQ(Kept(), kRecord);
  EXPECT_GT(g_writes, static_cast<int>(kRecord.size()));
}

TEST_F(FileStore, RecordsOver4096BytesAreRefusedAndALongFileIsReadOneByteTooFar) {
  CFileGameStore store(Folder());
  const std::string longest(kMaxKeptGameBytes, 'x');
  ASSERT_TRUE(store.Save(longest));
  EXPECT_FALSE(store.Save(longest + "y"));
  EXPECT_EQ(store.LastError(), "a record of 4097 bytes is longer than 4096");
  std::string text;
  ASSERT_TRUE(store.Load(&text));
  EXPECT_EQ(text, longest);
  // A file that grew by other means is never read whole: its reader sees it is too long.
  ASSERT_TRUE(WriteWholeFile(Folder() + "/game", std::string(1 << 20, 'z')));
  ASSERT_TRUE(store.Load(&text));
  EXPECT_EQ(text, std::string(kMaxKeptGameBytes + 1, 'z'));
}

TEST_F(FileStore, OneStoreHoldsTheClaimUntilItEnds) {
  auto first = std::make_unique<CFileGameStore>(Folder());
  ASSERT_EQ(first->Claim(), ClaimResult::Claimed) << first->LastError();
  EXPECT_EQ(first->Claim(), ClaimResult::Claimed);  // claiming again changes nothing
  EXPECT_EQ(ModeOf(Folder() + "/lock"), 0600u);
  // Another open of the lock file conflicts even within one process.
  CFileGameStore second(Folder());
  EXPECT_EQ(second.Claim(), ClaimResult::HeldByAnother);
  EXPECT_EQ(second.LastError(), "another copy of the game keeps its game in " + Folder());
  first.reset();
  EXPECT_EQ(second.Claim(), ClaimResult::Claimed);
}

TEST_F(FileStore, ClaimOfAKilledProgramDiesWithItAndItsGameStays) {
  int claimed[2];
  int mayDie[2];
  ASSERT_EQ(::pipe(claimed), 0);
  ASSERT_EQ(::pipe(mayDie), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another copy of the game: it claims, keeps a game and is killed.
    CFileGameStore store(Folder());
    const char ok = store.Claim() == ClaimResult::Claimed && store.Save(kRecord) ? 'y' : 'n';
    char go = 0;
    if (::write(claimed[1], &ok, 1) != 1 || ::read(mayDie[0], &go, 1) != 1) ::_exit(1);
    ::raise(SIGKILL);
  }
  char ok = 0;
  ASSERT_EQ(::read(claimed[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  CFileGameStore store(Folder());
  EXPECT_EQ(store.Claim(), ClaimResult::HeldByAnother);
  const char go = 'g';
  ASSERT_EQ(::write(mayDie[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  for (int fd : {claimed[0], claimed[1], mayDie[0], mayDie[1]}) ::close(fd);
  EXPECT_EQ(store.Claim(), ClaimResult::Claimed);
  std::string text;
  ASSERT_TRUE(store.Load(&text));
  EXPECT_EQ(text, kRecord);
}

TEST_F(FileStore, ClaimRemovesTheNewFilesOfAProgramThatDiedWritingThem) {
  CFileGameStore store(Folder());
  ASSERT_TRUE(store.Save(kRecord));
  ASSERT_TRUE(WriteWholeFile(Folder() + "/.new-game.77.0", "half a rec"));
  ASSERT_TRUE(WriteWholeFile(Folder() + "/.new-game.bad.77.1", ""));
  ASSERT_EQ(store.Claim(), ClaimResult::Claimed);
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game", "lock"}));
  EXPECT_EQ(Kept(), kRecord);
}

TEST_F(FileStore, ForgetRemovesTheKeptGameAndNothingKeptIsNoError) {
  {
    CFileGameStore never(Folder());
    EXPECT_TRUE(never.Forget());
    EXPECT_TRUE(temp.Names().empty());  // no folder made for nothing
  }
  CFileGameStore store(Folder());
  ASSERT_TRUE(store.Save(kRecord));
  EXPECT_TRUE(store.Forget());
  std::string text;
  EXPECT_FALSE(store.Load(&text));
  EXPECT_EQ(store.LastError(), "");
  EXPECT_TRUE(store.Forget());
  EXPECT_TRUE(temp.Names("state/korvalo").empty());
}

TEST_F(FileStore, SetAsideKeepsOnlyTheNewestRefusedRecordBesideTheGame) {
  CFileGameStore store(Folder());
  ASSERT_TRUE(store.Save(kRecord));
  ASSERT_TRUE(store.SetAside("refused once"));
  ASSERT_TRUE(store.SetAside("refused again"));
  EXPECT_EQ(Kept("game.bad"), "refused again");
  EXPECT_EQ(Kept(), kRecord);
  EXPECT_EQ(ModeOf(Folder() + "/game.bad"), 0600u);
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game", "game.bad"}));
}

TEST_F(FileStore, WithoutAHomeFolderNothingIsKept) {
  CFileGameStore store("");
  EXPECT_EQ(store.Where(), "");
  EXPECT_EQ(store.Claim(), ClaimResult::Unusable);
  EXPECT_NE(store.LastError().find("HOME"), std::string::npos) << store.LastError();
  EXPECT_FALSE(store.Save(kRecord));
  std::string text;
  EXPECT_FALSE(store.Load(&text));
}

}  // namespace
