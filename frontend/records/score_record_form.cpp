/*
 * Scrambles a record's fields with a key, and converts records to and from the 80-byte
 * little-endian stored form. Scrambling and byte conversion are independent steps, and the stored
 * form needs both.
 */
#include "frontend/records/score_record_form.h"

#include <cstring>

#include "kit/system/little_endian.h"

namespace {

int32_t Xor32(int32_t value, uint32_t key) { return static_cast<int32_t>(static_cast<uint32_t>(value) ^ key); }

}  // namespace

void ScrambleRecordInPlace(ScoreRecord& record, uint32_t key) {
    // The score gets the key sign-extended to 64 bits: key 0x80000000 gives 0xFFFFFFFF80000000, so
    // the score's high half flips too when the key's top bit is set.
    const uint64_t key64 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(key)));
    record.score = static_cast<int64_t>(static_cast<uint64_t>(record.score) ^ key64);
    for (NameChar& cell : record.name) {
        cell.column = Xor32(cell.column, key);
        cell.row = Xor32(cell.row, key);
        cell.page = Xor32(cell.page, key);
    }
    record.activeLevel = Xor32(record.activeLevel, key);
    record.passiveLevel = Xor32(record.passiveLevel, key);
}

void ScrambleRecord(ScoreRecord& out, const ScoreRecord& in, uint32_t key) {
    out = in;
    ScrambleRecordInPlace(out, key);
}

void RecordToBytes(const ScoreRecord& record, uint8_t out[kRecordFileSize]) {
    // Zeroing first leaves the reserved bytes 76 to 79 at 0, since only offsets 0 to 75 are stored
    // below.
    std::memset(out, 0, kRecordFileSize);
    kit::StoreU64(out, static_cast<uint64_t>(record.score));
    uint8_t* at = out + 8;
    for (const NameChar& cell : record.name) {
        kit::StoreU32(at, static_cast<uint32_t>(cell.column));
        kit::StoreU32(at + 4, static_cast<uint32_t>(cell.row));
        kit::StoreU32(at + 8, static_cast<uint32_t>(cell.page));
        at += 12;
    }
    kit::StoreU32(out + 68, static_cast<uint32_t>(record.activeLevel));
    kit::StoreU32(out + 72, static_cast<uint32_t>(record.passiveLevel));
}

ScoreRecord RecordFromBytes(const uint8_t in[kRecordFileSize]) {
    ScoreRecord record;
    // Unsigned loads cast back to signed keep the bits, so a stored negative value comes back
    // negative; the reserved bytes are never read.
    record.score = static_cast<int64_t>(kit::LoadU64(in));
    const uint8_t* at = in + 8;
    for (NameChar& cell : record.name) {
        cell.column = static_cast<int32_t>(kit::LoadU32(at));
        cell.row = static_cast<int32_t>(kit::LoadU32(at + 4));
        cell.page = static_cast<int32_t>(kit::LoadU32(at + 8));
        at += 12;
    }
    record.activeLevel = static_cast<int32_t>(kit::LoadU32(in + 68));
    record.passiveLevel = static_cast<int32_t>(kit::LoadU32(in + 72));
    return record;
}
