// Every registered object of the play field, in a draw list and a process list ordered by layer (layer 0
// first; within a layer, in order of joining). Once a frame Update runs every processed object; objects
// added in between wait on pending lists and join at the end of the next Update, so an object is always
// drawn once before it is first processed. Every entry is a strong handle: a registered object lives at
// least until it leaves the registry.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/obj_base.h"
#include "framework/shared_object.h"

class ObjectRegistry {
public:
    static ObjectRegistry& Instance();

    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Runs Process on every entry of procList in order, storing the result in its alive flag (entries
    // already dead are processed again while they stay registered); then the pending entries join their
    // lists, which are sorted by layer again. An empty entry throws ZUV::detail::nullptr_exception.
    void Update();

    void AddDraw(ZUV::shared_object<ZUV::DrawObj> object);
    void AddProc(ZUV::shared_object<ZUV::ProcObj> object);
    // Both sides of the object, on its one control block.
    void Add(ZUV::shared_object<ZUV::GeneralObj> object);

    // Takes off the first entry naming the object from the ordered list and from the pending list; the rest
    // keep their order. An object that is not registered is left alone.
    void RemoveDraw(ZUV::shared_object<ZUV::DrawObj> object);
    void RemoveProc(ZUV::shared_object<ZUV::ProcObj> object);
    void Remove(ZUV::shared_object<ZUV::GeneralObj> object);

    // Empties all four lists (the end of a play).
    void Clear();

    // Stable by layer: entries of one layer keep their relative order. An empty entry throws
    // ZUV::detail::nullptr_exception and leaves the list as it was.
    template <class Object>
    static void SortByLayer(std::vector<ZUV::shared_object<Object>>& list) {
        for (const ZUV::shared_object<Object>& entry : list) {
            if (!entry) ZUV::detail::throw_nullptr_exception();
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const ZUV::shared_object<Object>& a, const ZUV::shared_object<Object>& b) {
                             return a->layer < b->layer;
                         });
    }

    // Read by the play screen, which draws drawList in order; changed only through the operations above.
    std::vector<ZUV::shared_object<ZUV::DrawObj>> drawList;
    std::vector<ZUV::shared_object<ZUV::DrawObj>> pendingDraw;
    std::vector<ZUV::shared_object<ZUV::ProcObj>> procList;
    std::vector<ZUV::shared_object<ZUV::ProcObj>> pendingProc;

private:
    static constexpr size_t kReserved = 128;
    ObjectRegistry();
};
