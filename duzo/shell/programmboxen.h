#pragma once
// The program's message boxes, titled with the product, for each role that shows them: the role
// class R declares the five boxes, this answers them. `JaVorgabe`: the default answer of a plain
// Yes/No question (the one a box without a display takes).

#include <string>

#include "platform/messagebox.h"

namespace duzo::shell {

// The application's title, used on the program's message boxes.
inline constexpr const char* kTitelText = "Tavolina!!";

template <class R, bool JaVorgabe>
class TMitProgrammBoxen : public R {
  public:
    using R::R;
    void InfoMeldung(const std::string& text) override { platform::messageBoxInformation(kTitelText, text); }
    void FehlerMeldung(const std::string& text) override { platform::messageBoxError(kTitelText, text); }
    void WarnMeldung(const std::string& text) override { platform::messageBoxWarning(kTitelText, text); }
    bool JaNeinFrage(const std::string& text) override {
        return platform::messageBoxYesNo(kTitelText, text, JaVorgabe);
    }
    bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) override {
        return platform::messageBoxYesNo(titel.empty() ? kTitelText : titel, text, standard);
    }
};

}  // namespace duzo::shell
