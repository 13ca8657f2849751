// The port choice: the search for the device over COM1..COM42 as the window
// shows it, and the port list that sets PortIndex.
#pragma once

#include <string>

#include "AppContext.h"
#include "CommandLock.h"

namespace tacho {

// Probes COM1..COM42 in turn with the busy cursor and "Поиск......" shown,
// selects the first port that answers and tells the user the outcome. A search
// that found nothing adds one box naming the ports it could not open for a
// reason the user can act on (held by another program, no permission). Runs
// under the caller's lock.
void FindDevice(AppContext& app, CommandLock& lock);
// The click of "Найти"; refused quietly while a command runs.
void Search_ButtonClick(AppContext& app);
// Runs when the user picks an item of sComboBox_port: the search item starts a
// search, a port item sets PortIndex. Refused quietly while a command runs.
void sComboBox_portChange(AppContext& app);

}  // namespace tacho
