/*
 * Packs a byte buffer into tokens keyed by its least frequent byte: a literal equal to the key is
 * written twice, and a copy is the key, a code byte, an optional length byte and a 1-3 byte
 * distance. MatchFinder chains earlier positions by hash, nearest first; PackArchiveData writes a
 * copy only where it is shorter than its literals, may put it off one byte for a better one, and
 * chains every position it passes.
 */
#include "tools/pack/archive_compressor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "archive/archive_format.h"
#include "archive/packed_data.h"

namespace {

constexpr unsigned kHashBits = 16;
constexpr size_t kWindow = size_t{1} << 20;  // well inside the 2^24 a copy can reach
constexpr int kMaxChain = 48;
constexpr size_t kLazyBelow = 64;  // a match this long or longer is taken without looking one byte ahead

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

// Distances are stored minus one: 256 fits one byte, 257 needs two, beyond 65536 three.
size_t DistanceWidth(size_t distance) {
    const size_t d = distance - 1;
    return d <= 0xFF ? 1 : d <= 0xFFFF ? 2 : 3;
}

// Key and code byte, one more when the length above the minimum exceeds 31, then the distance;
// e.g. 40 above at distance 300 costs 2 + 1 + 2 = 5.
size_t CopyCost(const Match& match) {
    return 2 + (match.length - kMinCopyLength > 31 ? 1 : 0) + DistanceWidth(match.distance);
}

// Bytes saved against writing the match as plain literals (key-code escapes left aside).
long Gain(const Match& match) {
    return match.length == 0 ? 0 : static_cast<long>(match.length) - static_cast<long>(CopyCost(match));
}

uint8_t LeastFrequentByte(std::span<const uint8_t> data) {
    std::array<size_t, 256> counts{};
    for (uint8_t byte : data) ++counts[byte];
    // min_element returns the first minimum, so ties go to the lowest byte value and the choice
    // stays deterministic.
    return static_cast<uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

class MatchFinder {
public:
    explicit MatchFinder(std::span<const uint8_t> data)
        : data_(data), head_(size_t{1} << kHashBits, -1), previous_(data.size(), -1) {}

    void Insert(size_t at) {
        if (at + kMinCopyLength > data_.size()) return;
        int32_t& head = head_[Hash(at)];
        previous_[at] = head;
        head = static_cast<int32_t>(at);
    }

    // The best earlier occurrence of the bytes at `at`: the longest, the nearest among equally long ones.
    Match Find(size_t at) const {
        Match best;
        if (at + kMinCopyLength > data_.size()) return best;
        const size_t limit = std::min<size_t>(kMaxCopyLength, data_.size() - at);
        int chain = 0;
        for (int32_t candidate = head_[Hash(at)]; candidate >= 0 && chain < kMaxChain;
             candidate = previous_[candidate], ++chain) {
            const size_t distance = at - static_cast<size_t>(candidate);
            // Chains run nearest first, so the first candidate past the window ends the search.
            if (distance > kWindow) break;
            // Farther candidates cost at least as much, so only a longer one can do better.
            if (best.length > 0 && data_[candidate + best.length] != data_[at + best.length]) continue;
            const size_t length = CommonLength(static_cast<size_t>(candidate), at, limit);
            if (length >= kMinCopyLength && length > best.length) {
                const Match match{length, distance};
                // A longer match replaces the best only when it saves more bytes, since a farther
                // one may need a wider distance.
                if (best.length == 0 || Gain(match) > Gain(best)) best = match;
                if (length == limit) break;
            }
        }
        return best;
    }

private:
    uint32_t Hash(size_t at) const {
        uint32_t word;
        std::memcpy(&word, data_.data() + at, sizeof word);
        return (word * 2654435761u) >> (32 - kHashBits);
    }

    size_t CommonLength(size_t from, size_t at, size_t limit) const {
        size_t length = 0;
        while (length + 8 <= limit) {
            uint64_t a;
            uint64_t b;
            std::memcpy(&a, data_.data() + from + length, 8);
            std::memcpy(&b, data_.data() + at + length, 8);
            // Loaded in memory order on a little-endian host, the lowest differing bit lies in the
            // first differing byte: bytes equal up to index 3 give countr_zero from 24 to 31,
            // hence 3.
            if (a != b) return length + static_cast<size_t>(std::countr_zero(a ^ b) / 8);
            length += 8;
        }
        while (length < limit && data_[from + length] == data_[at + length]) ++length;
        return length;
    }

    std::span<const uint8_t> data_;
    std::vector<int32_t> head_;
    std::vector<int32_t> previous_;
};

class TokenWriter {
public:
    TokenWriter(std::span<const uint8_t> data, uint8_t keyCode) : data_(data), keyCode_(keyCode) {
        out_.resize(kPackedHeadSize);
        out_.reserve(data.size() / 2 + kPackedHeadSize);
    }

    size_t LiteralCost(size_t at) const { return data_[at] == keyCode_ ? 2 : 1; }

    // Worth writing: fewer bytes than the literals it replaces.
    bool Pays(const Match& match, size_t at) const {
        if (match.length < kMinCopyLength) return false;
        size_t literals = match.length;
        for (size_t i = at; i < at + match.length; ++i) literals += data_[i] == keyCode_ ? 1 : 0;
        return CopyCost(match) < literals;
    }

    void Literal(size_t at) {
        out_.push_back(data_[at]);
        if (data_[at] == keyCode_) out_.push_back(keyCode_);
    }

    void Copy(const Match& match) {
        const size_t length = match.length - kMinCopyLength;
        const size_t distance = match.distance - 1;
        const size_t width = DistanceWidth(match.distance);
        // Bits 3-7 carry the low five bits of the length, bit 2 flags an extra length byte, bits
        // 0-1 the distance width minus one.
        const unsigned code = static_cast<unsigned>(((length & 31) << 3) | (length > 31 ? 4 : 0) | (width - 1));
        out_.push_back(keyCode_);
        // The code byte never equals the key: codes at or above it move up one, e.g. key 0x10
        // turns code 0x10 into 0x11.
        out_.push_back(static_cast<uint8_t>(code < keyCode_ ? code : code + 1));
        if (length > 31) out_.push_back(static_cast<uint8_t>(length >> 5));
        for (size_t i = 0; i < width; ++i) out_.push_back(static_cast<uint8_t>(distance >> (8 * i)));
    }

    std::vector<uint8_t> Finish() {
        // The head holds the unpacked size, the whole packed size including the head, and the key
        // at byte 8.
        StoreU32(out_.data(), static_cast<uint32_t>(data_.size()));
        StoreU32(out_.data() + 4, static_cast<uint32_t>(out_.size()));
        out_[8] = keyCode_;
        return std::move(out_);
    }

private:
    std::span<const uint8_t> data_;
    uint8_t keyCode_;
    std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> PackArchiveData(std::span<const uint8_t> data) {
    MatchFinder finder(data);
    TokenWriter writer(data, LeastFrequentByte(data));
    Match pending;
    bool havePending = false;
    for (size_t at = 0; at < data.size();) {
        const Match match = havePending ? pending : finder.Find(at);
        havePending = false;
        // Inserted after Find so a position never matches itself.
        finder.Insert(at);
        if (!writer.Pays(match, at)) {
            writer.Literal(at++);
            continue;
        }
        if (match.length < kLazyBelow) {
            // One byte later may start a match that more than makes up for the literal written first.
            const Match later = finder.Find(at + 1);
            // The literal written first costs one byte more when it is the key; e.g. a match gain
            // of 7 against a later gain of 11 after a plain literal defers the copy.
            const long literalLoss = static_cast<long>(writer.LiteralCost(at)) - 1;
            if (writer.Pays(later, at + 1) && Gain(later) - literalLoss > Gain(match)) {
                writer.Literal(at++);
                pending = later;
                havePending = true;
                continue;
            }
        }
        writer.Copy(match);
        // Positions inside the copy are chained too, so later matches can reach into it.
        for (size_t i = at + 1; i < at + match.length; ++i) finder.Insert(i);
        at += match.length;
    }
    return writer.Finish();
}
