// Keeps the game in progress in a store without ever making the game wait for a disk: the game
// hands over its newest record from any thread, and a writer thread of the keeper's own writes
// the newest one there is.
#pragma once

#include <semaphore.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/store/game_store.h"

class CGameKeeper {
 public:
  // Told each failure, once, as the store named it: the game words it for the player. Called on
  // the thread that met the failure (the writer's for a save).
  using Report = std::function<void(const StoreFailure& failure)>;
  // Starts the writer thread on a function; throws std::system_error when the system gives none,
  // as std::thread does. Tests pass one that fails.
  using StartThread = std::function<std::thread(std::function<void()> body)>;

  // store may be null: then no game is kept.
  CGameKeeper(IGameStore* store, Report report, StartThread start = StartThread());
  // Writes what is still pending, then ends the writer. The store must outlive the keeper.
  ~CGameKeeper();
  CGameKeeper(const CGameKeeper&) = delete;
  CGameKeeper& operator=(const CGameKeeper&) = delete;

  // At start: starts the writer, then makes this copy of the game the one that keeps its game.
  // False when it cannot (no writer, another copy keeps its game, nowhere to keep one), reported
  // once; nothing is claimed without a writer. The game plays all the same. Asking again asks the
  // store no more.
  bool Claim();
  // After Claim: the kept game, at most `most` + 1 bytes of it. Records handed over are kept
  // only once Load has read what was kept (or found nothing): a game this run could not read is
  // never replaced. Something kept that cannot be read is reported, and nothing is kept this run.
  LoadResult Load(std::string* text, std::size_t most);
  // Any thread, after every completed change: the game's newest record. Never waits for the
  // disk: the writer takes it, and a newer record handed over before it got to this one replaces
  // it. The first failure to write is reported once; the writer goes on trying with every new
  // record, quietly.
  void Keep(std::string text);
  // Waits until every record handed over is written (or failed).
  void Flush();
  // Moves the kept record the game refused to bring back, whole, to where someone can look at
  // it. *outcome names the place, and on failure the problem (the game words it with its own
  // reason for the refusal); nothing is kept this run then, the record left as it was.
  bool SetAside(StoreFailure* outcome);
  // Whether records handed over are kept.
  bool Keeps() const;
  // Whether the last record the writer tried to write failed (a full disk, a full quota): the
  // game in progress is not kept until a write works again.
  bool LastSaveFailed() const { return m_lastSaveFailed.load(); }
  // Before Claim: told on the writer's thread each time LastSaveFailed changes, after it changed.
  using SaveWatch = std::function<void()>;
  void WatchSaves(SaveWatch watch) { m_watch = std::move(watch); }

 private:
  void WriterLoop();
  void StopWriter();
  // Holds the store for a call on the caller's thread, the writer idle meanwhile.
  void TakeStore();
  void GiveBackStore();

  IGameStore* const m_store;
  const Report m_report;
  const StartThread m_start;
  bool m_claimTried = false;  // caller's thread only
  bool m_claimed = false;
  std::thread m_writer;
  bool m_saidSaveFailure = false;  // the writer's
  SaveWatch m_watch;               // set before the writer starts
  std::atomic<bool> m_lastSaveFailed{false};

  // The hand-over takes no lock: the newest record is swapped into one slot and the writer is
  // woken by a semaphore, whose post never waits.
  std::atomic<std::string*> m_newest{nullptr};
  std::atomic<bool> m_keeping{false};  // claimed, loaded, and nothing found that must be spared
  std::atomic<bool> m_stopping{false};
  sem_t m_wake;

  // Who is in the store: the writer or the caller, one at a time. A leaf, never held while the
  // store works.
  mutable std::mutex m_lock;
  std::condition_variable m_idle;
  bool m_storeBusy = false;
};
