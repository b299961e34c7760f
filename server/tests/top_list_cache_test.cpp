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
    if (!hit) cache.abandon(generation);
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
        // The list read may predate a report that lands meanwhile.
        {"a report that enters lands while the list is read",
         [](TopListCache& c) { c.reported("681", "z", 150); }, none, false},
        {"a member of the list reports while it is read",
         [](TopListCache& c) { c.reported("681", "b", 200); }, none, false},
        {"a report below lands while the list is read",
         [](TopListCache& c) { c.reported("681", "z", 1); }, none, true},
        {"a report for another board lands while the list is read",
         [](TopListCache& c) { c.reported("999", "z", 900); }, none, true},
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
    cache.abandon(generation);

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

// Two lists read at once: the one begun before a report that enters it is not kept, the one
// begun after it (which holds the report) is.
TEST(TopListCache, OnlyAListBegunBeforeAReportThatEntersItIsDropped) {
    TopListCache cache(LONG_LIFE);
    uint64_t before = 0;
    uint64_t after = 0;
    ASSERT_FALSE(cache.find("681", 3, before));
    cache.reported("681", "z", 900);
    ASSERT_FALSE(cache.find("681", 3, after));
    cache.store("681", 3, three_entries(), before);
    uint64_t generation = 0;
    EXPECT_FALSE(cache.find("681", 3, generation));
    cache.abandon(generation);
    std::vector<RankedMember> with_report = three_entries();
    with_report.insert(with_report.begin(), {1, {"z", "Z", "", 900}});
    with_report.pop_back();
    cache.store("681", 3, with_report, after);
    const auto kept = cache.find("681", 3, generation);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->front().member.gsn, "z");
}
