#pragma once
// The online client's trace log: every line goes to the session's protocol file (only while the
// user switched it on) and to a long and a short tail in memory that support reports show.

#include <functional>
#include <string>
#include <vector>

#include "common/datumzeit.h"

namespace kvonline::shell {

constexpr std::size_t kProtokollSpeicherGrenze = 24000;
constexpr std::size_t kProtokollKurzGrenze = 2000;

// One entry of the tails: the tag, CR LF, "mm:ss,mmm", a blank, the text, CR LF.
std::string ProtokollEintrag(int nummer, common::TDateTime zeit, const std::string& text);
// Cuts whole lines off the front until the text fits; a single line too long goes as a whole.
void VorneKuerzen(std::string& text, std::size_t grenze);

// Passwords, access codes and the link's token in a text shown to a log: the field after such a
// word, or the value of "word=value", becomes "***".
std::string GeheimesMaskiert(const std::string& text);

class TProtokoll {
  public:
    // The protocol file's line, the synchronised clock, and the exception log.
    std::function<void(const std::string&)> DateiZeile;
    std::function<common::TDateTime()> Uhr;
    std::function<void(const std::string&)> Ausnahme;

    // Never raises.
    void ProtokollZeile(int nummer, const std::string& text);
    // A secret of this session (the log-in's password, a private room's password): from now on
    // it shows as "***" wherever it appears in a line.
    void GeheimnisMerken(const std::string& geheimnis);
    // The text with the secret fields and the session's secrets masked.
    std::string Maskiert(const std::string& text) const;

    std::string ProtokollSpeicher;
    std::string ProtokollKurz;

  private:
    std::vector<std::string> FGeheimnisse;
};

}  // namespace kvonline::shell
