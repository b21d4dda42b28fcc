// The browser's store. The keeper calls it from its writer thread or the window's thread, one at
// a time; each call runs on the page's thread, which is never blocked for long, and waits there.
#include "platform/host/web/web_store.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The page asks for the lock as it loads, long before the program starts; the browser answers
// within milliseconds. A page that never hears keeps nothing rather than hold the game back.
constexpr auto kClaimWait = std::chrono::seconds(5);
constexpr auto kClaimPoll = std::chrono::milliseconds(10);

StoreProblem ProblemOf(int answer) {
  switch (answer) {
    case kWebKeepHeldByAnother:
      return StoreProblem::HeldByAnother;
    case kWebKeepBlocked:
      return StoreProblem::StorageBlocked;
    case kWebKeepNoWebLocks:
      return StoreProblem::NoWebLocks;
    case kWebKeepNoLock:
      return StoreProblem::NoLock;
    case kWebKeepPending:
      return StoreProblem::NoClaimAnswer;
    case kWebKeepCannotRead:
      return StoreProblem::CannotRead;
    case kWebKeepCannotWrite:
      return StoreProblem::CannotWrite;
    case kWebKeepNotHolding:
      return StoreProblem::NoLongerHeld;
    case kWebKeepCannotSetAside:
      return StoreProblem::CannotSetAside;
    default:
      return StoreProblem::PageCannotKeep;
  }
}

}  // namespace

CWebGameStore::CWebGameStore(WebKept kept) : m_kept(kept) {}

// The statistics share the game's lock: the game's store lets go of it for both.
CWebGameStore::~CWebGameStore() {
  if (m_kept != WebKept::Game) return;
  MAIN_THREAD_EM_ASM({
    if (Module.korvalo_web_keep_release) Module.korvalo_web_keep_release();
  });
}

int CWebGameStore::CallPage(const char* call, const std::string& text, std::size_t size) {
  // The statistics' calls carry their name: korvalo_web_keep_statistics_load, ...
  const std::string page = m_kept == WebKept::Game
                               ? std::string("korvalo_web_keep_") + call
                               : std::string("korvalo_web_keep_statistics_") + call;
  m_answer.assign(size, '\0');
  // A page without keep.js, or whose function throws, fails the call with nothing written: an
  // exception must not escape, or the caller would wait for an answer that never comes.
  return MAIN_THREAD_EM_ASM_INT(
      {
        try {
          const call = Module[UTF8ToString($0)];
          return call ? call(HEAPU8, $1, $2, $3, $4) : $5;
        } catch (error) {
          return $5;
        }
      },
      page.c_str(), text.data(), static_cast<int>(text.size()), &m_answer[0],
      static_cast<int>(m_answer.size()), kWebKeepFailed);
}

bool CWebGameStore::Succeed() {
  m_failure = StoreFailure();
  return true;
}

bool CWebGameStore::Fail(int answer) {
  // The page's words: the place, a line break, the cause.
  const std::string words = m_answer.substr(0, m_answer.find('\0'));
  const size_t split = words.find('\n');
  m_failure.problem = ProblemOf(answer);
  m_failure.place = split == std::string::npos ? std::string() : words.substr(0, split);
  m_failure.cause = split == std::string::npos ? words : words.substr(split + 1);
  return false;
}

bool CWebGameStore::Claim() {
  const auto deadline = std::chrono::steady_clock::now() + kClaimWait;
  int answer = CallPage("claim", std::string());
  while (answer == kWebKeepPending && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kClaimPoll);
    answer = CallPage("claim", std::string());
  }
  if (answer == kWebKeepPending) m_answer.assign(1, '\0');  // the page said nothing of it
  return answer == kWebKeepClaimed ? Succeed() : Fail(answer);
}

LoadResult CWebGameStore::Load(std::string* text, std::size_t most) {
  text->clear();
  // The record, with one byte to spare so that a longer one shows as too long.
  const int answer = CallPage("load", std::string(), std::max(most + 1, kWordsBytes));
  if (answer == kWebKeepNothing) {
    Succeed();
    return LoadResult::Nothing;
  }
  if (answer < 0) {
    Fail(answer);
    return LoadResult::Failed;
  }
  text->assign(m_answer, 0, std::min({static_cast<size_t>(answer), most + 1, m_answer.size()}));
  Succeed();
  return LoadResult::Found;
}

bool CWebGameStore::Save(const std::string& text) {
  const int answer = CallPage("save", text);
  return answer == kWebKeepDone ? Succeed() : Fail(answer);
}

bool CWebGameStore::SetAside(std::string* place) {
  const int answer = CallPage("set_aside", std::string());
  if (answer != kWebKeepDone) {
    Fail(answer);
    *place = m_failure.place;
    return false;
  }
  *place = m_answer.substr(0, m_answer.find('\0'));
  return Succeed();
}
