// Destroys requested during a frame, carried out at its end.
#pragma once

namespace eng {

class Component;
class GameObject;

class DestroyQueue {
public:
    static void push(GameObject* object);
    static void push(Component* component);
    // Runs on_disable / on_destroy and frees; destroys requested meanwhile are handled too.
    static void flush();
    static void clear();

    // Tears down and frees a whole object tree now (scene unload).
    static void destroy_now(GameObject* object);

private:
    static void tear_down_tree(GameObject* object);
};

}  // namespace eng
