// The local stand-in SDK's registered alarms, kept in the preference store as one JSON list so
// they outlive the process, as a phone's scheduled notifications do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LocalPushAlarm {
    int id = 0;
    int64_t due_ms = 0;  // milliseconds since the Unix epoch
    std::string message;
};

class LocalPushAlarms {
public:
    // A damaged list is logged and read as empty; entries of the wrong shape are skipped.
    static std::vector<LocalPushAlarm> load(const std::string& key);
    // False (logged) when the preference store could not be written.
    static bool save(const std::string& key, const std::vector<LocalPushAlarm>& alarms);
};
