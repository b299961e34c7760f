// Base of every panel the back key can close; the hub holds one such target at a time.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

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
class UIMenuSequenceOf : public UIMenuSequence {
public:
    std::unique_ptr<eng::Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    const char* type_name() const override {
        static const std::string name = eng::demangle_type_name(typeid(T).name());
        return name.c_str();
    }

protected:
    UIMenuSequenceOf() = default;
    UIMenuSequenceOf(const UIMenuSequenceOf&) = default;
};
