// The display: one 240 x 320 back buffer that Flip hands to the window system's screen.
#include "platform/gapi/gapi.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"

namespace {
std::shared_ptr<std::vector<uint32_t>> NewBackBuffer() {
  return std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(kScreenWidth) * kScreenHeight,
                                                 0u);
}
}  // namespace

CGapiDisplay::CGapiDisplay() : m_window(nullptr), m_open(false) {}

CGapiDisplay::~CGapiDisplay() = default;

HRESULT CGapiDisplay::OpenDisplay(HWND window, DWORD) {
  m_window = window;
  m_back = NewBackBuffer();
  m_open = true;
  return GD_OK;
}

HRESULT CGapiDisplay::SetDisplayMode(DWORD mode) {
  // The screen is portrait only.
  return mode == GDDISPLAY_PORTRAIT ? GD_OK : GDERR_INVALIDPARAMS;
}

HRESULT CGapiDisplay::GetBackBuffer(CGapiSurface* surface) {
  if (surface == nullptr) return GDERR_INVALIDPARAMS;
  if (!m_open) return GDERR_NOTREADY;
  surface->AttachExternal(m_back, kScreenWidth, kScreenHeight);
  return GD_OK;
}

HRESULT CGapiDisplay::Flip() {
  const HRESULT kept = CheckBackBuffer();
  if (kept != GD_OK) return kept;
  Screen_SubmitFrame(m_back->data(), kScreenWidth, kScreenHeight);
  return GD_OK;
}

HRESULT CGapiDisplay::CheckBackBuffer() {
  if (!m_open) return GDERR_NOTREADY;
  IHost* host = GetHost();
  if (host != nullptr && host->TakeDisplayLoss()) {
    // A lost buffer's picture is gone: nothing is shown, and drawing starts over on a new one.
    // A surface still pointing at the old one keeps it alive on its own.
    m_back = NewBackBuffer();
    return GDERR_BACKBUFFERLOST;
  }
  return GD_OK;
}

// The handheld's stylus reported raw panel pixels. Our hosts put every point on the 240 x 320
// screen when they take the event, with the window's placement of that moment (a point mapped
// later could meet a window resized meanwhile), so the point is a drawing coordinate already.
HRESULT CGapiDisplay::DeviceToLogical(POINT* point) {
  return point == nullptr ? GDERR_INVALIDPARAMS : GD_OK;
}

bool CGapiDisplay::IsOpen() const { return m_open; }
