// The base of every screen of the game. The scene loop calls Update once per frame; a scene that wants to
// hand over sets next (a newly made scene, or null to end the game) and gives false, and the loop then
// changes scenes through Transition.
#pragma once

namespace ZUV {

class ZUV_Scene {
public:
    ZUV_Scene() = default;
    ZUV_Scene(const ZUV_Scene&) = delete;
    ZUV_Scene& operator=(const ZUV_Scene&) = delete;
    virtual ~ZUV_Scene() = default;

    // One frame of the scene: true keeps it, false asks the loop to change to next.
    virtual bool Update() = 0;
    // Runs on the incoming scene during a change.
    virtual void OnEnter() {}
    // Runs on the outgoing scene during a change.
    virtual void OnLeave() {}
    // This scene's OnLeave, then next's OnEnter when there is a next scene; gives next.
    ZUV_Scene* Transition();

protected:
    // The scene to change to; made by Update, owned by nobody until the loop takes it over.
    ZUV_Scene* next = nullptr;
};

}  // namespace ZUV
