// A polite termination (SIGTERM, as a logoff or `kill` sends it) ends the program the way its
// close does, so that what the close keeps is kept; on Windows the system ends a session through
// messages that Qt turns into its own signals.
#pragma once

namespace morvela::platform {

// From now on SIGTERM quits the event loop instead of ending the process at once.
void QuitOnTermination();

} // namespace morvela::platform
