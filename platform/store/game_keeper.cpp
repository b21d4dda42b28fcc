// The keeper: the newest record waits in one slot that the game swaps into without a lock, a
// writer thread takes it out and writes it, and the caller's own calls into the store (claim,
// load, forget, set aside) are made while the writer is idle.
#include "platform/store/game_keeper.h"

#include <errno.h>

#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

CGameKeeper::CGameKeeper(IGameStore* store, Report report)
    : m_store(store), m_report(std::move(report)) {
  sem_init(&m_wake, 0, 0);
}

CGameKeeper::~CGameKeeper() {
  m_stopping.store(true);
  sem_post(&m_wake);
  if (m_writer.joinable()) m_writer.join();
  delete m_newest.exchange(nullptr);  // handed over after the player's quit
  sem_destroy(&m_wake);
}

void CGameKeeper::Say(const std::string& line) {
  if (m_report) {
    m_report(line);
    return;
  }
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

bool CGameKeeper::Claim() {
  if (m_claimTried || m_store == nullptr) return Keeps();
  m_claimTried = true;
  switch (m_store->Claim()) {
    case ClaimResult::Claimed:
      break;
    case ClaimResult::HeldByAnother:
      Say("korvalo: another copy of the game is running and keeps its game; this copy plays but "
          "does not keep its game");
      return false;
    case ClaimResult::Unusable:
      Say("korvalo: games are not kept: " + m_store->LastError());
      return false;
  }
  m_claimed = true;
  try {
    m_writer = std::thread(&CGameKeeper::WriterLoop, this);
  } catch (const std::system_error& error) {
    Say(std::string("korvalo: games are not kept: no thread to write them (") + error.what() + ")");
    return false;
  }
  m_keeping.store(true);
  return true;
}

void CGameKeeper::TakeStore() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_idle.wait(guard, [this] { return !m_storeBusy; });
  m_storeBusy = true;
}

void CGameKeeper::GiveBackStore() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_storeBusy = false;
  }
  m_idle.notify_all();
}

bool CGameKeeper::Load(std::string* text) {
  text->clear();
  if (!m_claimed) return false;
  TakeStore();
  const bool found = m_store->Load(text);
  const std::string error = found ? std::string() : m_store->LastError();
  GiveBackStore();
  if (!error.empty()) Say("korvalo: the kept game cannot be read: " + error);
  return found;
}

void CGameKeeper::Keep(std::string text) {
  if (!m_keeping.load()) return;
  // A record the writer has not taken yet is older than this one: it goes.
  std::unique_ptr<std::string> older(m_newest.exchange(new std::string(std::move(text))));
  sem_post(&m_wake);
}

void CGameKeeper::WriterLoop() {
  for (;;) {
    if (m_newest.load() == nullptr) {
      if (m_stopping.load()) return;  // everything handed over is written
      while (sem_wait(&m_wake) != 0 && errno == EINTR) {
      }
      continue;
    }
    std::unique_ptr<std::string> text;
    {
      std::unique_lock<std::mutex> guard(m_lock);
      m_idle.wait(guard, [this] { return !m_storeBusy; });
      text.reset(m_newest.exchange(nullptr));
      // One handed over as the player quit is dropped; the quit removes the game after this.
      if (text != nullptr && !m_keeping.load()) text.reset();
      m_storeBusy = text != nullptr;
    }
    bool saved = true;
    std::string error;
    if (text != nullptr) {
      saved = m_store->Save(*text);
      if (!saved) error = m_store->LastError();
      std::lock_guard<std::mutex> guard(m_lock);
      m_storeBusy = false;
    }
    m_idle.notify_all();
    if (!saved && !m_saidSaveFailure) {
      m_saidSaveFailure = true;
      Say("korvalo: the game in progress cannot be kept: " + error);
    }
  }
}

void CGameKeeper::Flush() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_idle.wait(guard, [this] { return m_newest.load() == nullptr && !m_storeBusy; });
}

void CGameKeeper::Forget() {
  m_keeping.store(false);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    delete m_newest.exchange(nullptr);
  }
  m_idle.notify_all();
  if (!m_claimed) return;
  // A record the writer is writing now is on the disk before the game is removed.
  TakeStore();
  const bool forgotten = m_store->Forget();
  const std::string error = forgotten ? std::string() : m_store->LastError();
  GiveBackStore();
  if (!forgotten) Say("korvalo: the ended game cannot be removed: " + error);
}

void CGameKeeper::SetAside(const std::string& text) {
  if (!m_claimed) return;
  TakeStore();
  const bool kept = m_store->SetAside(text);
  const std::string error = kept ? std::string() : m_store->LastError();
  GiveBackStore();
  if (!kept) Say("korvalo: the refused game cannot be set aside: " + error);
}

bool CGameKeeper::Keeps() const { return m_keeping.load(); }
