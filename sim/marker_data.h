// One distance marker on the course: where a finished run ended.
#pragma once

#include "engine/scene/ref.h"

namespace eng {
class GameObject;
}

struct MarkerData {
    eng::Ref<eng::GameObject> go_;  // the marker object (children "font" and "best")
    float dist_ = 0.0f;             // run distance it marks, units from the start line
};
