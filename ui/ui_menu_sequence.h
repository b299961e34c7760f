// Base of every panel the back key can close; the hub holds one such target at a time.
#pragma once

#include "engine/scene/component_of.h"

class UIMenuSequence : public eng::Component {
public:
    // True: handled and no longer the back-key target. False: the key was consumed but this
    // menu stays the target (for instance while its opening tween runs).
    virtual bool close_by_back_press() = 0;

protected:
    UIMenuSequence() = default;
    UIMenuSequence(const UIMenuSequence&) = default;
};

// What ComponentOf gives other components, for panels: `class PauseDlg : public
// UIMenuSequenceOf<PauseDlg>`.
template <class T>
using UIMenuSequenceOf = eng::ComponentOf<T, UIMenuSequence>;
