#include "play/enemy_manage.h"

void EnemyManage::Clear() {
    std::list<ZUV::shared_object<Enemy>> unlinked;
    unlinked.swap(enemies);
    while (!unlinked.empty()) unlinked.pop_front();
}
