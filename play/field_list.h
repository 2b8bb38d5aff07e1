// What the enemy list and the effect list share: a list of strong handles to field objects in order of
// addition, each object also registered with the ObjectRegistry (drawn and processed) while it is listed.
#pragma once

#include <list>

#include "framework/object_registry.h"
#include "framework/shared_object.h"

template <class Object>
using FieldList = std::list<ZUV::shared_object<Object>>;

// Appends the object, then registers it (it waits in the registry's pending lists until the end of the
// registry's next update).
template <class Object>
void AddToField(FieldList<Object>& list, const ZUV::shared_object<Object>& object) {
    list.push_back(object);
    ObjectRegistry::Instance().Add(object);
}

// Takes the object at `at` out of the registry (its draw and process entries, pending ones too), then off
// the list; gives the position after it. The object goes when the list lets it go, unless someone else
// still holds it.
template <class Object>
typename FieldList<Object>::iterator RemoveFromField(FieldList<Object>& list, typename FieldList<Object>::iterator at) {
    ObjectRegistry::Instance().Remove(*at);
    return list.erase(at);
}

// Empties the list without touching the registry: the list is taken out whole first, then the handles go
// from the front to the back, so a destructor that reaches the list finds it empty.
template <class Object>
void ClearField(FieldList<Object>& list) {
    FieldList<Object> unlinked;
    unlinked.swap(list);
    while (!unlinked.empty()) unlinked.pop_front();
}
