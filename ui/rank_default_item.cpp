/*
 * Turns the prepared texts of one ranking entry into a visible row, choosing its two backgrounds
 * from the rank text and from the own-record flag the caller passes in.
 */
#include "ui/rank_default_item.h"

#include <fmt/format.h>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/country_flag.h"
#include "ui/rank_list_data.h"
#include "ui/widget_calls.h"

void RankDefaultItem::describe(eng::FieldList<RankDefaultItem>& f) {
    f.add("country_", &RankDefaultItem::country_)
        .add("bg_image_", &RankDefaultItem::bg_image_)
        .add("my_record_bg_", &RankDefaultItem::my_record_bg_)
        .add("rank_", &RankDefaultItem::rank_)
        .add("nick_", &RankDefaultItem::nick_)
        .add("distance_", &RankDefaultItem::distance_);
}

void RankDefaultItem::set_data(const std::string& rank, const std::string& nick,
                               const std::string& dist, const std::string& country,
                               bool is_my_record) {
    game_object()->set_active(true);
    // A rank that is not a plain number is still listed, without the podium.
    const auto place = RankListData::decimal_rank(rank);
    // place is empty for a text such as "-", so it is tested before it is read. "1" to "3" get the
    // background, "0" and "4" do not.
    const bool podium = place && *place >= 1 && *place <= TOP_RANKS;
    if (bg_image_) set_visible(bg_image_->game_object(), podium);
    set_visible(my_record_bg_.get(), is_my_record);
    set_plain(rank_, rank);
    set_plain(nick_, nick);
    // A bare "-" stays without a unit, while "1234" becomes "1234m".
    set_plain(distance_, dist == "-" ? dist : fmt::format(fmt::runtime(DIST_FORAMT), dist));
    if (country_) country_->set_sprite(CountryFlag::sprite_for(country));
}
