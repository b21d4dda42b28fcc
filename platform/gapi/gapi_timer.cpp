// The frame timer: frames fall on a fixed schedule of the steady clock, so the pace stays even
// however long each frame took to draw, until one overruns its slot.
#include <algorithm>

#include "platform/gapi/gapi.h"
#include "platform/threads/kernel.h"

CGapiTimer::CGapiTimer() : m_periodNs(0), m_nextNs(0) {}

CGapiTimer::~CGapiTimer() = default;

HRESULT CGapiTimer::StartTimer(DWORD framesPerSecond) {
  if (framesPerSecond == 0) return GDERR_INVALIDPARAMS;
  m_periodNs = std::max<int64_t>(1, 1000000000LL / framesPerSecond);
  m_nextNs = Kernel().NowNs() + m_periodNs;
  return GD_OK;
}

HRESULT CGapiTimer::WaitForNextFrame() {
  if (m_periodNs == 0) return GDERR_NOTREADY;
  IKernel& kernel = Kernel();
  const int64_t now = kernel.NowNs();
  if (now >= m_nextNs) {
    // Overdue: catching up with a burst of frames would only stutter, so the schedule starts
    // afresh from now.
    m_nextNs = now + m_periodNs;
    return GDINFO_FRAMEDUE;
  }
  kernel.SleepUntilNs(m_nextNs);
  m_nextNs += m_periodNs;
  return GD_OK;
}
