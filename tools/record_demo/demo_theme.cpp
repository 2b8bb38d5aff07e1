#include "tools/record_demo/demo_theme.h"

namespace {

// Letter cells of the name grid: column and row from 1, nine letters a row from "a".
constexpr NameChar A{1, 1, 0}, C{3, 1, 0}, G{7, 1, 0}, P{7, 2, 0}, R{9, 2, 0}, S{1, 3, 0}, T{2, 3, 0}, kNone{};

}  // namespace

const std::array<DemoSpec, 3>& DemoSpecs() {
    static const std::array<DemoSpec, 3> specs = {{
        {DemoTheme::kActive, "act", 0, 1, 900, true, {A, C, T, kNone, kNone}},
        {DemoTheme::kPassive, "pas", 1, 2, 900, true, {P, A, S, kNone, kNone}},
        {DemoTheme::kGreen, "gr", 2, 3, 1500, false, {G, R, kNone, kNone, kNone}},
    }};
    return specs;
}

const DemoSpec* FindDemoSpec(const std::string& key) {
    for (const DemoSpec& spec : DemoSpecs()) {
        if (key == spec.key) return &spec;
    }
    return nullptr;
}
