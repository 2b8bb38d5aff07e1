/*
 * Converts a finished play to and from the replay file layout. ReplayBytes builds the whole file
 * image in memory: the head fields are XOR-masked, the score record is scrambled with ReplayKey,
 * and each event takes 5 bytes. WriteReplayFile and SaveReplay both write that image. SaveReplay
 * never overwrites anything; it tries numbered names with exclusive creation instead.
 * ReadReplayFile checks that the file is regular and not too large before ReadReplay decodes the
 * head and appends the events. Reading and writing share the offsets below and the keys from
 * record_keys.h.
 */
#include "frontend/records/replay_file.h"

#include <sys/stat.h>

#include <array>
#include <vector>

#include "frontend/records/file_holder.h"
#include "frontend/records/record_keys.h"
#include "frontend/records/safe_write.h"
#include "frontend/records/score_record_form.h"
#include "kit/system/little_endian.h"
#include "kit/system/log.h"
#include "kit/system/regular_file.h"

namespace {

constexpr char kCannotSaveMessage[] = "Caution!! リプレイファイルを保存できません\n";
constexpr char kNoFreeNameMessage[] = "Caution!! リプレイファイルを保存できません: %s から %s まで、どの名前もすでに使われています\n";

// These are byte offsets of the head fields. The static_assert chains them together: the record
// runs from 4 to 84, the six date fields from 84 to 108, and the count ends at 116, the head size.
constexpr int kRecordAt = 4;
constexpr int kDateAt = 84;
constexpr int kSeedAt = 108;
constexpr int kCountAt = 112;
static_assert(kRecordAt + kRecordFileSize == kDateAt && kDateAt + 6 * 4 == kSeedAt && kCountAt + 4 == kReplayHeadSize);

// XOR with the same mask undoes itself, so GetMasked restores what PutMasked stored. Passing
// through uint32_t keeps the bits of negative values.
void PutMasked(uint8_t* out, int32_t value, uint32_t mask) { kit::StoreU32(out, static_cast<uint32_t>(value) ^ mask); }
int32_t GetMasked(const uint8_t* in, uint32_t mask) { return static_cast<int32_t>(kit::LoadU32(in) ^ mask); }

std::vector<uint8_t> ReplayBytes(const ReplayHead& head, const std::deque<InputEvent>& events) {
    // The size is the head plus 5 bytes per event; for example, 3 events give 116 + 15 = 131
    // bytes.
    std::vector<uint8_t> bytes(kReplayHeadSize + kReplayEventSize * events.size());
    PutMasked(bytes.data(), head.version, ReplayHeaderMask);
    ScoreRecord record;
    ScrambleRecord(record, head.record, ReplayKey);
    RecordToBytes(record, bytes.data() + kRecordAt);
    const kit::DateTimeRecord& d = head.date;
    const int32_t date[6] = {d.year, d.month, d.day, d.hour, d.minute, d.second};
    for (int i = 0; i < 6; ++i) PutMasked(bytes.data() + kDateAt + 4 * i, date[i], ReplayHeaderMask);
    PutMasked(bytes.data() + kSeedAt, head.seed, ReplayKey);
    // The stored count comes from events.size(), never from head.eventCount.
    PutMasked(bytes.data() + kCountAt, static_cast<int32_t>(events.size()), ReplayHeaderMask);
    uint8_t* at = bytes.data() + kReplayHeadSize;
    for (const InputEvent& event : events) {
        kit::StoreU32(at, event.value ^ ReplayKey);
        at[4] = static_cast<uint8_t>(event.bit ^ ReplayBitMask);
        at += kReplayEventSize;
    }
    return bytes;
}

}  // namespace

std::string ReplayFileName(const kit::DateTimeRecord& date, int number) {
    // Number 1 adds no suffix; number 2 adds "_2".
    const std::string suffix = number == 1 ? "" : "_" + std::to_string(number);
    // snprintf cuts any name that would not fit in 96 bytes.
    char name[96];
    std::snprintf(name, sizeof name, "replay/%d%02d%02d%02d%02d%02d%s.rep", date.year, date.month, date.day,
                  date.hour, date.minute, date.second, suffix.c_str());
    return name;
}

bool WriteReplayFile(const std::string& path, const ReplayHead& head, const std::deque<InputEvent>& events) {
    const std::vector<uint8_t> bytes = ReplayBytes(head, events);
    bool written = false;
    {
        FileHolder holder(path.c_str(), "wb");
        if (!holder.opened) return false;
        written = std::fwrite(bytes.data(), 1, bytes.size(), holder.fp) == bytes.size();
        written = holder.Close() && written;
    }
    if (!written) std::remove(path.c_str());
    return written;
}

bool SaveReplay(int32_t version, const ScoreRecord& record, int32_t seed, const std::deque<InputEvent>& events) {
    ReplayHead head;
    head.version = version;
    head.record = record;
    kit::GetDateTime(&head.date);
    head.seed = seed;
    // The bytes and the date are fixed once, so every name tried carries the same contents and
    // timestamp.
    const std::vector<uint8_t> bytes = ReplayBytes(head, events);
    for (int number = 1; number <= kReplayNamesTried; ++number) {
        // A taken name moves on to the next number. A failure stops at once, because WriteNewFile
        // has already unlinked its partial file.
        switch (WriteNewFile(ReplayFileName(head.date, number).c_str(), bytes)) {
            case NewFileResult::kWritten:
                return true;
            case NewFileResult::kNameTaken:
                continue;
            case NewFileResult::kFailed:
                kit::AppLogAdd("%s", kCannotSaveMessage);
                return false;
        }
    }
    // The log names the first and last candidates; the default number 1 gives the plain name.
    kit::AppLogAdd(kNoFreeNameMessage, ReplayFileName(head.date).c_str(),
                   ReplayFileName(head.date, kReplayNamesTried).c_str());
    return false;
}

ReplayStatus ReadReplay(std::FILE* file, ReplayHead* head, std::deque<InputEvent>* events) {
    if (!file) return ReplayStatus::kMissing;
    std::array<uint8_t, kReplayHeadSize> bytes;
    // A head that ends early leaves *head unchanged.
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return ReplayStatus::kShortHead;

    head->version = GetMasked(bytes.data(), ReplayHeaderMask);
    head->record = RecordFromBytes(bytes.data() + kRecordAt);
    // The stored record is unscrambled with the same key it was written with.
    ScrambleRecordInPlace(head->record, ReplayKey);
    int32_t date[6];
    for (int i = 0; i < 6; ++i) date[i] = GetMasked(bytes.data() + kDateAt + 4 * i, ReplayHeaderMask);
    head->date = kit::DateTimeRecord{date[0], date[1], date[2], date[3], date[4], date[5]};
    head->seed = GetMasked(bytes.data() + kSeedAt, ReplayKey);
    head->eventCount = GetMasked(bytes.data() + kCountAt, ReplayHeaderMask);

    if (events) {
        uint8_t event[kReplayEventSize];
        // A count of 0 or below reads no events. A partial last event ends the loop without being
        // appended.
        for (int32_t i = 0; i < head->eventCount; ++i) {
            if (std::fread(event, 1, sizeof event, file) != sizeof event) break;
            events->push_back(InputEvent{kit::LoadU32(event) ^ ReplayKey, static_cast<uint8_t>(event[4] ^ ReplayBitMask)});
        }
    }
    return ReplayStatus::kRead;
}

ReplayStatus ReadReplayFile(const std::string& path, ReplayHead* head, std::deque<InputEvent>* events) {
    FileHolder holder(kit::OpenRegularFile(path.c_str()));
    struct stat info;
    // A file that opens but cannot be stat'ed also counts as missing.
    if (!holder.opened || fstat(fileno(holder.fp), &info) != 0) return ReplayStatus::kMissing;
    // The size is checked before any byte is read, so an oversized file leaves *head untouched.
    if (info.st_size > kReplayMaxFileSize) return ReplayStatus::kTooLarge;
    return ReadReplay(holder.fp, head, events);
}
