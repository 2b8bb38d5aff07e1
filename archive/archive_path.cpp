/*
 * Builds the absolute, '/'-joined form of an archive path from a current folder and a path, in
 * upper case or as written. AddComponents gathers the components into one list, first from the
 * current folder (unless the path starts at the root) and then from the path, resolving "." and
 * ".." as it goes. MakeFullPath then joins the list and checks the result against kMaxFullPath.
 */
#include "archive/archive_path.h"

#include <vector>

#include "archive/char_set.h"
#include "kit/system/ascii_case.h"

namespace {

// Adds the components of text to the list: upper-cased unless kept as written, "." dropped, ".." taking the
// last one back.
void AddComponents(std::string_view text, int charSet, PathCase pathCase, std::vector<std::string>* components) {
    std::string component;
    auto finish = [&] {
        // When ".." finds nothing left to pop, the list stays empty, so the path stays at the
        // root.
        if (component == "..") {
            if (!components->empty()) components->pop_back();
        } else if (!component.empty() && component != ".") {
            components->push_back(component);
        }
        component.clear();
    };
    for (size_t at = 0; at < text.size();) {
        // A lead byte takes its following byte with it unchanged, so that byte is neither
        // upper-cased nor read as a separator. A lead byte at the very end is handled as a single
        // character.
        const bool lead = IsLeadByte(text.data() + at, charSet) && at + 1 < text.size();
        if (lead) {
            component.append(text.substr(at, 2));
            at += 2;
            continue;
        }
        const char c = text[at++];
        if (IsPathSeparator(c)) {
            finish();
        } else {
            component.push_back(pathCase == PathCase::kUpper ? kit::UpperAscii(c) : c);
        }
    }
    finish();
}

}  // namespace

std::optional<std::string> MakeFullPath(std::string_view currentDir, const char* path, int charSet,
                                        PathCase pathCase) {
    // Both inputs are refused before any work when they are already too long, which bounds the
    // work done.
    if (currentDir.size() > kMaxFullPath) return std::nullopt;
    const std::string_view relative = path != nullptr ? std::string_view(path) : std::string_view();
    if (relative.size() > kMaxFullPath) return std::nullopt;
    std::vector<std::string> components;
    if (relative.empty() || !IsPathSeparator(relative.front())) {
        AddComponents(currentDir, charSet, pathCase, &components);
    }
    AddComponents(relative, charSet, pathCase, &components);
    // Example: currentDir "/DATA/IMG" and path "..\\a.bmp" in upper case give DATA, then IMG, then
    // IMG popped, then A.BMP, so the result is "/DATA/A.BMP".
    if (components.empty()) return std::string(1, '/');
    std::string full;
    for (const std::string& component : components) {
        full += '/';
        full += component;
    }
    if (full.size() > kMaxFullPath) return std::nullopt;
    return full;
}
