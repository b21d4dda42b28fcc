// The keeper of the game in progress: records handed over while a write is under way never wait
// for it and only the newest is written next, Flush and the end write everything, the player's
// quit removes the game after the write under way, and failures are said once while the game
// goes on. A store in memory holds a write at a latch where the order matters.
#include "platform/store/game_keeper.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/file_store.h"
#include "support/temp_folder.h"

namespace {

// A store in memory that logs what it is asked, can hold a save until the test lets it go, and
// can fail every save as a full disk would.
class MemoryStore : public IGameStore {
 public:
  explicit MemoryStore(ClaimResult claim = ClaimResult::Claimed) : m_claim(claim) {}

  ClaimResult Claim() override {
    Log("claim");
    if (m_claim == ClaimResult::Unusable) m_error = "the disk is gone";
    return m_claim;
  }
  bool Load(std::string* text) override {
    Log("load");
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_kept) return false;
    *text = *m_kept;
    return true;
  }
  bool Save(const std::string& text) override {
    std::unique_lock<std::mutex> guard(m_lock);
    m_log.push_back("save " + text);
    m_changed.notify_all();
    m_changed.wait(guard, [this] { return !m_held; });
    if (m_failing) {
      m_error = "no space left on the disk";
      return false;
    }
    m_kept = text;
    return true;
  }
  bool Forget() override {
    Log("forget");
    std::lock_guard<std::mutex> guard(m_lock);
    m_kept.reset();
    return true;
  }
  bool SetAside(const std::string& text) override {
    Log("aside " + text);
    return true;
  }
  const std::string& LastError() const override { return m_error; }
  std::string Where() const override { return "memory"; }

  void Hold() { SetHeld(true); }
  void Release() { SetHeld(false); }
  void FailSaves(bool failing) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_failing = failing;
  }
  // Waits until the log has an entry.
  void WaitFor(const std::string& entry) {
    std::unique_lock<std::mutex> guard(m_lock);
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

  const ClaimResult m_claim;
  std::string m_error;  // the writer's, read by the keeper on the writer's thread
  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_log;
  std::optional<std::string> m_kept;
  bool m_held = false;
  bool m_failing = false;
};

// The lines a keeper says, from whichever thread says them.
class Lines {
 public:
  CGameKeeper::Report Sink() {
    return [this](const std::string& line) {
      std::lock_guard<std::mutex> guard(m_lock);
      m_lines.push_back(line);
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

TEST(GameKeeper, RecordsHandedOverDuringAWriteNeverWaitAndOnlyTheNewestIsWrittenNext) {
  MemoryStore store;
  Lines lines;
  CGameKeeper keeper(&store, lines.Sink());
  ASSERT_TRUE(keeper.Claim());
  store.Hold();
  keeper.Keep("1");
  store.WaitFor("save 1");
  // The disk is stuck in the first write: handing over goes on without waiting for it.
  for (int i = 2; i <= 100; ++i) keeper.Keep(std::to_string(i));
  store.Release();
  keeper.Flush();
  EXPECT_EQ(store.Logged(), (Log{"claim", "save 1", "save 100"}));
  EXPECT_EQ(store.Kept(), "100");
  EXPECT_TRUE(lines.Said().empty());
}

TEST(GameKeeper, RecordsHandedOverFromSeveralThreadsEndWithTheLastOne) {
  MemoryStore store;
  CGameKeeper keeper(&store, Lines().Sink());
  ASSERT_TRUE(keeper.Claim());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&keeper, t] {
      for (int i = 0; i < 200; ++i)
        keeper.Keep("thread " + std::to_string(t) + " " + std::to_string(i));
    });
  }
  for (std::thread& thread : threads) thread.join();
  keeper.Keep("last");
  keeper.Flush();
  EXPECT_EQ(store.Kept(), "last");
  EXPECT_EQ(store.Logged().back(), "save last");
}

TEST(GameKeeper, EndingTheKeeperWritesWhatIsPending) {
  MemoryStore store;
  {
    CGameKeeper keeper(&store, Lines().Sink());
    ASSERT_TRUE(keeper.Claim());
    store.Hold();
    keeper.Keep("1");
    store.WaitFor("save 1");
    keeper.Keep("2");
    store.Release();
  }
  EXPECT_EQ(store.Logged(), (Log{"claim", "save 1", "save 2"}));
  EXPECT_EQ(store.Kept(), "2");
}

TEST(GameKeeper, ThePlayersQuitDropsWhatIsPendingAndRemovesTheGameAfterTheWriteUnderWay) {
  MemoryStore store;
  CGameKeeper keeper(&store, Lines().Sink());
  ASSERT_TRUE(keeper.Claim());
  store.Hold();
  keeper.Keep("1");
  store.WaitFor("save 1");
  keeper.Keep("2");
  std::thread quit([&keeper] { keeper.Forget(); });
  while (keeper.Keeps()) std::this_thread::yield();  // the quit has dropped "2"
  store.Release();
  quit.join();
  // Handed over after the quit: not kept.
  keeper.Keep("3");
  keeper.Flush();
  EXPECT_EQ(store.Logged(), (Log{"claim", "save 1", "forget"}));
  EXPECT_EQ(store.Kept(), std::nullopt);
  EXPECT_FALSE(keeper.Keeps());
}

TEST(GameKeeper, FirstFailureIsSaidOnceAndLaterRecordsAreTriedQuietly) {
  MemoryStore store;
  Lines lines;
  CGameKeeper keeper(&store, lines.Sink());
  ASSERT_TRUE(keeper.Claim());
  store.FailSaves(true);
  for (const char* record : {"a", "b", "c"}) {
    keeper.Keep(record);
    keeper.Flush();
  }
  EXPECT_TRUE(keeper.Keeps());
  store.FailSaves(false);
  keeper.Keep("d");
  keeper.Flush();
  EXPECT_EQ(store.Logged(), (Log{"claim", "save a", "save b", "save c", "save d"}));
  EXPECT_EQ(store.Kept(), "d");
  EXPECT_EQ(lines.Said(),
            (Log{"korvalo: the game in progress cannot be kept: no space left on the disk"}));
}

TEST(GameKeeper, WhatTheClaimAnswersDecidesWhetherGamesAreKeptAndWhatIsSaid) {
  struct Case {
    ClaimResult claim;
    bool keeps;
    const char* said;  // null: nothing
  };
  const Case cases[] = {
      {ClaimResult::Claimed, true, nullptr},
      {ClaimResult::HeldByAnother, false,
       "korvalo: another copy of the game is running and keeps its game; this copy plays but "
       "does not keep its game"},
      {ClaimResult::Unusable, false, "korvalo: games are not kept: the disk is gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.claim));
    MemoryStore store(c.claim);
    Lines lines;
    CGameKeeper keeper(&store, lines.Sink());
    EXPECT_EQ(keeper.Claim(), c.keeps);
    EXPECT_EQ(keeper.Claim(), c.keeps);  // asking again says nothing more
    keeper.Keep("record");
    keeper.Flush();
    std::string text;
    keeper.Load(&text);
    keeper.SetAside("refused");
    keeper.Forget();
    const Log expected =
        c.keeps ? Log{"claim", "save record", "load", "aside refused", "forget"} : Log{"claim"};
    EXPECT_EQ(store.Logged(), expected);
    const Log said = c.said != nullptr ? Log{c.said} : Log{};
    EXPECT_EQ(lines.Said(), said);
  }
}

TEST(GameKeeper, WithoutAStoreNothingIsKeptAndNothingSaid) {
  Lines lines;
  CGameKeeper keeper(nullptr, lines.Sink());
  EXPECT_FALSE(keeper.Claim());
  keeper.Keep("record");
  keeper.Flush();
  std::string text = "stale";
  EXPECT_FALSE(keeper.Load(&text));
  EXPECT_EQ(text, "");
  keeper.SetAside("refused");
  keeper.Forget();
  EXPECT_FALSE(keeper.Keeps());
  EXPECT_TRUE(lines.Said().empty());
}

TEST(GameKeeper, KeptGameComesBackAtTheNextStartAndARefusedOneIsSetAside) {
  TempFolder temp;
  {
    CFileGameStore store(temp.Path());
    CGameKeeper keeper(&store);
    ASSERT_TRUE(keeper.Claim());
    keeper.Keep("first move");
    keeper.Keep("second move");
  }
  CFileGameStore store(temp.Path());
  CGameKeeper keeper(&store);
  ASSERT_TRUE(keeper.Claim());
  std::string text;
  ASSERT_TRUE(keeper.Load(&text));
  EXPECT_EQ(text, "second move");
  keeper.SetAside(text);
  keeper.Keep("a new game");
  keeper.Flush();
  std::string kept;
  EXPECT_TRUE(ReadWholeFile(temp.Path() + "/game", &kept));
  EXPECT_EQ(kept, "a new game");
  EXPECT_TRUE(ReadWholeFile(temp.Path() + "/game.bad", &kept));
  EXPECT_EQ(kept, "second move");
  keeper.Forget();
  EXPECT_EQ(temp.Names(), (Log{"game.bad", "lock"}));
}

TEST(GameKeeper, SecondCopyPlaysWithoutKeepingAndLeavesTheFirstCopysGameAlone) {
  TempFolder temp;
  CFileGameStore firstStore(temp.Path());
  CGameKeeper first(&firstStore);
  ASSERT_TRUE(first.Claim());
  first.Keep("the first copy's game");
  first.Flush();

  CFileGameStore secondStore(temp.Path());
  Lines lines;
  CGameKeeper second(&secondStore, lines.Sink());
  EXPECT_FALSE(second.Claim());
  std::string text;
  EXPECT_FALSE(second.Load(&text));
  second.Keep("the second copy's game");
  second.Flush();
  second.Forget();  // its player quits
  EXPECT_EQ(lines.Said().size(), 1u);

  std::string kept;
  EXPECT_TRUE(ReadWholeFile(temp.Path() + "/game", &kept));
  EXPECT_EQ(kept, "the first copy's game");
}

TEST(GameKeeper, StoreThatCannotKeepGamesSaysSoInOneLineOnStandardError) {
  CFileGameStore nowhere("");
  testing::internal::CaptureStderr();
  {
    CGameKeeper keeper(&nowhere);
    EXPECT_FALSE(keeper.Claim());
    keeper.Keep("record");
    keeper.Forget();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "korvalo: games are not kept: no folder to keep games in: neither XDG_STATE_HOME nor "
            "HOME is an absolute path\n");
}

}  // namespace
