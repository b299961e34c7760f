// What a component implements to hear the pointer. The event system sends each event to the
// nearest object, from the hit graphic up through its ancestors, that has a component with the
// matching handler; every such component on that object hears it.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};         // reference units, origin bottom-left, y up
    glm::vec2 delta{0.0f};            // reference units moved since the previous event
    glm::vec2 press_position{0.0f};   // reference units, where the pointer went down
    glm::vec2 screen_position{0.0f};  // screen pixels, origin bottom-left, y up
    GameObject* hit = nullptr;        // the topmost raycast target under the pointer
    GameObject* press_target = nullptr;
    GameObject* drag_target = nullptr;
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void on_pointer_click(const PointerEventData& e) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void on_pointer_enter(const PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void on_pointer_exit(const PointerEventData& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void on_begin_drag(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void on_drag(const PointerEventData& e) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void on_end_drag(const PointerEventData& e) = 0;
};

}  // namespace eng
