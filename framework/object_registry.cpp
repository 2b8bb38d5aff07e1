#include "framework/object_registry.h"

namespace {

template <class Object>
void JoinPending(std::vector<ZUV::shared_object<Object>>& list, std::vector<ZUV::shared_object<Object>>& pending) {
    if (pending.empty()) return;
    list.insert(list.end(), pending.begin(), pending.end());
    pending.clear();
    ObjectRegistry::SortByLayer(list);
}

// Finds both entries first, then erases the ordered list's; the caller's handle keeps the object alive
// meanwhile.
template <class Object>
void RemoveFirst(std::vector<ZUV::shared_object<Object>>& list, std::vector<ZUV::shared_object<Object>>& pending,
                 const Object* object) {
    auto named = [object](const ZUV::shared_object<Object>& entry) { return entry.get() == object; };
    const auto inList = std::find_if(list.begin(), list.end(), named);
    const auto inPending = std::find_if(pending.begin(), pending.end(), named);
    if (inList != list.end()) list.erase(inList);
    if (inPending != pending.end()) pending.erase(inPending);
}

}  // namespace

ObjectRegistry& ObjectRegistry::Instance() {
    static ObjectRegistry registry;
    return registry;
}

ObjectRegistry::ObjectRegistry() {
    drawList.reserve(kReserved);
    procList.reserve(kReserved);
}

void ObjectRegistry::Update() {
    // Process only adds to the pending lists, so procList neither grows nor moves during the pass.
    for (size_t i = 0; i < procList.size(); ++i) {
        const ZUV::shared_object<ZUV::ProcObj> object = procList[i];
        object->alive = object->Process();
    }
    JoinPending(drawList, pendingDraw);
    JoinPending(procList, pendingProc);
}

void ObjectRegistry::AddDraw(ZUV::shared_object<ZUV::DrawObj> object) { pendingDraw.push_back(object); }

void ObjectRegistry::AddProc(ZUV::shared_object<ZUV::ProcObj> object) { pendingProc.push_back(object); }

void ObjectRegistry::Add(ZUV::shared_object<ZUV::GeneralObj> object) {
    AddDraw(object);
    AddProc(object);
}

void ObjectRegistry::RemoveDraw(ZUV::shared_object<ZUV::DrawObj> object) {
    RemoveFirst(drawList, pendingDraw, object.get());
}

void ObjectRegistry::RemoveProc(ZUV::shared_object<ZUV::ProcObj> object) {
    RemoveFirst(procList, pendingProc, object.get());
}

void ObjectRegistry::Remove(ZUV::shared_object<ZUV::GeneralObj> object) {
    RemoveDraw(object);
    RemoveProc(object);
}

void ObjectRegistry::Clear() {
    // The lists are emptied before any entry is released: a destructor that reaches the registry then
    // finds it empty instead of half torn down.
    std::vector<ZUV::shared_object<ZUV::DrawObj>> draw;
    std::vector<ZUV::shared_object<ZUV::DrawObj>> drawPending;
    std::vector<ZUV::shared_object<ZUV::ProcObj>> proc;
    std::vector<ZUV::shared_object<ZUV::ProcObj>> procPending;
    draw.swap(drawList);
    drawPending.swap(pendingDraw);
    proc.swap(procList);
    procPending.swap(pendingProc);
    drawList.reserve(kReserved);
    procList.reserve(kReserved);
    draw.clear();
    drawPending.clear();
    proc.clear();
    procPending.clear();
}
