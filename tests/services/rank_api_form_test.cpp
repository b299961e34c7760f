// The two game-server forms: fields in the server's order, and the best distance always with a
// "." as the point, even when the process runs under a decimal-comma number format.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "services/rank_api_form.h"

namespace {

// A number format with "," as the point, as a German or French phone has.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class CommaLocale {
public:
    CommaLocale() : old_(std::locale::global(std::locale(std::locale::classic(), new CommaPoint))) {
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) break;
        }
    }
    ~CommaLocale() {
        std::locale::global(old_);
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    std::locale old_;
};

TEST(RankApiForm, ThePointHasTwoDecimalsAndADotUnderAnyNumberFormat) {
    const CommaLocale comma;
    const struct {
        float dist;
        const char* point;
    } cases[] = {{390.855f, "390.86"},
                 {12.5f, "12.50"},
                 {0.0f, "0.00"},
                 {7.004f, "7.00"},
                 {123456.78f, "123456.78"}};
    for (const auto& c : cases) EXPECT_EQ(RankApiForm::format_point(c.dist), c.point) << c.dist;
}

TEST(RankApiForm, BothFormsCarryTheirFieldsInTheServersOrder) {
    using Form = NetRequestQueue::NetForm;
    EXPECT_EQ(RankApiForm::best_score("m1", "Skipper", 42.5f), (Form{{"pg", "rank_bestscore"},
                                                                     {"gsn", "m1"},
                                                                     {"appId", "681"},
                                                                     {"point", "42.50"},
                                                                     {"nickname", "Skipper"}}));
    EXPECT_EQ(RankApiForm::real_number("m1", "Skipper"), (Form{{"pg", "rank_realnumber"},
                                                               {"appId", "681"},
                                                               {"gsn", "m1"},
                                                               {"number", "100"},
                                                               {"nickname", "Skipper"}}));
    // No member id: the list is asked for anonymously.
    EXPECT_EQ(RankApiForm::real_number("", "Skipper"), (Form{{"pg", "rank_realnumber"},
                                                             {"appId", "681"},
                                                             {"gsn", "0"},
                                                             {"number", "100"},
                                                             {"nickname", ""}}));
}

}  // namespace
