// Changes to this process's environment that last as long as the object.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The constructor notes each variable's earlier state before changing it, and the destructor puts
// those states back, so nested objects must end in reverse order, as scopes do. The environment
// belongs to the whole process: another thread reading it during a change would race.
class ScopedEnvironment {
public:
    // "" as a value removes the variable.
    explicit ScopedEnvironment(const std::map<std::string, std::string>& changes) {
        for (const auto& [name, value] : changes) {
            const char* before = std::getenv(name.c_str());
            // The text is copied because setenv may invalidate getenv's pointer. An unset variable
            // is kept as nullopt, so it is removed again.
            saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            set(name, value.empty() ? std::nullopt : std::optional<std::string>(value));
        }
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) set(it->first, it->second);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
