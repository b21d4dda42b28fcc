// The keeper of the game in progress: records handed over while a write is under way never wait
// for it and only the newest is written next, Flush and the end write everything, nothing is
// written over a kept game this run did not read, and failures are reported once while the game
// goes on. A store in memory holds a write at a latch where the order matters.
#include "platform/store/game_keeper.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/store/file_store.h"
#include "support/temp_folder.h"

namespace {

// A store in memory that logs what it is asked, can hold a save until the test lets it go, and
// can fail every save as a full disk would.
class MemoryStore : public IGameStore {
 public:
  explicit MemoryStore(StoreProblem claim = StoreProblem::None) : m_claim(claim) {}

  bool Claim() override {
    Log("claim");
    // Set on success too, with StoreProblem::None, so LastFailure then tells of this claim and not
    // of something earlier.
    m_failure = StoreFailure{m_claim, "memory", ""};
    return m_claim == StoreProblem::None;
  }
  LoadResult Load(std::string* text, std::size_t most) override {
    // The limit is logged but not applied: this store hands back the whole text. The cut at the
    // limit is tested with the file store.
    Log("load " + std::to_string(most));
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_unreadable) {
      m_failure = StoreFailure{StoreProblem::CannotRead, "memory", "the disk is gone"};
      return LoadResult::Failed;
    }
    if (!m_kept) return LoadResult::Nothing;
    *text = *m_kept;
    return LoadResult::Found;
  }
  bool Save(const std::string& text) override {
    std::unique_lock<std::mutex> guard(m_lock);
    // The entry is logged before the wait at the latch, so WaitFor("save 1") returns while that
    // write is still under way. It is pushed directly because Log would lock m_lock a second time.
    m_log.push_back("save " + text);
    m_changed.notify_all();
    // The wait gives up m_lock, so the test can go on calling Release, Logged or Kept while a save
    // is held here.
    m_changed.wait(guard, [this] { return !m_held; });
    // Looked at after the latch: a save already held when FailSaves is called still fails. A
    // failed save leaves m_kept as it was.
    if (m_failing) {
      m_failure = StoreFailure{StoreProblem::CannotWrite, "memory", "no space left on the disk"};
      return false;
    }
    m_kept = text;
    return true;
  }
  bool SetAside(std::string* place) override {
    Log("aside");
    *place = "memory.bad";
    return true;
  }
  const StoreFailure& LastFailure() const override { return m_failure; }

  void Hold() { SetHeld(true); }
  void Release() { SetHeld(false); }
  void FailSaves(bool failing) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_failing = failing;
  }
  void Put(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_kept = text;
  }
  void MakeUnreadable() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_unreadable = true;
  }
  // Waits until the log has an entry.
  void WaitFor(const std::string& entry) {
    std::unique_lock<std::mutex> guard(m_lock);
    // The whole log is searched, so an entry made before the call counts too. There is no time
    // limit: an entry that does not come hangs the test.
    m_changed.wait(guard, [&] {
      for (const std::string& e : m_log) {
        if (e == entry) return true;
      }
      return false;
    });
  }
  std::vector<std::string> Logged() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_log;
  }
  std::optional<std::string> Kept() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_kept;
  }

 private:
  // Takes m_lock itself, so a caller must not hold it.
  void Log(const std::string& entry) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.push_back(entry);
    m_changed.notify_all();
  }
  void SetHeld(bool held) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_held = held;
    }
    m_changed.notify_all();
  }

  const StoreProblem m_claim;
  StoreFailure m_failure;  // the writer's, read by the keeper on the writer's thread
  mutable std::mutex m_lock;
  // Serves two kinds of waiter, the test waiting for a log entry and a save waiting at the latch.
  // Hence notify_all: waking just one could pick the waiter whose condition has not changed.
  std::condition_variable m_changed;
  std::vector<std::string> m_log;
  std::optional<std::string> m_kept;
  bool m_held = false;
  bool m_failing = false;
  bool m_unreadable = false;
};

// The failures a keeper reports, from whichever thread reports them, as "problem place: cause".
class Reports {
 public:
  CGameKeeper::Report Sink() {
    return [this](const StoreFailure& failure) {
      std::lock_guard<std::mutex> guard(m_lock);
      m_lines.push_back(std::to_string(static_cast<int>(failure.problem)) + " " + failure.place +
                        ": " + failure.cause);
    };
  }
  std::vector<std::string> Said() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
  }

 private:
  mutable std::mutex m_lock;
  std::vector<std::string> m_lines;
};

using Log = std::vector<std::string>;

// Builds the same text as Reports::Sink, and the two must stay alike. An empty cause still leaves
// the colon and the space at the end.
std::string Line(StoreProblem problem, const std::string& place, const std::string& cause) {
  return std::to_string(static_cast<int>(problem)) + " " + place + ": " + cause;
}

// The game's order at start: claim, then read what was kept.
constexpr std::size_t kMost = 4096;
// Nothing counts as success as well as Found, since an empty store has been read too. Both steps
// are needed before Keep has any effect.
bool ClaimAndLoad(CGameKeeper& keeper) {
  std::string text;
  return keeper.Claim() && keeper.Load(&text, kMost) != LoadResult::Failed;
}

TEST(GameKeeper, RecordsHandedOverDuringAWriteNeverWaitAndOnlyTheNewestIsWrittenNext) {
  // Store and reports come before the keeper so that they outlive it: its end still writes what is
  // pending.
  MemoryStore store;
  Reports reports;
  CGameKeeper keeper(&store, reports.Sink());
  ASSERT_TRUE(ClaimAndLoad(keeper));
  store.Hold();
  keeper.Keep("1");
  // Makes sure the writer has taken "1" and is stuck in it. Otherwise "2" could replace "1" while
  // it was still pending, and "save 1" would not be in the log.
  store.WaitFor("save 1");
  // The disk is stuck in the first write: handing over goes on without waiting for it.
  for (int i = 2; i <= 100; ++i) keeper.Keep(std::to_string(i));
  // The latch is opened by the same thread that hands the records over, so a Keep that waited for
  // the write would hang the test before this line.
  store.Release();
  keeper.Flush();
  // Records 2 to 99 were each replaced by the next while "1" was held, which leaves "100" as the
  // one record to write after it.
  EXPECT_EQ(store.Logged(), (Log{"claim", "load 4096", "save 1", "save 100"}));
  EXPECT_EQ(store.Kept(), "100");
  EXPECT_TRUE(reports.Said().empty());
}

TEST(GameKeeper, RecordsHandedOverFromSeveralThreadsEndWithTheLastOne) {
  MemoryStore store;
  Reports reports;
  CGameKeeper keeper(&store, reports.Sink());
  ASSERT_TRUE(ClaimAndLoad(keeper));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&keeper, t] {
      for (int i = 0; i < 200; ++i)
        keeper.Keep("thread " + std::to_string(t) + " " + std::to_string(i));
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Handed over after the joins, so it is the newest beyond doubt. How many of the 800 earlier
  // records get written depends on timing, so the checks look at the end result alone.
  keeper.Keep("last");
  keeper.Flush();
  EXPECT_EQ(store.Kept(), "last");
  EXPECT_EQ(store.Logged().back(), "save last");
}

TEST(GameKeeper, EndingTheKeeperWritesWhatIsPending) {
  MemoryStore store;
  Reports reports;
  {
    CGameKeeper keeper(&store, reports.Sink());
    ASSERT_TRUE(ClaimAndLoad(keeper));
    store.Hold();
    keeper.Keep("1");
    store.WaitFor("save 1");
    keeper.Keep("2");
    // Opened before the keeper's scope ends, because its end waits for the writer and a held save
    // would keep it there forever. There is no Flush: the write of "2" is the work of the keeper's
    // end.
    store.Release();
  }
  EXPECT_EQ(store.Logged(), (Log{"claim", "load 4096", "save 1", "save 2"}));
  EXPECT_EQ(store.Kept(), "2");
}

TEST(GameKeeper, NothingIsWrittenBeforeTheKeptGameWasReadNorOverOneThatCouldNotBe) {
  {
    MemoryStore store;
    store.Put("the kept game");
    CGameKeeper keeper(&store, Reports().Sink());
    ASSERT_TRUE(keeper.Claim());
    // A claim alone is not enough to start keeping; the read has to follow. The record given here
    // is dropped, not saved up for later, and Flush still returns.
    EXPECT_FALSE(keeper.Keeps());
    keeper.Keep("before the read");
    keeper.Flush();
    EXPECT_EQ(store.Kept(), "the kept game");
    std::string text;
    EXPECT_EQ(keeper.Load(&text, kMost), LoadResult::Found);
    EXPECT_EQ(text, "the kept game");
    EXPECT_TRUE(keeper.Keeps());
    keeper.Keep("after the read");
    keeper.Flush();
    EXPECT_EQ(store.Kept(), "after the read");
  }
  MemoryStore store;
  store.Put("the kept game");
  store.MakeUnreadable();
  Reports reports;
  CGameKeeper keeper(&store, reports.Sink());
  ASSERT_TRUE(keeper.Claim());
  std::string text;
  EXPECT_EQ(keeper.Load(&text, kMost), LoadResult::Failed);
  // A failed read leaves keeping off, so a kept game that may still be whole is not overwritten.
  // The log below has no save at all, not even a failed one.
  EXPECT_FALSE(keeper.Keeps());
  keeper.Keep("a new game");
  keeper.Flush();
  EXPECT_EQ(store.Kept(), "the kept game");
  EXPECT_EQ(store.Logged(), (Log{"claim", "load 4096"}));
  EXPECT_EQ(reports.Said(), (Log{Line(StoreProblem::CannotRead, "memory", "the disk is gone")}));
}

TEST(GameKeeper, FirstFailureIsReportedOnceAndLaterRecordsAreTriedQuietly) {
  MemoryStore store;
  Reports reports;
  CGameKeeper keeper(&store, reports.Sink());
  ASSERT_TRUE(ClaimAndLoad(keeper));
  store.FailSaves(true);
  for (const char* record : {"a", "b", "c"}) {
    keeper.Keep(record);
    // Flushing after each record makes each a write of its own; without it "b" could replace "a"
    // before the writer took it, and the log would be shorter.
    keeper.Flush();
  }
  // A failed write does not turn keeping off, unlike a failed read, so "d" gets through once the
  // disk has room again.
  EXPECT_TRUE(keeper.Keeps());
  store.FailSaves(false);
  keeper.Keep("d");
  keeper.Flush();
  EXPECT_EQ(store.Logged(), (Log{"claim", "load 4096", "save a", "save b", "save c", "save d"}));
  EXPECT_EQ(store.Kept(), "d");
  EXPECT_EQ(reports.Said(),
            (Log{Line(StoreProblem::CannotWrite, "memory", "no space left on the disk")}));
}

TEST(GameKeeper, WhatTheClaimAnswersDecidesWhetherGamesAreKeptAndWhatIsReported) {
  for (StoreProblem claim :
       {StoreProblem::None, StoreProblem::HeldByAnother, StoreProblem::FolderUnusable}) {
    SCOPED_TRACE(static_cast<int>(claim));
    const bool keeps = claim == StoreProblem::None;
    MemoryStore store(claim);
    Reports reports;
    CGameKeeper keeper(&store, reports.Sink());
    EXPECT_EQ(keeper.Claim(), keeps);
    EXPECT_EQ(keeper.Claim(), keeps);  // asking again reports nothing more
    std::string text;
    // After a refused claim this does not reach the store, nor do the calls after it: the expected
    // log then holds "claim" alone. That one entry also shows that the second Claim was answered
    // without asking the store again.
    keeper.Load(&text, kMost);
    keeper.Keep("record");
    keeper.Flush();
    StoreFailure outcome;
    EXPECT_EQ(keeper.SetAside(&outcome), keeps);
    const Log expected = keeps ? Log{"claim", "load 4096", "save record", "aside"} : Log{"claim"};
    EXPECT_EQ(store.Logged(), expected);
    const Log said = keeps ? Log{} : Log{Line(claim, "memory", "")};
    EXPECT_EQ(reports.Said(), said);
  }
}

TEST(GameKeeper, WithoutAStoreNothingIsKeptAndNothingReported) {
  Reports reports;
  CGameKeeper keeper(nullptr, reports.Sink());
  EXPECT_FALSE(keeper.Claim());
  keeper.Keep("record");
  keeper.Flush();
  // Filled beforehand to show that Load empties the text even when there is nothing to read.
  std::string text = "stale";
  EXPECT_EQ(keeper.Load(&text, kMost), LoadResult::Nothing);
  EXPECT_EQ(text, "");
  StoreFailure outcome;
  EXPECT_FALSE(keeper.SetAside(&outcome));
  EXPECT_FALSE(keeper.Keeps());
  EXPECT_TRUE(reports.Said().empty());
}

// A keeper whose writer cannot start claims nothing: the next copy of the game keeps the game
// this one could not, untouched.
TEST(GameKeeper, WithoutAWriterThreadNothingIsClaimedAndTheKeptGameIsLeftAlone) {
  TempFolder temp;
  {
    // Saves without a claim, so the folder holds "game" and no "lock" when the keeper under test
    // begins.
    CFileGameStore store(temp.Path());
    ASSERT_TRUE(store.Save("the kept game"));
  }
  CFileGameStore store(temp.Path());
  Reports reports;
  // Stands in for the thread starter and throws what std::thread throws when the system has no
  // thread to give. The keeper has to turn that into a refused claim and one report.
  CGameKeeper keeper(&store, reports.Sink(), [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  EXPECT_FALSE(keeper.Claim());
  std::string text;
  EXPECT_EQ(keeper.Load(&text, kMost), LoadResult::Nothing);
  keeper.Keep("a new game");
  StoreFailure outcome;
  EXPECT_FALSE(keeper.SetAside(&outcome));
  EXPECT_FALSE(keeper.Keeps());
  ASSERT_EQ(reports.Said().size(), 1u);
  // rfind from position 0 asks whether the report starts with this text. The cause after it is
  // left open, as its wording comes from the system.
  EXPECT_EQ(reports.Said()[0].rfind(Line(StoreProblem::NoWriter, "", ""), 0), 0u)
      << reports.Said()[0];
  EXPECT_EQ(temp.Names(), (Log{"game"}));  // no lock taken
  // The first store is still alive here, so this claim would be refused if that one held the lock.
  CFileGameStore next(temp.Path());
  EXPECT_TRUE(next.Claim());
  EXPECT_EQ(next.Load(&text, kMost), LoadResult::Found);
  EXPECT_EQ(text, "the kept game");
}

TEST(GameKeeper, KeptGameComesBackAtTheNextStartAndARefusedOneIsSetAsideWhole) {
  TempFolder temp;
  // Longer than kMost, 5000 against 4096, so the read below cannot return it whole.
  const std::string longRecord(5000, 'r');
  {
    CFileGameStore store(temp.Path());
    CGameKeeper keeper(&store, Reports().Sink());
    ASSERT_TRUE(ClaimAndLoad(keeper));
    keeper.Keep("first move");
    // "first move" may be written or replaced before the writer gets to it; either way the long
    // record is the one left when the keeper ends.
    keeper.Keep(longRecord);
  }
  CFileGameStore store(temp.Path());
  CGameKeeper keeper(&store, Reports().Sink());
  ASSERT_TRUE(keeper.Claim());
  std::string text;
  ASSERT_EQ(keeper.Load(&text, kMost), LoadResult::Found);
  // One character more than the limit comes back, 4097 of the 5000, which lets the caller tell a
  // record that is too long from one of exactly 4096.
  EXPECT_EQ(text, longRecord.substr(0, kMost + 1));
  StoreFailure outcome;
  ASSERT_TRUE(keeper.SetAside(&outcome));
  EXPECT_EQ(outcome.problem, StoreProblem::None);
  EXPECT_EQ(outcome.place, temp.Path() + "/game.bad");
  // Setting the old record aside does not stop the keeping: the new game goes into a fresh "game"
  // beside "game.bad".
  keeper.Keep("a new game");
  keeper.Flush();
  std::string kept;
  EXPECT_TRUE(ReadWholeFile(temp.Path() + "/game", &kept));
  EXPECT_EQ(kept, "a new game");
  EXPECT_TRUE(ReadWholeFile(temp.Path() + "/game.bad", &kept));
  // All 5000 characters are there, though the read gave 4097: the file itself was set aside, not
  // the text that was read.
  EXPECT_EQ(kept, longRecord);
  EXPECT_EQ(temp.Names(), (Log{"game", "game.bad", "lock"}));
}

TEST(GameKeeper, SecondCopyPlaysWithoutKeepingAndLeavesTheFirstCopysGameAlone) {
  TempFolder temp;
  CFileGameStore firstStore(temp.Path());
  CGameKeeper first(&firstStore, Reports().Sink());
  ASSERT_TRUE(ClaimAndLoad(first));
  first.Keep("the first copy's game");
  // Puts the first game on the disk before the second copy starts, so the file read at the end has
  // something to show.
  first.Flush();

  CFileGameStore secondStore(temp.Path());
  Reports reports;
  CGameKeeper second(&secondStore, reports.Sink());
  // Both stores live in one process, and the second claim is refused all the same. The first
  // keeper stays alive to the end of the test and holds its claim throughout.
  EXPECT_FALSE(second.Claim());
  std::string text;
  EXPECT_EQ(second.Load(&text, kMost), LoadResult::Nothing);
  second.Keep("the second copy's game");
  second.Flush();
  EXPECT_EQ(reports.Said(), (Log{Line(StoreProblem::HeldByAnother, temp.Path(), "")}));

  std::string kept;
  // Read straight from the file, so the check relies on neither keeper.
  EXPECT_TRUE(ReadWholeFile(temp.Path() + "/game", &kept));
  EXPECT_EQ(kept, "the first copy's game");
}

}  // namespace
