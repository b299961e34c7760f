// Hook for whoever records what the game did (the --events log): told of every HTTP request
// the moment it is sent, with its method, its URL as sent and its form fields in order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class NetRequestEvents {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // fields is null for a GET.
    using Callback = std::function<void(const std::string& method, const std::string& url,
                                        const Fields* fields)>;

    // Replaces the listener; an empty function removes it.
    static void on_sent(Callback callback);
    static void notify_sent(const std::string& method, const std::string& url,
                            const Fields* fields);

private:
    static Callback& callback();
};
