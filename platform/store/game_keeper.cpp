// The keeper: the newest record waits in one slot that the game swaps into without a lock, a
// writer thread takes it out and writes it, and the caller's own calls into the store (claim,
// load, set aside) are made while the writer is idle.
#include "platform/store/game_keeper.h"

#include <errno.h>

#include <memory>
#include <system_error>
#include <utility>

namespace {
std::thread StartStdThread(std::function<void()> body) { return std::thread(std::move(body)); }
}  // namespace

CGameKeeper::CGameKeeper(IGameStore* store, Report report, StartThread start)
    : m_store(store),
      m_report(std::move(report)),
      m_start(start ? std::move(start) : StartThread(StartStdThread)) {
  sem_init(&m_wake, 0, 0);
}

CGameKeeper::~CGameKeeper() {
  StopWriter();
  delete m_newest.exchange(nullptr);  // handed over when nothing is kept
  sem_destroy(&m_wake);
}

void CGameKeeper::StopWriter() {
  m_stopping.store(true);
  sem_post(&m_wake);
  if (m_writer.joinable()) m_writer.join();
}

bool CGameKeeper::Claim() {
  if (m_claimTried || m_store == nullptr) return m_claimed;
  m_claimTried = true;
  // The writer first: a claim that nobody could write under would hold the place for nothing.
  try {
    m_writer = m_start([this] { WriterLoop(); });
  } catch (const std::system_error& error) {
    if (m_report) m_report(StoreFailure{StoreProblem::NoWriter, std::string(), error.what()});
    return false;
  }
  if (!m_store->Claim()) {
    const StoreFailure failure = m_store->LastFailure();
    StopWriter();
    if (m_report) m_report(failure);
    return false;
  }
  m_claimed = true;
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

LoadResult CGameKeeper::Load(std::string* text, std::size_t most) {
  text->clear();
  if (!m_claimed) return LoadResult::Nothing;
  TakeStore();
  const LoadResult result = m_store->Load(text, most);
  const StoreFailure failure = m_store->LastFailure();
  GiveBackStore();
  if (result == LoadResult::Failed) {
    m_keeping.store(false);
    if (m_report) m_report(failure);
  } else {
    m_keeping.store(true);
  }
  return result;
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
      // One handed over just before keeping stopped is dropped.
      if (text != nullptr && !m_keeping.load()) text.reset();
      m_storeBusy = text != nullptr;
    }
    if (text != nullptr) {
      const bool saved = m_store->Save(*text);
      const StoreFailure failure = saved ? StoreFailure() : m_store->LastFailure();
      // Told before the store is idle again, so that whoever flushes finds the game showing it.
      if (m_lastSaveFailed.exchange(!saved) != !saved && m_watch) m_watch();
      if (!saved && !m_saidSaveFailure) {
        m_saidSaveFailure = true;
        if (m_report) m_report(failure);
      }
      std::lock_guard<std::mutex> guard(m_lock);
      m_storeBusy = false;
    }
    m_idle.notify_all();
  }
}

void CGameKeeper::Flush() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_idle.wait(guard, [this] { return m_newest.load() == nullptr && !m_storeBusy; });
}

bool CGameKeeper::SetAside(StoreFailure* outcome) {
  *outcome = StoreFailure();
  if (!m_claimed) return false;
  TakeStore();
  std::string place;
  const bool moved = m_store->SetAside(&place);
  if (!moved) *outcome = m_store->LastFailure();
  outcome->place = place;
  GiveBackStore();
  // A record that could not be moved aside is the player's only copy: nothing may replace it.
  if (!moved) m_keeping.store(false);
  return moved;
}

bool CGameKeeper::Keeps() const { return m_keeping.load(); }
