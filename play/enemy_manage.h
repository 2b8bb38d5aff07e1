// Every live gem of the play field, in the order the gems were added. The list and the ObjectRegistry own
// them together; the list runs the gems' tests against the player, removes the gems whose Process has
// reported them dead, and passes the colour wipe and the attack rings on to every gem.
#pragma once

#include "framework/shared_object.h"
#include "play/field_list.h"
#include "play/play_point.h"
#include "play/play_real.h"

class Enemy;

class EnemyManage {
public:
    EnemyManage() = default;
    EnemyManage(const EnemyManage&) = delete;
    EnemyManage& operator=(const EnemyManage&) = delete;

    // Appends the gem and registers it.
    void Add(const ZUV::shared_object<Enemy>& enemy);
    // Unregisters the gem at `at` and takes it off; gives the position after it.
    FieldList<Enemy>::iterator Remove(FieldList<Enemy>::iterator at);

    // Once a frame after the registry's update: each gem in order gets its contact test, then its attack
    // test, and is removed when its last Process reported it dead (so a gem that has just gone is still
    // tested in that frame). An empty handle throws ZUV::detail::nullptr_exception.
    void Update();
    // The colour wipe's edge has reached wipeX on its way to newMode: every gem is told, in order (note the
    // gems take the arguments the other way round).
    void NotifyColourWipe(int newMode, PlayReal wipeX);
    // An attack ring sweeps the circle: every gem's ring test, in order.
    void NotifyRing(const PlayPoint& centre, PlayReal radius);

    // Empties the list (the start of a play); the registry is left alone.
    void Clear();

    FieldList<Enemy> enemies;
};
