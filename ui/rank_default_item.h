// One row of the ranking list: rank, flag, nickname and best distance; the top three get a
// background and the player's own row a highlight. The dialog fills copies of a template row.
#pragma once

#include <string>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

class RankDefaultItem : public eng::ComponentOf<RankDefaultItem> {
public:
    static constexpr const char* DIST_FORAMT = "{0}m";
    static constexpr long long TOP_RANKS = 3;  // ranks with the podium background

    // Wired in the row's template.
    eng::Ref<eng::Image> country_;
    eng::Ref<eng::Image> bg_image_;
    eng::Ref<eng::GameObject> my_record_bg_;
    eng::Ref<eng::Text> rank_;
    eng::Ref<eng::Text> nick_;
    eng::Ref<eng::Text> distance_;

    // Texts are shown as they stand, never read as markup.
    void set_data(const std::string& rank, const std::string& nick, const std::string& dist,
                  const std::string& country, bool is_my_record);

    static void describe(eng::FieldList<RankDefaultItem>& f);
};
