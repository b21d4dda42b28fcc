// The browser's store. The keeper calls it from its writer thread or the window's thread, one at
// a time; each call runs on the page's thread, which is never blocked for long, and waits there.
#include "platform/host/web/web_store.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The page writes its answer into one buffer: the kept record, with one byte to spare so that a
// longer one shows as too long, or why a call failed.
constexpr size_t kAnswerBytes = kMaxKeptGameBytes + 1;

// The page asks for the lock as it loads, long before the program starts; the browser answers
// within milliseconds. A page that never hears keeps nothing rather than hold the game back.
constexpr auto kClaimWait = std::chrono::seconds(5);
constexpr auto kClaimPoll = std::chrono::milliseconds(10);

}  // namespace

CWebGameStore::~CWebGameStore() {
  MAIN_THREAD_EM_ASM({
    if (Module.korvalo_web_keep_release) Module.korvalo_web_keep_release();
  });
}

int CWebGameStore::CallPage(const char* page, const std::string& text) {
  m_answer.assign(kAnswerBytes, '\0');
  // A page without keep.js, or whose function throws, fails the call with an empty reason: an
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
      page, text.data(), static_cast<int>(text.size()), &m_answer[0],
      static_cast<int>(m_answer.size()), kWebKeepFailed);
}

bool CWebGameStore::Done(int answer) {
  if (answer == kWebKeepDone) {
    m_error.clear();
    return true;
  }
  const size_t end = m_answer.find('\0');
  m_error = "the site's storage: " + (answer == kWebKeepFailed && end != 0
                                          ? m_answer.substr(0, end)
                                          : std::string("the page cannot keep games"));
  return false;
}

ClaimResult CWebGameStore::Claim() {
  const auto deadline = std::chrono::steady_clock::now() + kClaimWait;
  int answer = CallPage("korvalo_web_keep_claim", std::string());
  while (answer == kWebKeepPending && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kClaimPoll);
    answer = CallPage("korvalo_web_keep_claim", std::string());
  }
  switch (answer) {
    case kWebKeepClaimed:
      m_error.clear();
      return ClaimResult::Claimed;
    case kWebKeepHeldByAnother:
      m_error.clear();
      return ClaimResult::HeldByAnother;
    case kWebKeepPending:
      m_error = "the browser did not say in time whether another page keeps its game";
      return ClaimResult::Unusable;
    default:
      Done(kWebKeepFailed);
      return ClaimResult::Unusable;
  }
}

bool CWebGameStore::Load(std::string* text) {
  text->clear();
  const int answer = CallPage("korvalo_web_keep_load", std::string());
  if (answer == kWebKeepNothing) {
    m_error.clear();
    return false;
  }
  if (answer < 0) return Done(answer);
  text->assign(m_answer, 0, std::min(static_cast<size_t>(answer), m_answer.size()));
  m_error.clear();
  return true;
}

bool CWebGameStore::Save(const std::string& text) {
  return Done(CallPage("korvalo_web_keep_save", text));
}

bool CWebGameStore::Forget() { return Done(CallPage("korvalo_web_keep_forget", std::string())); }

bool CWebGameStore::SetAside(const std::string& text) {
  return Done(CallPage("korvalo_web_keep_set_aside", text));
}
