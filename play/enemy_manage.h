// Every live gem of the play field, in the order the gems were added.
#pragma once

#include <list>

#include "framework/shared_object.h"

class Enemy;

class EnemyManage {
public:
    EnemyManage() = default;
    EnemyManage(const EnemyManage&) = delete;
    EnemyManage& operator=(const EnemyManage&) = delete;

    // Empties the list: it is taken out whole first, then the gems' handles go from the front to the back,
    // so a gem's destructor never meets a half-emptied list.
    void Clear();

    std::list<ZUV::shared_object<Enemy>> enemies;
};
