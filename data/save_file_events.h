// Hook for whoever records what the game did (the --events log): told after every save-file
// write that reached the disk, with the file's name ("usr_0.bytes", "game_0.bytes").
#pragma once

#include <functional>
#include <string>

class SaveFileEvents {
public:
    using Callback = std::function<void(const std::string& file_name)>;

    // Replaces the listener; an empty function removes it.
    static void on_written(Callback callback);
    static void notify_written(const std::string& file_name);

private:
    static Callback& callback();
};
