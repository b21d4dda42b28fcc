// Keeps the game in progress in a store without ever making the game wait for a disk: the game
// hands over its newest record from any thread, and a writer thread of the keeper's own writes
// the newest one there is.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/store/game_store.h"

class CGameKeeper {
 public:
  // Takes one line without its newline; the keeper's own words for people.
  using Report = std::function<void(const std::string& line)>;

  // store may be null: then no game is kept. report, when empty, writes to standard error.
  explicit CGameKeeper(IGameStore* store, Report report = Report());
  // Writes what is still pending, then ends the writer. The store must outlive the keeper.
  ~CGameKeeper();
  CGameKeeper(const CGameKeeper&) = delete;
  CGameKeeper& operator=(const CGameKeeper&) = delete;

  // At start: makes this copy of the game the one that keeps its game, and starts the writer.
  // False when it cannot, said once in one line (another copy keeps its game, or there is
  // nowhere to keep one); the game plays all the same. Asking again asks the store no more.
  bool Claim();
  // The kept game, when this copy keeps games and one was kept (at most kMaxKeptGameBytes + 1
  // bytes, so a longer one shows as too long).
  bool Load(std::string* text);
  // Any thread, after every completed change: the game's newest record. Never waits for the
  // disk: the writer takes it, and a newer record handed over before it got to this one replaces
  // it. The first failure to write is said once; the writer goes on trying with every new
  // record, quietly.
  void Keep(std::string text);
  // Waits until every record handed over is written (or failed).
  void Flush();
  // The player ended the game: drops what is pending, waits for the writer to be idle and
  // removes the kept game. Final: records handed over afterwards are not kept.
  void Forget();
  // Keeps a record the game refused to bring back where someone can look at it.
  void SetAside(const std::string& text);
  // Whether records handed over are kept: claimed, and not forgotten.
  bool Keeps() const;

 private:
  void WriterLoop();
  // Holds the store for a call on the caller's thread, the writer idle meanwhile.
  void TakeStore();
  void GiveBackStore();
  void Say(const std::string& line);

  IGameStore* const m_store;
  const Report m_report;
  bool m_claimTried = false;  // caller's thread only
  bool m_claimed = false;
  std::thread m_writer;
  bool m_saidSaveFailure = false;  // the writer's

  // The hand-over takes no lock: the newest record is swapped into one slot and the writer is
  // woken by a semaphore, whose post never waits.
  std::atomic<std::string*> m_newest{nullptr};
  std::atomic<bool> m_keeping{false};  // the writer runs and the game was not forgotten
  std::atomic<bool> m_stopping{false};
  sem_t m_wake;

  // Who is in the store: the writer or the caller, one at a time. A leaf, never held while the
  // store works.
  mutable std::mutex m_lock;
  std::condition_variable m_idle;
  bool m_storeBusy = false;
};
