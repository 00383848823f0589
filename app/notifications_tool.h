// `zumbly notifications`: the reminders scheduled in a data folder and not yet delivered, one a
// line, soonest first, with the date and time each is due on the device's clock.
#pragma once

#include <ostream>
#include <string>

// Returns 0 when the list was read (an absent file is an empty list), 1 when the file cannot
// be read; that error goes to err as one line.
int ListNotifications(const std::string& dataFolder, std::ostream& out, std::ostream& err);
