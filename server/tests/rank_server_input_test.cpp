// Refused requests: each answers a JSON failure that says why, and stores nothing.
#include <string>
#include <vector>

#include "rank_server_fixture.h"

namespace {

// The base that the report cases change in one place. Since the rest stays acceptable, the refusal
// can only come from that one change, and p1 is the member whose absence is checked afterwards.
httplib::Params valid_report() {
    return {{"pg", "rank_bestscore"},
            {"gsn", "p1"},
            {"appId", "681"},
            {"point", "12.00"},
            {"nickname", "Ann"}};
}

httplib::Params valid_list() {
    return {{"pg", "rank_realnumber"},
            {"appId", "681"},
            {"gsn", "p1"},
            {"number", "100"},
            {"nickname", "Ann"}};
}

// Works on its own copy, so the caller's fields stay whole. Params is a multimap, and erase drops
// every entry under the name.
httplib::Params without(httplib::Params fields, const std::string& name) {
    fields.erase(name);
    return fields;
}

// The erase must come first: emplace on a multimap adds a second entry beside the old one, and the
// case would then test a repeated field and not the new value.
httplib::Params with(httplib::Params fields, const std::string& name, const std::string& value) {
    fields.erase(name);
    fields.emplace(name, value);
    return fields;
}

struct FieldCase {
    std::string name;
    httplib::Params fields;
    std::string error_part;  // a piece of the error text that says why
};

// Builds the whole table: single cases first, then each required field left out in turn, then
// spellings of point that are no number. Limits are tried just past the edge: 1000000.01 is one
// centimetre over the 1000000.00 that PointsInTheFormsTheGameSends has accepted.
std::vector<FieldCase> field_cases() {
    std::vector<FieldCase> cases = {
        {"no pg", without(valid_report(), "pg"), "missing field pg"},
        {"unknown pg", with(valid_report(), "pg", "rank_delete"), "unknown pg"},
        {"two points",
         [] {
             // A plain emplace keeps the valid 12.00 and adds 99999.00 beside it, so the request
             // carries two points and must be refused, not settled by picking one.
             httplib::Params f = valid_report();
             f.emplace("point", "99999.00");
             return f;
         }(),
         "more than once"},
        {"unknown board", with(valid_report(), "appId", "682"), "unknown appId"},
        {"anonymous report", with(valid_report(), "gsn", "0"), "anonymous"},
        {"empty gsn", with(valid_report(), "gsn", ""), "gsn is empty"},
        {"long gsn", with(valid_report(), "gsn", std::string(65, 'g')), "longer"},
        {"path in gsn", with(valid_report(), "gsn", "../../etc"), "character"},
        {"SQL in gsn", with(valid_report(), "gsn", "p1'); DROP TABLE members;--"), "character"},
        {"space in gsn", with(valid_report(), "gsn", "p 1"), "character"},
        {"negative", with(valid_report(), "point", "-5.00"), "negative"},
        {"absurd", with(valid_report(), "point", "1000000.01"), "above the limit"},
        {"absurd digits", with(valid_report(), "point", "99999999999999999999"), "above"},
        {"empty point", with(valid_report(), "point", ""), "empty"},
        {"bad UTF-8 nickname", with(valid_report(), "nickname", "An\xff"), "UTF-8"},
        {"list: bad number", with(valid_list(), "number", "many"), "number"},
        {"list: zero", with(valid_list(), "number", "0"), "number"},
        {"list: negative", with(valid_list(), "number", "-1"), "number"},
        {"list: bad gsn", with(valid_list(), "gsn", "<p1>"), "character"},
        {"list: unknown board", with(valid_list(), "appId", "1"), "unknown appId"},
    };
    for (const std::string name : {"gsn", "appId", "point", "nickname"}) {
        cases.push_back(
            {"report without " + name, without(valid_report(), name), "missing field " + name});
    }
    for (const std::string name : {"appId", "gsn", "number", "nickname"}) {
        cases.push_back(
            {"list without " + name, without(valid_list(), name), "missing field " + name});
    }
    // Among these are texts a general number parser may take, such as 1e5, 0x10, inf or a leading
    // space. 1.234 has one decimal too many, and 1,000.00 has two separators, while a single comma
    // as in 12,50 is a valid decimal mark.
    for (const std::string point : {"abc", "NaN", "nan", "inf", "-inf", "1e5", "0x10", " 12.00",
                                    "12.00 ", "+1.00", "1.234", "12.", ".5", "1.2.3", "1,000.00"}) {
        cases.push_back(
            {"point '" + point + "'", with(valid_report(), "point", point), "not a number"});
    }
    return cases;
}

}  // namespace

// One server takes all the cases in a row, so an entry stored by mistake stays visible to every
// later check.
TEST_P(RankServerTest, RefusedFieldsAnswerWhyAndStoreNothing) {
    for (const FieldCase& c : field_cases()) {
        const Reply reply = post(c.fields);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.body.value("result", ""), "fail") << c.name;
        EXPECT_NE(reply.body.value("error", "").find(c.error_part), std::string::npos)
            << c.name << ": " << reply.body.dump();
        // Looks for p1 only; cases that send another gsn are covered by the list after the loop.
        EXPECT_FALSE(member("p1")) << c.name;
    }
    // An empty top shows that no case left an entry on board 681 under whatever gsn it sent. The
    // anonymous gsn 0 may ask for a list although it may not report.
    EXPECT_TRUE(list("0").body["data"]["top"].empty());
}

TEST_P(RankServerTest, RefusedRequestsAnswerJsonAndStoreNothing) {
    // Ends at the nickname's equals sign, so each case finishes the form with its own value: Ann,
    // a broken escape, or 5000 letters to pass the body cap.
    const std::string form = "pg=rank_bestscore&gsn=p1&appId=681&point=12.00&nickname=";
    struct RawCase {
        std::string name, path, body, content_type;
        int status;
    };
    const std::vector<RawCase> cases = {
        {"body over the cap", "/", form + std::string(5000, 'a'),
         "application/x-www-form-urlencoded", 413},
        {"not a form", "/", form + "Ann", "text/plain", 415},
        {"JSON instead of a form", "/", R"({"pg":"rank_bestscore"})", "application/json", 415},
        {"other path", "/other", form + "Ann", "application/x-www-form-urlencoded", 404},
        {"form type with a tail", "/", form + "Ann", "application/x-www-form-urlencodedEVIL", 415},
        {"fields only in the query", "/?" + form + "Ann", "", "application/x-www-form-urlencoded",
         400},
        {"malformed escape", "/", form + "A%zzn", "application/x-www-form-urlencoded", 400},
        {"escape cut short", "/", form + "Ann%4", "application/x-www-form-urlencoded", 400},
    };
    // Apart from the JSON body, every case carries a report for p1 that would otherwise be
    // storable or nearly so, which gives the absence check below its meaning.
    for (const RawCase& c : cases) {
        const Reply reply = post_raw(c.path, c.body, c.content_type);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body.value("result", ""), "fail") << c.name;
        EXPECT_FALSE(reply.body.value("error", "").empty()) << c.name;
        EXPECT_FALSE(member("p1")) << c.name;
    }
    // The fixture's helpers only post, so the GET needs a client of its own. It carries report
    // fields in the query, and must neither be answered as a report nor store one.
    httplib::Client client("127.0.0.1", server_->port());
    const httplib::Result get =
        client.Get("/?pg=rank_bestscore&gsn=p1&appId=681&point=1&nickname=");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    EXPECT_FALSE(member("p1"));

    // The same form within the cap is taken: the refusals above were about the request.
    EXPECT_EQ(post_raw("/", form + "Ann", "application/x-www-form-urlencoded").status, 200);
    // Also proves that member can see p1 once it is stored, so the earlier absences were real.
    EXPECT_TRUE(member("p1"));
}

// Each type spelling must lead to the form being decoded, not just accepted: A+b%21 has to be
// stored as A b!, with the plus read as a space and %21 as an exclamation mark.
TEST_P(RankServerTest, FormTypeIsReadWithoutRegardToCaseOrParameters) {
    const std::vector<std::string> types = {"APPLICATION/X-WWW-FORM-URLENCODED",
                                            "application/x-www-form-urlencoded; charset=UTF-8",
                                            " Application/x-www-form-urlencoded ;charset=utf-8"};
    for (size_t i = 0; i < types.size(); ++i) {
        // A gsn per spelling, t0 to t2, so an entry stored by an earlier one cannot stand in for a
        // later one.
        const std::string gsn = "t" + std::to_string(i);
        const Reply reply =
            post_raw("/", "pg=rank_bestscore&gsn=" + gsn + "&appId=681&point=12.00&nickname=A+b%21",
                     types[i]);
        EXPECT_EQ(reply.status, 200) << types[i] << ": " << reply.body.dump();
        const std::optional<MemberRecord> stored = member(gsn);
        ASSERT_TRUE(stored) << types[i];
        EXPECT_EQ(stored->nickname, "A b!") << types[i];
    }
}
