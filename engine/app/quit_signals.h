// SIGTERM, SIGINT and SIGHUP ask the run to quit cleanly (records kept, the last event line
// and the UI dump written) instead of killing it. The handler only sets a flag; the frame loop
// reads it. A second signal, once the first has been seen, kills the process as usual.
#pragma once

namespace eng {

class QuitSignals {
public:
    // Installs the handlers (before SDL starts, so SDL leaves them alone).
    static void install();
    // Puts back the handlers that were there before install().
    static void restore();
    // The signal number received since install(), or 0.
    static int received();
};

}  // namespace eng
