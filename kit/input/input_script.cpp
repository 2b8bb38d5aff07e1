/*
 * Parses input-script text into frame-stamped snapshots of held keys, pad buttons, D-pad and
 * stick, and answers device reads from them. Parse keeps one running Held state and records a
 * Change for each frame whose lines set it. Load reads a bounded regular file for Parse. StateAt
 * binary-searches the changes, which relies on Parse keeping frames non-decreasing.
 */
#include "kit/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "kit/system/ascii_case.h"
#include "kit/system/regular_file.h"

namespace kit {
namespace {

constexpr uint8_t kDpadUp = 1, kDpadDown = 2, kDpadLeft = 4, kDpadRight = 8;

struct KeyName {
    std::string_view name;
    int code;
};

// Entries are upper case because FindControl compares the upper-cased token; lookup is a linear
// scan.
constexpr KeyName kKeyNames[] = {
    {"ESC", 0x01},    {"1", 0x02},     {"2", 0x03},       {"3", 0x04},     {"4", 0x05},     {"5", 0x06},
    {"6", 0x07},      {"7", 0x08},     {"8", 0x09},       {"9", 0x0A},     {"0", 0x0B},     {"Q", 0x10},
    {"W", 0x11},      {"E", 0x12},     {"R", 0x13},       {"T", 0x14},     {"Y", 0x15},     {"U", 0x16},
    {"I", 0x17},      {"O", 0x18},     {"P", 0x19},       {"RETURN", 0x1C}, {"A", 0x1E},    {"S", 0x1F},
    {"D", 0x20},      {"F", 0x21},     {"G", 0x22},       {"H", 0x23},     {"J", 0x24},     {"K", 0x25},
    {"L", 0x26},      {"Z", 0x2C},     {"X", 0x2D},       {"C", 0x2E},     {"V", 0x2F},     {"B", 0x30},
    {"N", 0x31},      {"M", 0x32},     {"SPACE", 0x39},   {"CAPSLOCK", 0x3A}, {"F10", 0x44}, {"KP8", 0x48},
    {"KP4", 0x4B},    {"KP6", 0x4D},   {"KP2", 0x50},     {"UP", 0xC8},    {"LEFT", 0xCB},  {"RIGHT", 0xCD},
    {"DOWN", 0xD0},
};

constexpr std::pair<std::string_view, uint8_t> kDpadNames[] = {
    {"DPAD_UP", kDpadUp}, {"DPAD_DOWN", kDpadDown}, {"DPAD_LEFT", kDpadLeft}, {"DPAD_RIGHT", kDpadRight}};

// Succeeds only when the whole text is one number: empty text, trailing characters such as "12a",
// or a value outside T's range all give false.
template <typename T>
bool ParseNumber(std::string_view text, T* out, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out, base);
    return ec == std::errc() && ptr == end;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

// What one name stands for: a key, a pad button or a D-pad direction.
struct Control {
    // -1 and 0 mean unset; FindControl sets exactly one field, and Parse tests them in this order.
    int key = -1;
    int button = -1;
    uint8_t dpad = 0;
};

bool FindControl(std::string_view token, Control* out) {
    const std::string name = Upper(token);
    // The 0xNN form is checked first, so it is never taken for a name; "0X" alone falls through
    // and matches nothing. Example: "0x1c" becomes "0X1C" and parses as 28, the RETURN entry's
    // code.
    if (name.size() > 2 && name.compare(0, 2, "0X") == 0) {
        int code = 0;
        if (!ParseNumber(std::string_view(name).substr(2), &code, 16) || code < 1 || code > 255) return false;
        out->key = code;
        return true;
    }
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) {
            out->key = key.code;
            return true;
        }
    }
    for (const auto& [dpadName, bit] : kDpadNames) {
        if (dpadName == name) {
            out->dpad = bit;
            return true;
        }
    }
    constexpr std::string_view kButton = "BUTTON";
    int number = 0;
    // Buttons are numbered from 1 in scripts but stored from 0: "button3" gives 2, which becomes
    // bit 2 of Held::buttons.
    if (name.size() > kButton.size() && name.compare(0, kButton.size(), kButton) == 0 &&
        ParseNumber(std::string_view(name).substr(kButton.size()), &number) && number >= 1 && number <= 24) {
        out->button = number - 1;
        return true;
    }
    return false;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(" \t\r", pos);
        if (pos == std::string_view::npos) break;
        const size_t end = std::min(line.find_first_of(" \t\r", pos), line.size());
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

}  // namespace

// Builds into a local script and writes *out only on success, so a failing text leaves *out as it
// was; error line numbers count from 1.
bool InputScript::Parse(const std::string& text, InputScript* out, std::string* error) {
    InputScript script;
    Held held;
    int64_t lastFrame = 0;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };

    // A trailing newline ends the loop without an extra empty line; a line's "\r" is only a word
    // gap to Words.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        // Everything from the first "#" on is dropped before splitting, so a comment may follow a
        // command.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        int64_t frame = 0;
        if (!ParseNumber(words[0], &frame) || frame < 0) return fail("a frame number must lead the line");
        // Equal frames are allowed; only a frame smaller than the previous line's is rejected,
        // which keeps changes_ sorted for StateAt.
        if (frame < lastFrame) {
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        }
        lastFrame = frame;
        if (words.size() < 2) return fail("a command must follow the frame number");
        const std::string command = Upper(words[1]);

        if (command == "CLOSE") {
            if (words.size() != 2) return fail("close takes nothing more");
            if (script.closeFrame_ >= 0) return fail("the window closes only once");
            script.closeFrame_ = frame;
        } else if (command == "STICK") {
            int x = 0, y = 0;
            if (words.size() != 4 || !ParseNumber(words[2], &x) || !ParseNumber(words[3], &y) || x < -32768 ||
                x > 32767 || y < -32768 || y > 32767) {
                return fail("stick takes two numbers from -32768 to 32767");
            }
            held.stickX = static_cast<int16_t>(x);
            held.stickY = static_cast<int16_t>(y);
            script.padConnected_ = true;
        } else if (command == "HOLD" || command == "RELEASE") {
            const bool hold = command == "HOLD";
            if (words.size() < 3) return fail(std::string(words[1]) + " needs at least one name");
            // "release all" clears every key, button and D-pad bit and centres the stick; "hold
            // all" reaches FindControl and fails as an unknown name.
            if (!hold && words.size() == 3 && Upper(words[2]) == "ALL") {
                held = Held{};
            } else {
                for (size_t i = 2; i < words.size(); ++i) {
                    Control control;
                    if (!FindControl(words[i], &control)) return fail("unknown key or pad control '" + std::string(words[i]) + "'");
                    if (control.key >= 0) {
                        held.keys[control.key] = hold;
                    } else if (control.button >= 0) {
                        held.buttons = hold ? held.buttons | (1u << control.button) : held.buttons & ~(1u << control.button);
                        script.padConnected_ = true;
                    } else {
                        held.dpad = static_cast<uint8_t>(hold ? held.dpad | control.dpad : held.dpad & ~control.dpad);
                        script.padConnected_ = true;
                    }
                }
            }
        } else {
            return fail("unknown command '" + std::string(words[1]) + "'");
        }

        if (command == "CLOSE") continue;
        // Several lines on one frame collapse into one Change holding the state after the last of
        // them. For example, "5 hold A" then "5 release A" leaves A released from frame 5. Close
        // lines skip this step and add no snapshot.
        if (script.changes_.empty() || script.changes_.back().frame != frame) {
            script.changes_.push_back(Change{frame, held});
        } else {
            script.changes_.back().held = held;
        }
    }
    *out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript* out, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    std::FILE* file = OpenRegularFile(path.c_str());
    if (!file) return fail("cannot open " + path + " as a regular file");
    // One byte past the bound tells a script that is too large; nothing further is read.
    std::string text;
    char block[1 << 16];
    // Each read asks for no more than would bring the text to kMaxBytes + 1. An oversized file is
    // therefore read only one byte past the bound, and at exactly kMaxBytes an empty read means
    // the file fit.
    while (text.size() <= kMaxBytes) {
        const size_t got = std::fread(block, 1, std::min(sizeof block, kMaxBytes + 1 - text.size()), file);
        if (got == 0) break;
        text.append(block, got);
    }
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) return fail("cannot read " + path);
    if (text.size() > kMaxBytes) return fail(path + " is larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
    if (!Parse(text, out, error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

void InputScript::StateAt(int64_t frame, DeviceState& out) const {
    out = DeviceState{};
    out.pad.connected = padConnected_;
    // upper_bound gives the first change after frame; the one before it is the last change at or
    // before it. With changes at 0, 60 and 61, frame 60 takes frame 60's state.
    auto after = std::upper_bound(changes_.begin(), changes_.end(), frame,
                                  [](int64_t f, const Change& change) { return f < change.frame; });
    // Before the first change everything is released, though the pad still counts as connected if
    // the script uses it.
    if (after == changes_.begin()) return;
    const Held& held = std::prev(after)->held;
    for (int code = 0; code < 256; ++code) out.keys[code] = held.keys[code] ? 1 : 0;
    out.pad.buttons = held.buttons;
    out.pad.dpadUp = held.dpad & kDpadUp;
    out.pad.dpadDown = held.dpad & kDpadDown;
    out.pad.dpadLeft = held.dpad & kDpadLeft;
    out.pad.dpadRight = held.dpad & kDpadRight;
    out.pad.stickX = held.stickX;
    out.pad.stickY = held.stickY;
}

}  // namespace kit
