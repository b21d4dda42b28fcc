// What beside the screen shows (HostPanel) as one JSON object, the form in which the web host
// hands it to the page (Module.korvalo_web_panel). Its fields are spelled in web_host.h.
#pragma once

#include <string>

#include "platform/host/host.h"

std::string PanelJson(const HostPanel& panel);
