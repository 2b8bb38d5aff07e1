// Integer handles for the kit's graphics objects. A handle packs a kind tag, a generation and a slot:
//
//   bit 31: 0 (handles are positive)   bits 29-30: kind (1..3)   bits 16-28: generation   bits 0-15: slot
//
// so a handle is never 0 or -1, a handle of another kind is never found, and a handle kept after its object
// was freed finds nothing even when its slot has been reused (freed slots are reused oldest first, so a slot
// goes through all 8191 generations before a number can come back).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

enum class HandleKind : int { Image = 1, SoftImage = 2, Mask = 3 };

template <typename T>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : kind_(static_cast<int>(kind)) {}

    // The new object's handle, or -1 when every slot is taken.
    int Add(T value) {
        uint32_t slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.front();
            freeSlots_.pop_front();
        } else {
            if (entries_.size() >= kSlotCount) return -1;
            slot = static_cast<uint32_t>(entries_.size());
            entries_.push_back(Entry{});
        }
        Entry& entry = entries_[slot];
        entry.value.emplace(std::move(value));
        return MakeHandle(entry.generation, slot);
    }

    // The object, or null. The pointer is good until the next Add or Remove.
    T* Find(int handle) {
        Entry* entry = EntryOf(handle);
        return entry ? &*entry->value : nullptr;
    }

    bool Remove(int handle) {
        Entry* entry = EntryOf(handle);
        if (entry == nullptr) return false;
        entry->value.reset();
        entry->generation = entry->generation % kGenerationCount + 1;
        freeSlots_.push_back(static_cast<uint32_t>(entry - entries_.data()));
        return true;
    }

    void Clear() {
        for (size_t slot = 0; slot < entries_.size(); ++slot) {
            if (entries_[slot].value) Remove(MakeHandle(entries_[slot].generation, static_cast<uint32_t>(slot)));
        }
    }

private:
    static constexpr uint32_t kSlotCount = 1u << 16;
    static constexpr uint32_t kGenerationCount = (1u << 13) - 1;  // generations 1..8191

    struct Entry {
        std::optional<T> value;
        uint32_t generation = 1;
    };

    int MakeHandle(uint32_t generation, uint32_t slot) const {
        return static_cast<int>((static_cast<uint32_t>(kind_) << 29) | (generation << 16) | slot);
    }

    Entry* EntryOf(int handle) {
        if (handle <= 0) return nullptr;
        const uint32_t bits = static_cast<uint32_t>(handle);
        if (static_cast<int>(bits >> 29) != kind_) return nullptr;
        const uint32_t slot = bits & 0xFFFFu;
        const uint32_t generation = (bits >> 16) & 0x1FFFu;
        if (slot >= entries_.size()) return nullptr;
        Entry& entry = entries_[slot];
        if (!entry.value || entry.generation != generation) return nullptr;
        return &entry;
    }

    int kind_;
    std::vector<Entry> entries_;
    std::deque<uint32_t> freeSlots_;
};

}  // namespace kit
