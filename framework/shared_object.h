// Reference-counted handles for every shared object of the game.
//
// A strong handle `shared_object<T>` keeps its object alive; a weak handle `weak_object<T>` keeps only the
// control block alive and serves back links. When an object dies is part of the game's state (destructors
// write flags the play reads), so the rules are exact:
//   - an object is destroyed the moment its last strong handle goes;
//   - `weakCount` counts the weak handles plus one for all strong handles together, so the block outlives
//     the object exactly as long as weak handles remain;
//   - handles to different base parts of one object share one block (the counts live in the non-template
//     base), and the block deletes the object through the pointer it was made with.
// Counts are plain integers: handles are used on the main thread only.
#pragma once

#include <cassert>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace ZUV {

namespace detail {

// Reaching the object of an empty handle. Carries no text of its own.
class nullptr_exception : public std::exception {};

[[noreturn]] inline void throw_nullptr_exception() { throw nullptr_exception(); }

// The counts and the life state of one object's control block.
class shared_object_base {
public:
    shared_object_base() = default;
    shared_object_base(const shared_object_base&) = delete;
    shared_object_base& operator=(const shared_object_base&) = delete;
    // Frees the block only; the object is destroyed by dispose().
    virtual ~shared_object_base() = default;
    // Destroys the held object.
    virtual void dispose() = 0;

    int32_t useCount = 1;
    int32_t weakCount = 1;

    // Gone once dispose() has returned. While the object's destructor runs it may still be reached through
    // weak links (the shared state is read by the destructors of objects it owns).
    bool Dead() const { return state == State::dead; }

    // A strong copy. A copy made after the last strong handle went adds no use: an object is never brought
    // back to life nor disposed twice.
    void AddUse() {
        assert(useCount != 0 && "strong copy of an object that is already gone");
        if (useCount != 0) ++useCount;
    }
    void ReleaseUse() {
        if (useCount == 0) return;
        if (--useCount == 0) {
            state = State::disposing;
            dispose();
            state = State::dead;
            ReleaseWeak();
        }
    }
    void AddWeak() { ++weakCount; }
    void ReleaseWeak() {
        if (--weakCount == 0) delete this;
    }

private:
    enum class State { alive, disposing, dead };
    State state = State::alive;
};

template <class T>
class shared_object_impl final : public shared_object_base {
public:
    explicit shared_object_impl(T* p) : object(p) {}
    void dispose() override { delete object; }

    T* object;
};

}  // namespace detail

template <class T>
class weak_object;

template <class T>
class shared_object {
public:
    // An empty handle: no object and no block.
    shared_object() = default;

    // Takes a newly made object (null too: a block is made all the same). The block deletes it as U, the
    // type it was made with. Should the block not be made, the object is deleted before the error goes on.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    explicit shared_object(U* p) : object(p) {
        try {
            control = new detail::shared_object_impl<U>(p);
        } catch (...) {
            delete p;
            throw;
        }
    }

    shared_object(const shared_object& other) noexcept : object(other.object), control(other.control) {
        if (control) control->AddUse();
    }

    // A handle to a base part of the same object, on the same block.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    shared_object(const shared_object<U>& other) noexcept : object(other.object), control(other.control) {
        if (control) control->AddUse();
    }

    // The target names the new object before the old one's last use goes, so the old object's destructor
    // already sees the new state. The source's words are read first: releasing the old object may destroy
    // the object that holds the source handle.
    shared_object& operator=(const shared_object& source) noexcept {
        T* newObject = source.object;
        detail::shared_object_base* newControl = source.control;
        object = newObject;
        if (control == newControl) return *this;
        if (newControl) newControl->AddUse();
        detail::shared_object_base* oldControl = control;
        control = newControl;
        if (oldControl) oldControl->ReleaseUse();
        return *this;
    }

    ~shared_object() {
        if (control) control->ReleaseUse();
    }

    T* operator->() const {
        if (!object) detail::throw_nullptr_exception();
        return object;
    }
    T& operator*() const { return *operator->(); }

    // The object pointer without a check (null in an empty handle).
    T* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }

    int use_count() const { return control ? control->useCount : 0; }
    int weak_count() const { return control ? control->weakCount : 0; }

private:
    template <class U>
    friend class shared_object;
    template <class U>
    friend class weak_object;

    T* object = nullptr;
    detail::shared_object_base* control = nullptr;
};

template <class T>
class weak_object {
public:
    weak_object() = default;

    template <class U>
        requires std::is_convertible_v<U*, T*>
    weak_object(const shared_object<U>& strong) noexcept : object(strong.object), control(strong.control) {
        if (control) control->AddWeak();
    }

    weak_object(const weak_object& other) noexcept : object(other.object), control(other.control) {
        if (control) control->AddWeak();
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    weak_object(const weak_object<U>& other) noexcept : object(other.object), control(other.control) {
        if (control) control->AddWeak();
    }

    weak_object& operator=(const weak_object& source) noexcept {
        weak_object copy(source);
        std::swap(object, copy.object);
        std::swap(control, copy.control);
        return *this;
    }

    ~weak_object() {
        if (control) control->ReleaseWeak();
    }

    // The object while it lives, and while its destructor runs; an empty link, or one whose object is gone,
    // throws.
    T* operator->() const {
        if (!object || (control && control->Dead())) detail::throw_nullptr_exception();
        return object;
    }
    T& operator*() const { return *operator->(); }

    int use_count() const { return control ? control->useCount : 0; }
    int weak_count() const { return control ? control->weakCount : 0; }

private:
    template <class U>
    friend class weak_object;

    T* object = nullptr;
    detail::shared_object_base* control = nullptr;
};

}  // namespace ZUV
