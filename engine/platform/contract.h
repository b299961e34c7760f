// Contracts: conditions a caller must keep, stated where a broken one would corrupt state.
//
//     SKF_CHECK_OR_RETURN(index < size(), nullptr, "child {0} of {1}", index, size());
//     SKF_CHECK_OR(stage < kCount, return 0, "no frame stage {0}", stage);
//
// A broken contract is a programmer's error. Debug and sanitizer builds stop at once with the
// file, line, condition and message, so the fault shows where it happens (death tests rely on
// it). Release builds log the message once per site and take the stated fallback, so a player's
// run goes on in a defined state instead of a corrupt one.
#pragma once

#include <atomic>
#include <string_view>

#include "engine/platform/log.h"

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define SKF_CONTRACTS_STOP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKF_CONTRACTS_STOP 1
#endif
#endif
#ifndef SKF_CONTRACTS_STOP
#define SKF_CONTRACTS_STOP 0
#endif

namespace eng {

class Contract {
public:
    // One place in the code that states a contract; reported at most once per epoch.
    struct Site {
        const char* file;
        int line;
        const char* condition;
        std::atomic<unsigned> reported_epoch{0};
    };

    // True when a broken contract stops the program (debug and sanitizer builds).
    static constexpr bool stops() { return SKF_CONTRACTS_STOP != 0; }

    // Stops (debug) or logs the first break of this site as an error (release).
    static void broken(Site& site, std::string_view message);

    // Lets every site report again (tests that count the reports).
    static void reset_reports();
};

}  // namespace eng

// Runs `fallback` (a statement: `return`, `return value`, `continue`, `break`) when `cond` is
// false. An if-else rather than a do-while, so that `continue` and `break` reach the caller's
// loop.
#define SKF_CHECK_OR(cond, fallback, ...)                                             \
    if (cond) [[likely]] {                                                            \
    } else {                                                                          \
        static ::eng::Contract::Site skf_contract_site{__FILE__, __LINE__, #cond};    \
        ::eng::Contract::broken(skf_contract_site, ::eng::Log::compose(__VA_ARGS__)); \
        fallback;                                                                     \
    }                                                                                 \
    static_assert(true, "a contract ends with a semicolon")

// Returns `value` from the enclosing function when `cond` is false.
#define SKF_CHECK_OR_RETURN(cond, value, ...) SKF_CHECK_OR(cond, return value, __VA_ARGS__)
