#include "engine/resources/json.h"

namespace eng {

const char* json_type_label(const Json& value) {
    if (value.is_number_float()) return "decimal number";
    if (value.is_number()) return "integer";
    return value.type_name();
}

}  // namespace eng
