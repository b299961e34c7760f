// The kept top list of both stores: when a list is kept, and when a report drops it.
#include <gtest/gtest.h>

#include <functional>

#include "top_list_cache.h"

namespace {

constexpr std::chrono::milliseconds LONG_LIFE{60'000};

std::vector<RankedMember> three_entries() {
    return {{1, {"c", "C", "", 300}}, {2, {"b", "B", "", 200}}, {3, {"a", "A", "", 100}}};
}

// Misses, runs `meanwhile` as a report landing while the store is read, keeps the list read,
// runs `afterwards`; true when the next list of 3 comes from the cache.
bool kept(TopListCache& cache, const std::function<void(TopListCache&)>& meanwhile,
          const std::function<void(TopListCache&)>& afterwards) {
    uint64_t generation = 0;
    if (cache.find("681", 3, generation)) return false;
    meanwhile(cache);
    cache.store("681", 3, three_entries(), generation);
    afterwards(cache);
    const bool hit = cache.find("681", 3, generation).has_value();
    if (!hit) cache.abandon();
    return hit;
}

}  // namespace

TEST(TopListCache, KeepsAListUnlessAReportMayHaveChangedIt) {
    struct Case {
        const char* what;
        std::function<void(TopListCache&)> meanwhile;  // while the list is read
        std::function<void(TopListCache&)> afterwards;
        bool kept;
    };
    const auto none = [](TopListCache&) {};
    const std::vector<Case> cases = {
        {"nothing happens", none, none, true},
        {"a report lands while the list is read, even one below it",
         [](TopListCache& c) { c.reported("681", "z", 1); }, none, false},
        {"a report for another board while the list is read",
         [](TopListCache& c) { c.reported("999", "z", 1); }, none, false},
        {"a report below the kept list", none, [](TopListCache& c) { c.reported("681", "z", 1); },
         true},
        {"a report on the kept list's last place, member id lower", none,
         [](TopListCache& c) { c.reported("681", "0", 100); }, true},
        {"a report that ties the last place with a greater id", none,
         [](TopListCache& c) { c.reported("681", "b2", 100); }, false},
        {"a report above the last place", none,
         [](TopListCache& c) { c.reported("681", "z", 150); }, false},
        {"a member of the list reports again (new nickname)", none,
         [](TopListCache& c) { c.reported("681", "a", 100); }, false},
        {"a report for another board", none, [](TopListCache& c) { c.reported("999", "z", 900); },
         true},
    };
    for (const Case& c : cases) {
        TopListCache cache(LONG_LIFE);
        EXPECT_EQ(kept(cache, c.meanwhile, c.afterwards), c.kept) << c.what;
    }
}

TEST(TopListCache, AnswersFewerEntriesFromAKeptListAndMoreOnlyWhenItIsTheWholeBoard) {
    TopListCache cache(LONG_LIFE);
    uint64_t generation = 0;
    ASSERT_FALSE(cache.find("681", 3, generation));
    cache.store("681", 3, three_entries(), generation);
    const auto two = cache.find("681", 2, generation);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 2u);
    EXPECT_FALSE(cache.find("681", 4, generation));  // three kept of at least four
    cache.abandon();

    std::vector<RankedMember> whole = three_entries();  // a board of two members
    whole.pop_back();
    ASSERT_FALSE(cache.find("777", 10, generation));
    cache.store("777", 10, whole, generation);
    const auto all = cache.find("777", 100, generation);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2u);
}

TEST(TopListCache, ListPastItsLifeIsReadAgain) {
    TopListCache cache(std::chrono::milliseconds(-1));  // stale as soon as it is kept
    const auto none = [](TopListCache&) {};
    EXPECT_FALSE(kept(cache, none, none));
}
