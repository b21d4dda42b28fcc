// The desktop's store of the game in progress: where its folder is, records that come back whole,
// a failure at any step of a save that leaves the kept game as it was, the one-copy lock, the
// records it sets aside whole, and state folders that a hostile or unlucky machine leaves: the
// game answers at once, says why once, and loses nothing. Every store lives in a fresh temporary
// folder.
#include "platform/store/file_store.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/game_record.h"
#include "support/game_probe.h"
#include "support/memory_store.h"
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
  Open,  // opening a file to read it
  Read,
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
  return Fails((flags & O_CREAT) != 0 ? Step::Create : Step::Open)
             ? -1
             : RealFileCalls().openAt(folder, name, flags, mode);
}
ssize_t FaultyRead(int file, void* data, size_t size) {
  return Fails(Step::Read) ? -1 : RealFileCalls().read(file, data, size);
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
const FileCalls kFaultyCalls = {FaultyMakeFolder, FaultyOpenAt, FaultyRead,    FaultyWrite,
                                FaultySync,       FaultyClose,  FaultyRenameAt};

constexpr std::size_t kMost = 4096;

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
  EXPECT_EQ(CFileGameStore().Folder(), temp.Path() + "/korvalo");
  if (saved != nullptr) {
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
  } else {
    ::unsetenv("XDG_STATE_HOME");
  }
}

TEST_F(FileStore, SavedGameComesBackWholeInAPrivateFolder) {
  {
    CFileGameStore store(Folder());
    ASSERT_TRUE(store.Save(kRecord)) << store.LastFailure().cause;
    EXPECT_EQ(store.Folder(), Folder());
  }
  CFileGameStore next(Folder());
  std::string text;
  ASSERT_EQ(next.Load(&text, kMost), LoadResult::Found);
  EXPECT_EQ(text, kRecord);
  EXPECT_EQ(ModeOf(temp.Path() + "/state"), 0700u);
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  EXPECT_EQ(ModeOf(Folder() + "/game"), 0600u);
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game"}));
  // A newer record replaces it.
  ASSERT_TRUE(next.Save("second"));
  ASSERT_EQ(next.Load(&text, kMost), LoadResult::Found);
  EXPECT_EQ(text, "second");
}

TEST_F(FileStore, NothingKeptLoadsNothingAndMakesNoFolder) {
  CFileGameStore store(Folder());
  std::string text = "stale";
  EXPECT_EQ(store.Load(&text, kMost), LoadResult::Nothing);
  EXPECT_EQ(text, "");
  EXPECT_EQ(store.LastFailure().problem, StoreProblem::None);
  EXPECT_TRUE(temp.Names().empty());
}

TEST_F(FileStore, FailureAtAnyStepOfASaveLeavesTheKeptGameAsItWasAndNoNewFile) {
  struct Case {
    Step step;
    int error;
    const char* place;  // in the folder
  };
  const Case cases[] = {
      {Step::Create, EACCES, ""},         {Step::Write, ENOSPC, "/game"},
      {Step::WriteNothing, EIO, "/game"}, {Step::SyncFile, EIO, "/game"},
      {Step::Close, EDQUOT, "/game"},     {Step::Rename, EROFS, "/game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    CFileGameStore store(Folder(), kFaultyCalls);
    ASSERT_TRUE(store.Save(kRecord)) << store.LastFailure().cause;
    FailNext(c.step, c.error);
    EXPECT_FALSE(store.Save("newer"));
    FailNext(Step::None, 0);
    EXPECT_EQ(store.LastFailure().problem, StoreProblem::CannotWrite);
    EXPECT_EQ(store.LastFailure().place, Folder() + c.place);
    EXPECT_EQ(store.LastFailure().cause, std::strerror(c.error));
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
  EXPECT_EQ(store.LastFailure().problem, StoreProblem::CannotWrite);
  EXPECT_EQ(store.LastFailure().place, Folder());
  EXPECT_EQ(store.LastFailure().cause, std::strerror(EIO));
  EXPECT_EQ(Kept(), "newer");
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game"}));
}

TEST_F(FileStore, FolderThatCannotBeMadeKeepsNothing) {
  CFileGameStore store(Folder(), kFaultyCalls);
  FailNext(Step::MakeFolder, EACCES);
  EXPECT_FALSE(store.Claim());
  EXPECT_EQ(store.LastFailure().problem, StoreProblem::FolderUnusable);
  EXPECT_EQ(store.LastFailure().place, temp.Path() + "/state");
  EXPECT_EQ(store.LastFailure().cause, std::strerror(EACCES));
  EXPECT_FALSE(store.Save(kRecord));
  EXPECT_TRUE(temp.Names().empty());
}

TEST_F(FileStore, WritesTakenAByteAtATimeOrInterruptedStillKeepTheWholeRecord) {
  CFileGameStore store(Folder(), kFaultyCalls);
  FailNext(Step::Trickle, 0);
  ASSERT_TRUE(store.Save(kRecord)) << store.LastFailure().cause;
  EXPECT_EQ(Kept(), kRecord);
  EXPECT_GT(g_writes, static_cast<int>(kRecord.size()));
}

TEST_F(FileStore, ALongRecordIsReadOneBytePastTheLengthAskedAndNeverWhole) {
  CFileGameStore store(Folder());
  const std::string longest(kMost, 'x');
  ASSERT_TRUE(store.Save(longest));
  std::string text;
  ASSERT_EQ(store.Load(&text, kMost), LoadResult::Found);
  EXPECT_EQ(text, longest);
  // A file that grew by other means is never read whole: its reader sees it is too long.
  ASSERT_TRUE(WriteWholeFile(Folder() + "/game", std::string(1 << 20, 'z')));
  ASSERT_EQ(store.Load(&text, kMost), LoadResult::Found);
  EXPECT_EQ(text, std::string(kMost + 1, 'z'));
}

TEST_F(FileStore, OneStoreHoldsTheClaimUntilItEnds) {
  auto first = std::make_unique<CFileGameStore>(Folder());
  ASSERT_TRUE(first->Claim()) << first->LastFailure().cause;
  EXPECT_TRUE(first->Claim());  // claiming again changes nothing
  EXPECT_EQ(ModeOf(Folder() + "/lock"), 0600u);
  // Another open of the lock file conflicts even within one process.
  CFileGameStore second(Folder());
  EXPECT_FALSE(second.Claim());
  EXPECT_EQ(second.LastFailure().problem, StoreProblem::HeldByAnother);
  EXPECT_EQ(second.LastFailure().place, Folder());
  first.reset();
  EXPECT_TRUE(second.Claim());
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
    const char ok = store.Claim() && store.Save(kRecord) ? 'y' : 'n';
    char go = 0;
    if (::write(claimed[1], &ok, 1) != 1 || ::read(mayDie[0], &go, 1) != 1) ::_exit(1);
    ::raise(SIGKILL);
  }
  char ok = 0;
  ASSERT_EQ(::read(claimed[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  CFileGameStore store(Folder());
  EXPECT_FALSE(store.Claim());
  EXPECT_EQ(store.LastFailure().problem, StoreProblem::HeldByAnother);
  const char go = 'g';
  ASSERT_EQ(::write(mayDie[1], &go, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  for (int fd : {claimed[0], claimed[1], mayDie[0], mayDie[1]}) ::close(fd);
  EXPECT_TRUE(store.Claim());
  std::string text;
  ASSERT_EQ(store.Load(&text, kMost), LoadResult::Found);
  EXPECT_EQ(text, kRecord);
}

TEST_F(FileStore, ClaimRemovesTheNewFilesOfAProgramThatDiedWritingThem) {
  CFileGameStore store(Folder());
  ASSERT_TRUE(store.Save(kRecord));
  ASSERT_TRUE(WriteWholeFile(Folder() + "/.new-game.77.0", "half a rec"));
  ASSERT_TRUE(WriteWholeFile(Folder() + "/.new-game.bad.77.1", ""));
  ASSERT_TRUE(store.Claim());
  EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game", "lock"}));
  EXPECT_EQ(Kept(), kRecord);
}

TEST_F(FileStore, SetAsideMovesTheRecordWholeAndReplacesTheOneSetAsideBefore) {
  CFileGameStore store(Folder());
  std::string place;
  for (const std::string& refused : {std::string("refused once"), std::string(5000, 'r')}) {
    ASSERT_TRUE(store.Save(refused));
    ASSERT_TRUE(store.SetAside(&place)) << store.LastFailure().cause;
    EXPECT_EQ(place, Folder() + "/game.bad");
    EXPECT_EQ(Kept("game.bad"), refused);
    EXPECT_EQ(temp.Names("state/korvalo"), (std::vector<std::string>{"game.bad"}));
  }
  EXPECT_EQ(ModeOf(Folder() + "/game.bad"), 0600u);
  // With nothing kept there is nothing to move, and the one set aside stays.
  EXPECT_FALSE(store.SetAside(&place));
  EXPECT_EQ(store.LastFailure().problem, StoreProblem::CannotSetAside);
  EXPECT_EQ(store.LastFailure().cause, std::strerror(ENOENT));
  EXPECT_EQ(Kept("game.bad"), std::string(5000, 'r'));
}

TEST_F(FileStore, WithoutAHomeFolderNothingIsKept) {
  CFileGameStore store("");
  EXPECT_EQ(store.Folder(), "");
  EXPECT_FALSE(store.Claim());
  EXPECT_EQ(store.LastFailure().problem, StoreProblem::NoFolder);
  EXPECT_FALSE(store.Save(kRecord));
  std::string text;
  EXPECT_EQ(store.Load(&text, kMost), LoadResult::Failed);
}

// What a folder holds (FolderContents), the store's own lock file left out.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> contents = FolderContents(folder);
  contents.erase("lock");
  return contents;
}

const std::string kFreshRecord = "korvalo-game 1\nlevel 3\nmoves\nundone 0\nend\n";
const std::string kRefusedRecord = "korvalo-game 1\nlevel 2\nmoves d3 d3\nundone 0\nend\n";

// Why the game refuses a record, in its reader's words.
std::string WhyRefused(const std::string& text) {
  GameRecord record;
  std::string why;
  EXPECT_FALSE(ParseGameRecord(text.substr(0, kGameRecordMaxBytes + 1), &record, &why));
  return why;
}

// State folders a hostile or unlucky machine leaves, each with the real store: the game starts
// at once, says why once, plays on (a move on d3), and nothing is lost. Only a record the game
// refuses moves (to game.bad, whole); only a usable folder gets new records.
TEST_F(FileStore, HostileStateFoldersAnswerAtOnceWithOneMessageAndLoseNothing) {
  const std::string longRecord = "korvalo-game 2\n" + std::string(4985, 'x');
  struct Case {
    const char* name;
    // Sets the folder up; false when this machine cannot (the case is then passed over).
    std::function<bool(const std::string& folder)> make;
    Step failing;
    int error;
    std::function<std::string(const std::string& folder)> said;
    const char* changes;  // null: nothing; else what the folder holds afterwards
  };
  const auto notAFile = [](const std::string& folder) {
    return "korvalo: games are not kept this run: " + folder +
           "/game is not a plain file, and is left as it is";
  };
  const auto record = [](const std::string& text) {
    return [text](const std::string& folder) { return WriteWholeFile(folder + "/game", text); };
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& f) { return ::mkfifo((f + "/game").c_str(), 0600) == 0; },
       Step::None, 0, notAFile, nullptr},
      {"a folder",
       [](const std::string& f) {
         return ::mkdir((f + "/game").c_str(), 0700) == 0 &&
                WriteWholeFile(f + "/game/inside", "keep me");
       },
       Step::None, 0, notAFile, nullptr},
      {"a link to a record",
       [this](const std::string& f) {
         return WriteWholeFile(temp.Path() + "/elsewhere", kFreshRecord) &&
                ::symlink((temp.Path() + "/elsewhere").c_str(), (f + "/game").c_str()) == 0;
       },
       Step::None, 0, notAFile, nullptr},
      {"a link to /dev/zero",
       [](const std::string& f) { return ::symlink("/dev/zero", (f + "/game").c_str()) == 0; },
       Step::None, 0, notAFile, nullptr},
      {"a character device",
       [](const std::string& f) {
         return ::mknod((f + "/game").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
       },
       Step::None, 0, notAFile, nullptr},
      {"a file that cannot be opened", record(kFreshRecord), Step::Open, EACCES,
       [](const std::string& f) {
         return "korvalo: games are not kept this run: the kept game " + f +
                "/game cannot be read (" + std::strerror(EACCES) + "), and is left as it is";
       },
       nullptr},
      {"a file that cannot be read", record(kFreshRecord), Step::Read, EIO,
       [](const std::string& f) {
         return "korvalo: games are not kept this run: the kept game " + f +
                "/game cannot be read (" + std::strerror(EIO) + "), and is left as it is";
       },
       nullptr},
      {"a folder of another owner",
       [](const std::string& f) {
         return WriteWholeFile(f + "/game", kFreshRecord) && ::chown(f.c_str(), 65534, 65534) == 0;
       },
       Step::None, 0,
       [](const std::string& f) {
         return "korvalo: games are not kept: the folder " + f + " belongs to another user";
       },
       nullptr},
      {"a world-writable folder",
       [](const std::string& f) {
         return WriteWholeFile(f + "/game", kFreshRecord) && ::chmod(f.c_str(), 0777) == 0;
       },
       Step::None, 0,
       [](const std::string& f) {
         return "korvalo: games are not kept: others may write in the folder " + f;
       },
       nullptr},
      {"a group-writable folder",
       [](const std::string& f) { return ::chmod(f.c_str(), 0770) == 0; }, Step::None, 0,
       [](const std::string& f) {
         return "korvalo: games are not kept: others may write in the folder " + f;
       },
       nullptr},
      {"a 5000-byte record of a later version", record(longRecord), Step::None, 0,
       [&longRecord](const std::string& f) {
         return "korvalo: the kept game could not be brought back (" + WhyRefused(longRecord) +
                "); it is set aside as " + f + "/game.bad";
       },
       "set aside"},
      {"game.bad a folder",
       [&record](const std::string& f) {
         return record(kRefusedRecord)(f) && ::mkdir((f + "/game.bad").c_str(), 0700) == 0;
       },
       Step::None, 0,
       [](const std::string& f) {
         return "korvalo: the kept game could not be brought back (" + WhyRefused(kRefusedRecord) +
                ") nor set aside as " + f + "/game.bad (" + std::strerror(EISDIR) +
                "); it is left as it is, and games are not kept this run";
       },
       nullptr},
      {"a full disk", record(kFreshRecord), Step::Write, ENOSPC,
       [](const std::string& f) {
         return "korvalo: the game in progress cannot be kept: cannot write " + f + "/game (" +
                std::strerror(ENOSPC) + ")";
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder place;
    const std::string folder = place.Path() + "/korvalo";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    if (!c.make(folder)) {
      std::printf("note: %s cannot be made here (%s); passed over\n", c.name, std::strerror(errno));
      continue;
    }
    const std::map<std::string, std::string> before = Contents(folder);
    FailNext(c.failing, c.error);
    CFileGameStore store(folder, kFaultyCalls);
    ScopedGameStore scoped(&store);
    CGame game;
    testing::internal::CaptureStderr();
    // A start that waits for something at the record's place never ends: it is given ten
    // seconds, and a FIFO's reader is let go afterwards.
    auto start = std::async(std::launch::async, [&game] { GameProbe::LoadKeptGame(game); });
    const bool answered = start.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
      const int writer = ::open((folder + "/game").c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    start.wait();
    EXPECT_TRUE(answered) << "the start waited more than ten seconds for the kept game";
    {
      FrameDriver frames(game);
      game.UserMove(3, 2);
      frames.UntilIdle();
      GameProbe::FlushKeeper(game);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.said(folder) + "\n");
    FailNext(Step::None, 0);
    const std::map<std::string, std::string> after = Contents(folder);
    if (c.changes == nullptr) {
      EXPECT_EQ(after, before);
    } else {
      // The refused record is in game.bad byte for byte; the game played since is kept.
      ASSERT_EQ(after.count("game.bad"), 1u);
      EXPECT_EQ(after.at("game.bad"), before.at("game"));
      std::string kept;
      ASSERT_TRUE(ReadWholeFile(folder + "/game", &kept));
      EXPECT_NE(kept.find("moves d3"), std::string::npos) << kept;
    }
    if (c.said(folder).find("games are not kept:") != std::string::npos) {
      EXPECT_NE(::access((folder + "/lock").c_str(), F_OK), 0) << "a lock was made";
      EXPECT_FALSE(GameProbe::Keeps(game));
    }
  }
}

}  // namespace
