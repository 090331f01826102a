/*
 * Builds the selection string from the three class boxes and tests a verb's class letter against
 * such a string. Both functions must agree on the part names and on the regular part coming first.
 */
#include "exercise_settings.h"

#include "verbs.h"

namespace quil {

std::string VerbClassSelection(bool Regular, bool Irregular, bool SemiIrregular) {
    if (Regular && Irregular && SemiIrregular) {
        return "ar_all";
    }
    std::string s;
    if (Regular) {
        s = "ar_regall+";
    }
    if (SemiIrregular) {
        s += "ar_semirregall+";
    }
    if (Irregular) {
        s += "ar_irregall";
    }
    // Without the irregular part a joining sign is left over: "ar_regall+" becomes "ar_regall".
    if (!s.empty() && s.back() == '+') {
        s.pop_back();
    }
    return s;
}

bool VerbAccepted(std::string_view VerbClasses, char VerbClass) {
    if (VerbClasses == "ar_all") {
        return true;
    }
    const TVerbClass c = ClassOfLetter(VerbClass);
    if (VerbClasses.substr(0, 9) == "ar_regall" && IsRegularClass(c)) {
        return true;
    }
    if (VerbClasses.find("ar_semirregall") != std::string_view::npos && IsSemiIrregularClass(c)) {
        return true;
    }
    // The "ar_" prefix matters: "ar_semirregall" contains "irregall" but not "ar_irregall".
    return VerbClasses.find("ar_irregall") != std::string_view::npos && c == TVerbClass::Irregular;
}

std::string TSelection::VerbClasses() const {
    return VerbClassSelection(Regular, Irregular, SemiIrregular);
}

} // namespace quil
